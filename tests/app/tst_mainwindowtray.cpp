// Minimising the main window to the notification area and back, on a display that has one.

#include "appfixture.h"
#include "checks.h"
#include "controls.h"
#include "modalanswer.h"
#include "notificationarea.h"
#include "widgets/trayicon.h"
#include "windowtest.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QtTest>

// Sends the main window to the notification area and back, checking the window's visibility and
// the tray icon at each step. One notification area serves the whole run, while init() starts a
// fresh program with its own kmd.kmd for every test row and cleanup() destroys it. The tests hide
// the window by a button or by showMinimized(), then act through the icon's signal or the menu's
// actions. m_form is usable only while m_run lives.
class TestMainWindowTray : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void minimiseHidesToTray_data();
    void minimiseHidesToTray();
    void exitFromTrayWhileHidden();
    void restoredOnAnotherDay();

private:
    void minimiseAndCheck(QAbstractButton *control);

    kmdtest::NotificationArea m_tray;
    std::unique_ptr<apptest::Run> m_run;
    TForm1 *m_form = nullptr;
};

void TestMainWindowTray::initTestCase()
{
    m_tray.start();
}

void TestMainWindowTray::cleanupTestCase()
{
    m_tray.stop();
}

void TestMainWindowTray::init()
{
    // Set before the program starts, so that it opens on Monday the 7th; restoredOnAnotherDay()
    // moves on from there.
    apptest::setDate(QDate(2005, 11, 7));
    m_run = std::make_unique<apptest::Run>();
    m_run->folder.write(QStringLiteral("kmd.kmd"), apptest::timetableBytes());
    m_form = m_run->start();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    // The baseline for the later checks, which would prove nothing if the icon were there from the
    // beginning.
    QVERIFY(!kmdtest::control<widgets::TrayIcon>(m_form, "CoolTrayIcon1")
                 ->isIconShown()); // not shown at start
}

void TestMainWindowTray::cleanup()
{
    m_run.reset();
    m_form = nullptr;
    // This slot takes the place of the base class's, which therefore has to be called by name.
    WindowTest::cleanup();
}

void TestMainWindowTray::minimiseAndCheck(QAbstractButton *control)
{
    control->click();
    // A failed check returns from this helper only, so callers wrap the call in KMD_CHECK.
    QTRY_VERIFY(m_form->isHidden());
    QVERIFY(kmdtest::control<widgets::TrayIcon>(m_form, "CoolTrayIcon1")->isIconShown());
}

void TestMainWindowTray::minimiseHidesToTray_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("command button") << "Button11";
    QTest::newRow("tool button") << "sb4";
    // The empty name means no control to click and selects the showMinimized() branch.
    QTest::newRow("title-bar minimise") << "";
}

void TestMainWindowTray::minimiseHidesToTray()
{
    QFETCH(QString, control);
    if (control.isEmpty()) {
        // Minimising by the window manager goes to the tray as well.
        m_form->showMinimized();
        QTRY_VERIFY(m_form->isHidden());
        QVERIFY(kmdtest::control<widgets::TrayIcon>(m_form, "CoolTrayIcon1")->isIconShown());
    } else {
        KMD_CHECK(minimiseAndCheck(m_form->findChild<QAbstractButton *>(control)));
    }

    // A double-click on the icon brings the window back; the icon stays.
    emit kmdtest::control<widgets::TrayIcon>(m_form, "CoolTrayIcon1")
        ->systemTrayIcon()
        ->activated(QSystemTrayIcon::DoubleClick);
    QTRY_VERIFY(m_form->isVisible());
    // Needed besides isVisible(), which Qt also reports as true for a minimised window.
    QVERIFY(!m_form->isMinimized());
    QVERIFY(kmdtest::control<widgets::TrayIcon>(m_form, "CoolTrayIcon1")->isIconShown());

    // So does the tray menu's default item.
    KMD_CHECK(minimiseAndCheck(kmdtest::control<QPushButton>(m_form, "Button11")));
    QCOMPARE(kmdtest::control<QMenu>(m_form, "PopupMenu1")->defaultAction(),
             kmdtest::control<QAction>(m_form, "N15"));
    kmdtest::control<QAction>(m_form, "N15")->trigger();
    QTRY_VERIFY(m_form->isVisible());
    QVERIFY(kmdtest::control<widgets::TrayIcon>(m_form, "CoolTrayIcon1")->isIconShown());
}

void TestMainWindowTray::restoredOnAnotherDay()
{
    KMD_CHECK(minimiseAndCheck(kmdtest::control<QPushButton>(m_form, "Button11")));
    // A night in the tray, the clock moved on with nobody telling of it.
    apptest::setDate(QDate(2005, 11, 8));
    kmdtest::control<QAction>(m_form, "N15")->trigger();
    QTRY_VERIFY(m_form->isVisible());
    // Only this label is polled; the two below are compared once, so they must have changed by the
    // time it has.
    QTRY_COMPARE(m_run->text(QStringLiteral("Label21")),
                 QStringLiteral("08 ноября 2005 г., Вторник"));
    QCOMPARE(m_run->text(QStringLiteral("Label36")), QStringLiteral("Вторник"));
    QCOMPARE(m_run->text(QStringLiteral("pred1")), apptest::subject(QString(), 1, 2));
}

void TestMainWindowTray::exitFromTrayWhileHidden()
{
    KMD_CHECK(minimiseAndCheck(kmdtest::control<QPushButton>(m_form, "Button11")));
    QSignalSpy closed(m_form, &TForm1::closed);
    kmdtest::control<QAction>(m_form, "N17")->trigger();
    // Not polled: the signal has to come exactly once, within trigger() itself, though the window
    // is hidden.
    QCOMPARE(closed.count(), 1);
}

QTEST_MAIN(TestMainWindowTray)
#include "tst_mainwindowtray.moc"
