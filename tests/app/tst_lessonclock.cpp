// The reminders, the running-lesson mark and the turn of the day against a clock that the test
// sets and steps: when each reminder comes, that none comes twice or late, where the mark goes,
// where the one timer is aimed, and that a clock moved under it is noticed without being told.

#include "app/lessonclock.h"
#include "checks.h"
#include "platform/isolated.h"
#include "steppedclock.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>
#include <ctime>

namespace {

const QDate Day(2024, 9, 9);

QDateTime at(int h, int m, int s = 0, int ms = 0, QDate date = Day)
{
    return QDateTime(date, QTime(h, m, s, ms));
}

TimedLesson lesson(int row, const QDateTime &start, const QDateTime &until)
{
    return {row, start, until, QStringLiteral("lesson %1").arg(row)};
}

// Lessons at 8.00 and 9.40 on Day, the second the last of the day.
QList<TimedLesson> twoLessons(QDate date)
{
    if (date != Day)
        return {};
    return {lesson(1, at(8, 0), at(9, 40)), lesson(2, at(9, 40), at(11, 10))};
}

// Lessons at 8.00, 9.40, 11.20 and 13.00 on Day.
QList<TimedLesson> fourLessons(QDate date)
{
    if (date != Day)
        return {};
    return {lesson(1, at(8, 0), at(9, 40)), lesson(2, at(9, 40), at(11, 20)),
            lesson(3, at(11, 20), at(13, 0)), lesson(4, at(13, 0), at(14, 30))};
}

QList<int> rowsOf(const QSignalSpy &spy)
{
    QList<int> rows;
    for (const QList<QVariant> &args : spy)
        rows << args.at(0).value<TimedLesson>().lesson;
    return rows;
}

} // namespace

Q_DECLARE_METATYPE(TimedLesson)

class TestLessonClock : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TClock::setTimeSource({}); }

    void markMovesOnByItself();
    void remindersComeOnceEach();
    void remindersNeverLate_data();
    void remindersNeverLate();
    void timerAimedAtTheNextMoment_data();
    void timerAimedAtTheNextMoment();
    void tomorrowsFirstLessonBeforeMidnight();
    void lessonsFromTheTimetable();
    void dayTurnsOver();
    void jumpsNoticedWithoutWord_data();
    void jumpsNoticedWithoutWord();
    void wakeUpAnnouncesWhatHasNotBegun_data();
    void wakeUpAnnouncesWhatHasNotBegun();
    void summerTime_data();
    void summerTime();

private:
    apptest::SteppedClock m_clock;
};

void TestLessonClock::markMovesOnByItself()
{
    m_clock.set(at(7, 59, 59, 200));
    LessonClock clock(twoLessons);
    QSignalSpy changed(&clock, &LessonClock::runningChanged);
    clock.setShownLessons(twoLessons(Day));
    QVERIFY(clock.runningLessons().isEmpty());
    QCOMPARE(clock.nextWake(), at(8, 0));
    m_clock.set(at(8, 0));
    QTRY_COMPARE(clock.runningLessons(), QList<int>{1});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(clock.nextWake(), at(9, 40));

    // The clock steps on (the way it does after a sleep): the next reading finds it there.
    m_clock.set(at(9, 39, 59, 200));
    clock.update();
    QCOMPARE(clock.runningLessons(), QList<int>{1});
    m_clock.set(at(9, 40));
    QTRY_COMPARE(clock.runningLessons(), QList<int>{2});

    // The last lesson runs for a lesson's length; then only the next day is due.
    m_clock.set(at(11, 9, 59, 200));
    clock.update();
    QCOMPARE(clock.runningLessons(), QList<int>{2});
    m_clock.set(at(11, 10));
    QTRY_VERIFY(clock.runningLessons().isEmpty());
    QCOMPARE(clock.nextWake(), at(0, 0, 0, 0, Day.addDays(1)));

    // A view that is not today's carries no mark.
    m_clock.set(at(8, 30));
    clock.update();
    QCOMPARE(clock.runningLessons(), QList<int>{1});
    clock.setShownLessons({});
    QVERIFY(clock.runningLessons().isEmpty());
    QCOMPARE(changed.last().at(0).value<QList<int>>(), QList<int>{});
}

