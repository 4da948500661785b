#pragma once
// A notification area on the test's own display: Debian's trayer docks there, so Qt finds a
// system tray. Start it in initTestCase(), end it in cleanupTestCase().

#include <QProcess>

namespace kmdtest {

class NotificationArea
{
public:
    // Starts trayer and waits until Qt sees the tray; skips where trayer is missing. Call it
    // last in initTestCase(): a failed or skipped check only ends this function.
    void start();
    void stop();
    ~NotificationArea() { stop(); }

private:
    QProcess m_trayer;
};

} // namespace kmdtest
