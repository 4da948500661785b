// Today and tomorrow on the real main window: the date line, the week kind by the date and the
// first-week item, the day off, and what the weekday buttons make of a computed week.

#include "appfixture.h"
#include "controls.h"
#include "windowtest.h"

#include <QAction>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using apptest::activate;
using apptest::Run;
using apptest::subject;

// Each test sets the date, then makes a Run, then starts the program, in that order, because the
// first view is worked out from the date during the start. Kind 1 is числитель and 2 is
// знаменатель; view 8 is Today (Button8) and 7 is Tomorrow (Button7). The form's state and its
// labels are both checked, so a right value that is not shown fails too.
class TestTodayTomorrow : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void today_data();
    void today();
    void tomorrow_data();
    void tomorrow();
    void firstWeekItemReachesOnlyToday();
    void computedWeekSurvivesDayOff();
};

// By default the Monday-to-Sunday week that holds 1 September has kind 1, whatever weekday that
// date is: Thursday 1 Sep 2005 gives 1, and Monday 5 Sep, four days later, already gives 2. The
// kinds then alternate: 3 Oct is five weeks after Monday 29 Aug and gives 2, 7 Nov is ten weeks
// after it and gives 1.
void TestTodayTomorrow::today_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("weekKind");
    QTest::addColumn<QString>("dateLine");
    QTest::addColumn<QString>("dayLabel");

    const QByteArray none;
    QTest::newRow("Thu 1 Sep 2005")
        << QDate(2005, 9, 1) << none << 1 << "01 сентября 2005 г., Четверг"
        << "Четверг";
    // The same date with the setting at 0: only the kind flips, from 1 to 2, and both texts stay.
    QTest::newRow("Thu 1 Sep 2005, second week first")
        << QDate(2005, 9, 1) << QByteArray("firstweek=0") << 2 << "01 сентября 2005 г., Четверг"
        << "Четверг";
    QTest::newRow("Mon 5 Sep 2005")
        << QDate(2005, 9, 5) << none << 2 << "05 сентября 2005 г., Понедельник"
        << "Понедельник";
    QTest::newRow("Mon 7 Nov 2005")
        << QDate(2005, 11, 7) << none << 1 << "07 ноября 2005 г., Понедельник"
        << "Понедельник";
    QTest::newRow("Tue 31 Jan 2006")
        << QDate(2006, 1, 31) << none << 1 << "31 января 2006 г., Вторник"
        << "Вторник";
    // One day after the row above and in the same week, yet the kind goes from 1 to 2, so 1
    // February breaks the alternation. The two texts also differ in grammatical case, Среда
    // against Среду.
    QTest::newRow("Wed 1 Feb 2006") << QDate(2006, 2, 1) << none << 2 << "01 февраля 2006 г., Среда"
                                    << "Среду";
    QTest::newRow("Sat 31 Aug 2024")
        << QDate(2024, 8, 31) << none << 1 << "31 августа 2024 г., Суббота"
        << "Субботу";
    QTest::newRow("Sun 8 Sep 2024")
        << QDate(2024, 9, 8) << none << 2 << "08 сентября 2024 г., Воскресение"
        << "Выходной!!!";
    QTest::newRow("Mon 3 Oct 2005")
        << QDate(2005, 10, 3) << none << 2 << "03 октября 2005 г., Понедельник"
        << "Понедельник";
    QTest::newRow("Mon 9 Sep 2024")
        << QDate(2024, 9, 9) << none << 1 << "09 сентября 2024 г., Понедельник"
        << "Понедельник";
}

void TestTodayTomorrow::today()
{
    QFETCH(QDate, date);
    QFETCH(QByteArray, ini);
    QFETCH(int, weekKind);

    apptest::setDate(date);
    Run run;
    run.writeSettings(ini + "\r\n");
    TForm1 *form = run.startWithTimetable();

    const int weekday = date.dayOfWeek();
    QCOMPARE(form->state().WeekKind, weekKind);
    QCOMPARE(form->state().CurrentView, 8);
    // QTEST compares with the named column of the current row, which is why the text columns are
    // not fetched above.
    QTEST(run.text(QStringLiteral("Label21")), "dateLine");
    QTEST(run.text(QStringLiteral("Label36")), "dayLabel");
    // isHidden() reports the panel's own state, so it holds even while the form is not on the
    // screen, where isVisible() would be false either way.
    QCOMPARE(!kmdtest::control<QFrame>(form, "Panel32")->isHidden(), weekday == 7);
    if (weekday == 7) {
        QCOMPARE(kmdtest::control<QFrame>(form, "Panel32")->height(), 281);
        QVERIFY(run.text(QStringLiteral("Label46")).isEmpty());
        // Only a day off leaves the computed kind waiting for the next weekday button;
        // computedWeekSurvivesDayOff() presses one.
        QVERIFY(form->state().WeekComputed);
    } else {
        QCOMPARE(run.text(QStringLiteral("Label46")),
                 weekKind == 1 ? QStringLiteral("числитель") : QStringLiteral("знаменатель"));
        QCOMPARE(run.text(QStringLiteral("pred1")), subject("", weekKind, weekday));
        QVERIFY(!form->state().WeekComputed);
    }
    QVERIFY(kmdtest::control<QRadioButton>(form, "RadioButton1")
                ->isChecked()); // the selector never follows the computed week
}