void TestLessonClock::remindersComeOnceEach()
{
    m_clock.set(at(7, 49, 59, 200));
    LessonClock clock(twoLessons);
    QSignalSpy due(&clock, &LessonClock::reminderDue);
    clock.setReminders(true, 10);
    QCOMPARE(due.count(), 0);
    QCOMPARE(clock.nextWake(), at(7, 50));
    m_clock.set(at(7, 50));
    QTRY_COMPARE(rowsOf(due), QList<int>{1});
    QCOMPARE(due.first().at(0).value<TimedLesson>().announcement, QStringLiteral("lesson 1"));

    // Settings and timetable changes work everything out again, without a second reminder.
    clock.setReminders(true, 15);
    clock.setReminders(false, 10);
    clock.setReminders(true, 10);
    QCOMPARE(rowsOf(due), QList<int>{1});
    QCOMPARE(clock.nextWake(), at(9, 30));

    m_clock.set(at(9, 29, 59, 200));
    clock.update();
    QCOMPARE(rowsOf(due), QList<int>{1});
    m_clock.set(at(9, 30));
    QTRY_COMPARE(rowsOf(due), (QList<int>{1, 2}));
    // Nothing more today: the timer waits for the next day's lessons.
    QCOMPARE(clock.nextWake(), at(0, 0, 0, 0, Day.addDays(1)));
}

void TestLessonClock::remindersNeverLate_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("lead");
    QTest::addColumn<QList<int>>("announced");

    QTest::newRow("before the first reminder") << at(7, 40) << 10 << QList<int>{};
    QTest::newRow("inside the first lead: at once") << at(7, 55) << 10 << QList<int>{1};
    QTest::newRow("a long lead covers both") << at(7, 55) << 120 << QList<int>{1, 2};
    QTest::newRow("the first has begun") << at(8, 0) << 10 << QList<int>{};
    QTest::newRow("the second is close") << at(9, 35) << 10 << QList<int>{2};
    QTest::newRow("a lead of one minute") << at(7, 59, 30) << 1 << QList<int>{1};
    QTest::newRow("all begun") << at(10, 0) << 600 << QList<int>{};
}

void TestLessonClock::remindersNeverLate()
{
    QFETCH(QDateTime, now);
    QFETCH(int, lead);
    QFETCH(QList<int>, announced);
    m_clock.set(now);
    LessonClock clock(twoLessons);
    QSignalSpy due(&clock, &LessonClock::reminderDue);
    clock.setReminders(true, lead);
    QCOMPARE(rowsOf(due), announced);
}

void TestLessonClock::timerAimedAtTheNextMoment_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("remind");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QDateTime>("next");

    const QDateTime midnight = at(0, 0, 0, 0, Day.addDays(1));
    QTest::newRow("nothing on: midnight") << at(8, 30) << false << false << midnight;
    QTest::newRow("mark: the next start") << at(8, 30) << false << true << at(9, 40);
    QTest::newRow("mark: before the first") << at(6, 0) << false << true << at(8, 0);
    QTest::newRow("mark: after the last, midnight") << at(12, 0) << false << true << midnight;
    QTest::newRow("reminder before the mark") << at(9, 0) << true << true << at(9, 30);
    QTest::newRow("reminders: the first one") << at(6, 0) << true << false << at(7, 50);
    QTest::newRow("reminders after the last lesson: midnight")
        << at(12, 0) << true << false << at(0, 0, 0, 0, Day.addDays(1));
    QTest::newRow("a day without lessons: midnight")
        << at(9, 0, 0, 0, Day.addDays(5)) << true << false << at(0, 0, 0, 0, Day.addDays(6));
}

void TestLessonClock::timerAimedAtTheNextMoment()
{
    QFETCH(QDateTime, now);
    QFETCH(bool, remind);
    QFETCH(bool, shown);
    QFETCH(QDateTime, next);
    m_clock.set(now);
    LessonClock clock(twoLessons);
    clock.setReminders(remind, 10);
    clock.setShownLessons(shown ? twoLessons(Day) : QList<TimedLesson>{});
    QCOMPARE(clock.nextWake(), next);
    // However far the moment, the clock is read again within ten minutes, for a sleep that
    // nobody tells of.
    const int reading = clock.msecsToNextReading();
    QVERIFY2(reading >= 0 && reading <= 10 * 60 * 1000, qPrintable(QString::number(reading)));
}

