// Reminders on a display with a notification area: the message comes from the tray icon, the
// icon is shown for the message only, and the status bar stays as it is.

#include "appfixture.h"
#include "checks.h"
#include "controls.h"
#include "notificationarea.h"
#include "steppedclock.h"
#include "widgets/trayicon.h"
#include "windowtest.h"

#include <QLabel>
#include <QSystemTrayIcon>
#include <QtTest>

namespace {

const QDate Monday(2005, 11, 7); // numerator week; lesson 2 of the test timetable at 9:00

QStringList textsOf(QWidget *w)
{
    QStringList texts;
    for (QLabel *l : w->findChildren<QLabel *>()) {
        if (!l->text().isEmpty())
            texts << kmdtest::withoutIsolates(l->text());
    }
    return texts;
}

} // namespace

class TestRemindersTray : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void initTestCase() { m_tray.start(); }
    void cleanupTestCase() { m_tray.stop(); }

    void reminderComesFromTheTrayIcon();

private:
    kmdtest::NotificationArea m_tray;
    apptest::SteppedClock m_clock;
};

void TestRemindersTray::reminderComesFromTheTrayIcon()
{
    m_clock.set(QDateTime(Monday, QTime(8, 49, 59, 200)));
    apptest::Run run;
    run.writeSettings("remind=1\r\n");
    TForm1 *form = run.startWithTimetable();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QVERIFY(!kmdtest::control<widgets::TrayIcon>(form, "CoolTrayIcon1")->isIconShown());
    QVERIFY(!kmdtest::trayMessageWindow());

    // The reminder is due at 8:50, ten minutes before the lesson.
    m_clock.set(QDateTime(Monday, QTime(8, 50)));
    QTRY_VERIFY(kmdtest::trayMessageWindow());
    QCOMPARE(textsOf(kmdtest::trayMessageWindow()),
             (QStringList{"Скоро занятие", "9:00 — w1d1l2, лаба, ауд. a2"}));
    QVERIFY(kmdtest::control<widgets::TrayIcon>(form, "CoolTrayIcon1")->isIconShown());
    QVERIFY(form->findChild<QLabel *>(QStringLiteral("nextLesson"))->isHidden());
    // The icon was shown for the message only: the window is not in the notification area.
    QVERIFY(kmdtest::control<widgets::TrayIcon>(form, "CoolTrayIcon1")->isIconShownForMessage());
}

QTEST_MAIN(TestRemindersTray)
#include "tst_reminderstray.moc"