void TestTodayTomorrow::tomorrow_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("weekKind");
    QTest::addColumn<int>("gridDay"); // 0: day off
    QTest::addColumn<QString>("dayLabel");

    // Sunday: Monday of the next week, whose kind is the other one (2 turns into 1).
    QTest::newRow("Sun 8 Sep 2024") << QDate(2024, 9, 8) << 1 << 1 << "Понедельник";
    // Sunday still belongs to Saturday's week, so the kind stays 1.
    QTest::newRow("Sat 31 Aug 2024") << QDate(2024, 8, 31) << 1 << 0 << "Выходной!!!";
    QTest::newRow("Fri 2 Sep 2005") << QDate(2005, 9, 2) << 1 << 6 << "Субботу";
    // Tomorrow is 1 February, a denominator day by itself, but it lies in today's week.
    QTest::newRow("Tue 31 Jan 2006") << QDate(2006, 1, 31) << 1 << 3 << "Среду";
}

void TestTodayTomorrow::tomorrow()
{
    QFETCH(QDate, date);
    QFETCH(int, weekKind);
    QFETCH(int, gridDay);

    apptest::setDate(date);
    Run run;
    TForm1 *form = run.startWithTimetable();
    const QString dateLine = run.text(QStringLiteral("Label21"));
    activate(form, QStringLiteral("Button7"));

    QCOMPARE(form->state().CurrentView, 7);
    QCOMPARE(form->state().WeekKind, weekKind);
    QTEST(run.text(QStringLiteral("Label36")), "dayLabel");
    // Unlike Today's day off, Tomorrow's leaves the week word on show.
    QCOMPARE(run.text(QStringLiteral("Label46")),
             weekKind == 1 ? QStringLiteral("числитель") : QStringLiteral("знаменатель"));
    QCOMPARE(run.text(QStringLiteral("Label21")), dateLine);
    QCOMPARE(!kmdtest::control<QFrame>(form, "Panel32")->isHidden(), gridDay == 0);
    if (gridDay) {
        QCOMPARE(run.text(QStringLiteral("pred1")), subject("", weekKind, gridDay));
        // In weekday order, which the button numbers do not follow: gridDay 3 takes Button4, and
        // gridDay 6 takes index 5, Button2. The chosen button is recognised by its size.
        const char *buttons[] = {"Button1", "Button3", "Button4", "Button5", "Button6", "Button2"};
        auto *chosen = form->findChild<QPushButton *>(QLatin1String(buttons[gridDay - 1]));
        QCOMPARE(chosen->size(), QSize(85, 67));
    }
}

void TestTodayTomorrow::firstWeekItemReachesOnlyToday()
{
    apptest::setDate(QDate(2005, 9, 1)); // Thursday, numerator with the item ticked
    Run run;
    TForm1 *form = run.startWithTimetable();

    // Unticking saves the setting at once, but the view and the week offset stay as they are until
    // Today is pressed.
    activate(form, QStringLiteral("N18"));
    QVERIFY(!kmdtest::control<QAction>(form, "N18")->isChecked());
    QCOMPARE(run.settings().readText(kmd::settings::FirstWeek).text, QStringLiteral("0"));
    QCOMPARE(run.text(QStringLiteral("Label46")),
             QStringLiteral("числитель")); // nothing shown anew

    activate(form, QStringLiteral("Button7")); // keeps the offset of the last Today
    QCOMPARE(form->state().WeekKind, 1);
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("", 1, 5));

    // Today takes up the new setting: with offset 1 the kind of 1 September turns from 1 into 2,
    // and the grid goes back from Friday (5) to Thursday (4).
    activate(form, QStringLiteral("Button8"));
    QCOMPARE(form->state().WeekOffset, quint8(1));
    QCOMPARE(form->state().WeekKind, 2);
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("", 2, 4));
    QCOMPARE(run.text(QStringLiteral("Label46")), QStringLiteral("знаменатель"));
}

void TestTodayTomorrow::computedWeekSurvivesDayOff()
{
    apptest::setDate(QDate(2024, 9, 8)); // Sunday, denominator by the date
    Run run;
    TForm1 *form = run.startWithTimetable();
    QVERIFY(!kmdtest::control<QFrame>(form, "Panel32")->isHidden());

    activate(form, QStringLiteral("Button1"));
    QVERIFY(kmdtest::control<QFrame>(form, "Panel32")->isHidden());
    QCOMPARE(form->state().WeekKind, 2);
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("", 2, 1));
    // The first press used up the computed kind 2, so the same button now gives kind 1.
    activate(form, QStringLiteral("Button1"));
    QCOMPARE(form->state().WeekKind, 1);
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("", 1, 1));
}

QTEST_MAIN(TestTodayTomorrow)
#include "tst_todaytomorrow.moc"