void TestLessonClock::tomorrowsFirstLessonBeforeMidnight()
{
    const QDate tomorrow = Day.addDays(1);
    LessonClock clock([tomorrow](QDate date) {
        return date == tomorrow
            ? QList<TimedLesson>{lesson(1, at(0, 5, 0, 0, tomorrow), at(1, 35, 0, 0, tomorrow))}
            : QList<TimedLesson>{};
    });
    m_clock.set(at(23, 50));
    QSignalSpy due(&clock, &LessonClock::reminderDue);
    clock.setReminders(true, 10);
    QCOMPARE(clock.nextWake(), at(23, 55));
    m_clock.set(at(23, 55));
    clock.update();
    QCOMPARE(rowsOf(due), QList<int>{1});
}

void TestLessonClock::lessonsFromTheTimetable()
{
    kmd::Timetable t;
    const char *times[] = {"8.00", "---", "11:20", "12.50", "", "", "", "", ""};
    for (int l = 0; l < kmd::Lessons; ++l)
        t.times[l] = times[l];
    // Cyrillic texts as the file holds them: Windows-1251.
    t.grid.at(1, 1, 1) = {"\xD4\xE8\xE7\xE8\xEA\xE0", kmd::TypeLecture, "301", 0}; // Физика
    t.grid.at(1, 1, 2) = {"Unread", "-", "1", 0};
    t.grid.at(1, 1, 3) = {"-", "-", "2", 0};
    t.grid.at(1, 1, 4) = {"Late", "", "", 0};

    const QList<TimedLesson> lessons
        = LessonClock::timed(kmd::lessonsOfDay(t, 1, 1, kmd::Lessons), Day, 90);
    QCOMPARE(lessons.size(), 2);
    // Each of the timetable's texts is set apart from the program's words.
    const auto iso = [](const char *text) { return platform::isolated(QString::fromUtf8(text)); };
    QCOMPARE(lessons[0].announcement,
             iso("8.00") + QStringLiteral(" — ") + iso("Физика") + QStringLiteral(", ")
                 + iso("лекция") + QStringLiteral(", ауд. ") + iso("301"));
    QCOMPARE(lessons[0].start, at(8, 0));
    // Lesson 1 runs until the next start, 11.20, the unreadable one between left out.
    QCOMPARE(lessons[0].runsUntil, at(11, 20));
    QCOMPARE(lessons[1].lesson, 4);
    QCOMPARE(kmdtest::withoutIsolates(lessons[1].announcement),
             QStringLiteral("12.50 — Late, , ауд. "));
    QCOMPARE(lessons[1].runsUntil, at(14, 20));

    // Rows beyond those shown hold no lesson of the view, and their start ends no lesson.
    const QList<TimedLesson> two = LessonClock::timed(kmd::lessonsOfDay(t, 1, 1, 2), Day, 90);
    QCOMPARE(two.size(), 1);
    QCOMPARE(two[0].runsUntil, at(9, 30));
}

void TestLessonClock::dayTurnsOver()
{
    m_clock.set(at(23, 59, 59, 700));
    LessonClock clock(twoLessons);
    QSignalSpy changed(&clock, &LessonClock::dateChanged);
    clock.update();
    QCOMPARE(changed.count(), 0); // the first reading is no change
    QCOMPARE(clock.nextWake(), at(0, 0, 0, 0, Day.addDays(1)));
    m_clock.set(at(0, 0, 0, 0, Day.addDays(1)));
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(0).toDate(), Day.addDays(1));
    QCOMPARE(clock.nextWake(), at(0, 0, 0, 0, Day.addDays(2)));

    // Set back to the day before, without a word: noticed at the next wake-up.
    m_clock.set(at(12, 0));
    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toDate(), Day);
}

void TestLessonClock::jumpsNoticedWithoutWord_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<QList<int>>("runningBefore");
    QTest::addColumn<QList<int>>("runningAfter");
    QTest::addColumn<QDateTime>("next");

    QTest::newRow("set back two hours")
        << at(9, 45) << at(7, 45) << QList<int>{2} << QList<int>{} << at(8, 0);
    QTest::newRow("set forward three hours")
        << at(10, 5) << at(13, 5) << QList<int>{2} << QList<int>{4} << at(14, 30);
    QTest::newRow("a few seconds on: into the next lesson")
        << at(9, 39, 58) << at(9, 40, 1) << QList<int>{1} << QList<int>{2} << at(11, 20);
}

