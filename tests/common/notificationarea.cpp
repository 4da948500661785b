/*
 * Runs the trayer program as the notification area for tests: start() returns once Qt sees the
 * tray, and stop() ends the process.
 */
#include "notificationarea.h"

#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QtTest>

namespace kmdtest {

void NotificationArea::start()
{
    const QString trayer = QStandardPaths::findExecutable(QStringLiteral("trayer"));
    if (trayer.isEmpty())
        QSKIP("trayer is not installed");
    m_trayer.start(trayer,
                   {QStringLiteral("--edge"), QStringLiteral("bottom"),
                    QStringLiteral("--SetDockType"), QStringLiteral("true")});
    QVERIFY2(m_trayer.waitForStarted(10000), "trayer did not start");
    // A started process may not have claimed the tray yet, so Qt is asked until it finds one.
    QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 30000);
}

void NotificationArea::stop()
{
    // Nothing runs when start() skipped for want of the program.
    if (m_trayer.state() == QProcess::NotRunning)
        return;
    m_trayer.terminate();
    if (!m_trayer.waitForFinished(5000))
        m_trayer.kill();
    m_trayer.waitForFinished(5000);
}

} // namespace kmdtest
