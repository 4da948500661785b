/*
 * Checks how TrayIcon moves a window between the screen and the notification area, and which
 * clicks on the icon it reports. The notification area is shared: it starts before the first test
 * and stops after the last, while each test builds its own window and TrayIcon. Minimising and
 * restoring run against that area, but the click test emits the inner QSystemTrayIcon's activated
 * signal by hand and needs no mouse.
 */
#include "checks.h"
#include "notificationarea.h"
#include "widgets/trayicon.h"
#include "windowtest.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWidget>

using namespace widgets;

// Runs with a notification area: Debian's trayer docks on this test's own display.
class TestTrayIcon : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void startsWithoutIcon();
    void minimiseHidesToTray_data();
    void minimiseHidesToTray();
    void doubleClickOnly_data();
    void doubleClickOnly();

private:
    kmdtest::NotificationArea m_tray;
};

void TestTrayIcon::initTestCase()
{
    m_tray.start();
}

void TestTrayIcon::cleanupTestCase()
{
    m_tray.stop();
}

void TestTrayIcon::startsWithoutIcon()
{
    QWidget window;
    QMenu menu;
    menu.addAction("Развернуть");
    TrayIcon tray(&window, QIcon(":/icons/tray.png"), "Kortelmund", &menu);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Construction fills in the icon, tooltip and menu but must leave the icon unshown.
    QVERIFY(!tray.isIconShown());
    QCOMPARE(tray.systemTrayIcon()->toolTip(), QStringLiteral("Kortelmund"));
    QCOMPARE(tray.systemTrayIcon()->contextMenu(), &menu);
    QVERIFY(!tray.systemTrayIcon()->icon().isNull());
}

void TestTrayIcon::minimiseHidesToTray_data()
{
    // One row calls minimise(), the other only sets the window's state, so there TrayIcon has to
    // notice the change by itself.
    QTest::addColumn<bool>("byWindowState");
    QTest::newRow("minimise command") << false;
    QTest::newRow("window state from outside") << true;
}

void TestTrayIcon::minimiseHidesToTray()
{
    QFETCH(bool, byWindowState);
    QWidget window;
    window.resize(300, 200);
    QMenu menu;
    TrayIcon tray(&window, QIcon(":/icons/tray.png"), "Kortelmund", &menu);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The second round begins with the icon already shown, a different start from the first.
    for (int round = 0; round < 2; ++round) {
        if (byWindowState)
            window.setWindowState(window.windowState() | Qt::WindowMinimized);
        else
            tray.minimise();
        QTRY_VERIFY(!window.isVisible());
        QVERIFY(tray.isIconShown());
        tray.minimise(); // already in the tray: nothing brings the window back
        // Lets a queued show run, if there is one, before the window is checked.
        QCoreApplication::processEvents();
        QVERIFY(!window.isVisible());

        tray.restore();
        // Checked without waiting: restore() must have shown the window by the time it returns.
        QVERIFY(window.isVisible());
        QVERIFY(!window.isMinimized());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The icon stays once it has been shown.
        QCoreApplication::processEvents();
        // A hide still queued from the minimising would show up here.
        QVERIFY(window.isVisible());
        QVERIFY(tray.isIconShown());
    }
}

void TestTrayIcon::doubleClickOnly_data()
{
    QTest::addColumn<bool>("clickActivates");
    QTest::newRow("docked icon: clicks as they come") << false;
    QTest::newRow("notification item: a click is the activation") << true;
}

void TestTrayIcon::doubleClickOnly()
{
    QFETCH(bool, clickActivates);
    QWidget window;
    TrayIcon::Desktop desktop{};
    // The two lambdas have different types, and the conditional compiles because both, having no
    // captures, convert to the same function pointer. A capture in either would break it.
    desktop.clickActivates = clickActivates ? [] { return true; } : [] { return false; };
    TrayIcon tray(&window, QIcon(":/icons/tray.png"), "Kortelmund", nullptr, desktop);
    QSignalSpy spy(&tray, &TrayIcon::doubleClicked);
    emit tray.systemTrayIcon()->activated(QSystemTrayIcon::Context);
    emit tray.systemTrayIcon()->activated(QSystemTrayIcon::MiddleClick);
    QCOMPARE(spy.count(), 0);
    emit tray.systemTrayIcon()->activated(QSystemTrayIcon::Trigger);
    // The counts are running totals. With clickActivates they go 0, 1, 2, as the single and the
    // double click each report once; without it they go 0, 0, 1.
    QCOMPARE(spy.count(), clickActivates ? 1 : 0);
    emit tray.systemTrayIcon()->activated(QSystemTrayIcon::DoubleClick);
    QCOMPARE(spy.count(), clickActivates ? 2 : 1);
}

QTEST_MAIN(TestTrayIcon)
#include "tst_trayicon.moc"