void TestLessonClock::jumpsNoticedWithoutWord()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(QList<int>, runningBefore);
    QFETCH(QList<int>, runningAfter);
    QFETCH(QDateTime, next);
    m_clock.set(from);
    LessonClock clock(fourLessons);
    QSignalSpy moved(&clock, &LessonClock::timeMoved);
    clock.setShownLessons(fourLessons(Day));
    QCOMPARE(clock.runningLessons(), runningBefore);

    // Nobody calls update(): the program's own wake-ups find the clock moved.
    m_clock.set(to);
    QTRY_COMPARE(clock.runningLessons(), runningAfter);
    QCOMPARE(clock.nextWake(), next);
    QCOMPARE(moved.count(), 1);
}

void TestLessonClock::wakeUpAnnouncesWhatHasNotBegun_data()
{
    QTest::addColumn<QDateTime>("woken");
    QTest::addColumn<bool>("told"); // the system said so, or only the clock shows it
    QTest::addColumn<QList<int>>("announced");
    QTest::addColumn<QDateTime>("next");

    // A laptop shut at 9.45 and opened two minutes before the 11.20 lesson: its reminder time
    // has passed, its lesson has not begun.
    QTest::newRow("before the start, told") << at(11, 18) << true << QList<int>{3} << at(12, 50);
    QTest::newRow("before the start, untold") << at(11, 18) << false << QList<int>{3} << at(12, 50);
    QTest::newRow("after the start: too late") << at(11, 21) << true << QList<int>{} << at(12, 50);
    QTest::newRow("slept past everything")
        << at(15, 0) << true << QList<int>{} << at(0, 0, 0, 0, Day.addDays(1));
}

void TestLessonClock::wakeUpAnnouncesWhatHasNotBegun()
{
    QFETCH(QDateTime, woken);
    QFETCH(bool, told);
    QFETCH(QList<int>, announced);
    QFETCH(QDateTime, next);
    m_clock.set(at(9, 45));
    LessonClock clock(fourLessons);
    QSignalSpy due(&clock, &LessonClock::reminderDue);
    clock.setReminders(true, 10);
    QCOMPARE(rowsOf(due), QList<int>{});
    QCOMPARE(clock.nextWake(), at(11, 10));

    m_clock.set(woken);
    if (told) {
        clock.clockChanged();
        QCOMPARE(rowsOf(due), announced);
    } else {
        QTRY_COMPARE(rowsOf(due), announced);
    }
    QCOMPARE(clock.nextWake(), next);
    // The clock set back before the 11.20 lesson: announced now if it was not yet, and never
    // twice.
    m_clock.set(at(11, 15));
    clock.clockChanged();
    QCOMPARE(rowsOf(due), QList<int>{3});
}

void TestLessonClock::summerTime_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<qint64>("toMidnight"); // seconds

    // Europe/Berlin: the clocks go from 2.00 to 3.00 on 30 March 2025 and back from 3.00 to
    // 2.00 on 27 October 2024, so those days are 23 and 25 hours long.
    QTest::newRow("summer time begins")
        << QDateTime(QDate(2025, 3, 30), QTime(1, 59, 59)) << qint64(21 * 3600 + 1);
    QTest::newRow("summer time ends")
        << QDateTime(QDate(2024, 10, 27), QTime(1, 59, 59)) << qint64(23 * 3600 + 1);
}

void TestLessonClock::summerTime()
{
    QFETCH(QDateTime, now);
    QFETCH(qint64, toMidnight);
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    auto restore = qScopeGuard([zone] {
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
    });
    m_clock.set(now);
    LessonClock clock(twoLessons);
    QSignalSpy changed(&clock, &LessonClock::dateChanged);
    clock.setReminders(true, 10);
    QCOMPARE(clock.nextWake(), now.date().addDays(1).startOfDay());
    QCOMPARE(TClock::currentDateTime().secsTo(clock.nextWake()), toMidnight);
    // The clocks turning moves nothing.
    m_clock.set(now.addSecs(2));
    const int reads = m_clock.reads();
    QTRY_VERIFY(m_clock.reads() > reads);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(clock.nextWake(), now.date().addDays(1).startOfDay());
}

QTEST_GUILESS_MAIN(TestLessonClock)
#include "tst_lessonclock.moc"
