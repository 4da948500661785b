// The reminders and the running-lesson mark against a clock that the test sets and steps: when
// each reminder comes, that none comes twice or late, where the mark goes, and where the one
// timer is aimed.

#include "app/lessonclock.h"
#include "checks.h"
#include "platform/isolated.h"
#include "steppedclock.h"

#include <QSignalSpy>
#include <QtTest>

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

    // The last lesson runs for a lesson's length; then nothing is due and the timer stops.
    m_clock.set(at(11, 9, 59, 200));
    clock.update();
    QCOMPARE(clock.runningLessons(), QList<int>{2});
    m_clock.set(at(11, 10));
    QTRY_VERIFY(clock.runningLessons().isEmpty());
    QVERIFY(!clock.nextWake().isValid());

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
    QTest::addColumn<QDateTime>("next"); // invalid: the timer is stopped

    QTest::newRow("nothing on: stopped") << at(8, 30) << false << false << QDateTime();
    QTest::newRow("mark: the next start") << at(8, 30) << false << true << at(9, 40);
    QTest::newRow("mark: before the first") << at(6, 0) << false << true << at(8, 0);
    QTest::newRow("mark: after the last, stopped") << at(12, 0) << false << true << QDateTime();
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

QTEST_GUILESS_MAIN(TestLessonClock)
#include "tst_lessonclock.moc"
