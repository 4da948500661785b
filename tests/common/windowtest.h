#pragma once
// The base of every test case that shows windows. Qt's own widget dialogs stand in for the
// desktop's, so that tests can answer them; after each test function, cleanup() fails the test
// for an answer that found no dialog or a window left over, and sets the calendar clock back to
// the system's time, so that no test case leaves anything to the next test function.
//
// A test case that keeps windows for all its test functions names them with keepWindows(); one
// with its own cleanup() slot ends it by calling WindowTest::cleanup().

#include <QObject>
#include <QSet>

class QWidget;

namespace kmdtest {

class WindowTest : public QObject
{
    Q_OBJECT
public:
    static void initMain();

protected slots:
    void cleanup();

protected:
    // The windows that exist now are the test case's own, kept for all its test functions.
    void keepWindows();

private:
    QSet<QWidget *> m_kept;
};

// Qt's own message window of a tray icon (where the desktop shows no messages of its own), if one
// is on the screen.
QWidget *trayMessageWindow();

} // namespace kmdtest
