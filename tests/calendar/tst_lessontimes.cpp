// The week-parity rule and the lessons' start times: pure functions of their inputs.

#include "calendar/lessontimes.h"
#include "calendar/weekparity.h"

#include <QtTest>

// Qt Test pairs each slot with the _data() slot of the same name and runs it once per row, so the
// two names must stay matched.
class TestLessonTimes : public QObject
{
    Q_OBJECT
private slots:
    void weekKind_data();
    void weekKind();
    void readStartTime_data();
    void readStartTime();
    void spans_data();
    void spans();
};

void TestLessonTimes::weekKind_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("kind"); // with the first week a numerator week

    QTest::newRow("Thu 1 Sep 2005") << QDate(2005, 9, 1) << 1;
    QTest::newRow("Mon 5 Sep 2005") << QDate(2005, 9, 5) << 2;
    QTest::newRow("Mon 7 Nov 2005") << QDate(2005, 11, 7) << 1;
    QTest::newRow("Tue 31 Jan 2006") << QDate(2006, 1, 31) << 1;
    QTest::newRow("Wed 1 Feb 2006, the kind changes inside the week") << QDate(2006, 2, 1) << 2;
    QTest::newRow("Sat 31 Aug 2024") << QDate(2024, 8, 31) << 1;
    // Sunday still belongs to the week begun on Monday 2 September; the kind flips on Monday 9.
    QTest::newRow("Sun 8 Sep 2024") << QDate(2024, 9, 8) << 2;
    QTest::newRow("Mon 9 Sep 2024") << QDate(2024, 9, 9) << 1;
    QTest::newRow("Thu 31 Oct 2024, October counts like September") << QDate(2024, 10, 31) << 2;
}

void TestLessonTimes::weekKind()
{
    QFETCH(QDate, date);
    QFETCH(int, kind);
    QCOMPARE(kmd::weekKindOf(date, 0), kind);
    // The second argument sets the kind of the first week: 1 swaps the two kinds, and 3 - kind
    // maps 1 to 2 and 2 to 1.
    QCOMPARE(kmd::weekKindOf(date, 1), 3 - kind);
    QCOMPARE(kmd::weekKindOf(date.dayOfWeek(), date.day(), date.month(), date.year(), 0), kind);
}

void TestLessonTimes::readStartTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minutes"); // -1: cannot be read

    QTest::newRow("dot") << "8.00" << 8 * 60;
    QTest::newRow("colon") << "8:30" << 8 * 60 + 30;
    QTest::newRow("two-digit hour") << "09.40" << 9 * 60 + 40;
    QTest::newRow("blanks around") << " 13:05\t" << 13 * 60 + 5;
    // Midnight is a valid time with value 0, so a caller must ask whether the optional holds a
    // value, not whether the number is non-zero.
    QTest::newRow("midnight") << "0.00" << 0;
    QTest::newRow("last minute") << "23:59" << 23 * 60 + 59;
    QTest::newRow("editor default") << "---" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("hour only") << "8" << -1;
    QTest::newRow("one minute digit") << "8.5" << -1;
    QTest::newRow("three minute digits") << "8.000" << -1;
    QTest::newRow("hour 24") << "24.00" << -1;
    QTest::newRow("minute 60") << "8.60" << -1;
    QTest::newRow("three hour digits") << "008.00" << -1;
    QTest::newRow("sign") << "+8.00" << -1;
    QTest::newRow("blank inside") << "8. 00" << -1;
    QTest::newRow("two separators") << "8.00.00" << -1;
    QTest::newRow("other separator") << "8-00" << -1;
    QTest::newRow("word after") << "8.00 ауд" << -1;
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("٨.٠٠") << -1;
}

void TestLessonTimes::readStartTime()
{
    QFETCH(QString, text);
    QFETCH(int, minutes);
    const std::optional<int> read = kmd::readStartTime(text);
    // Readable times run from 0 to 1439, so -1 can stand for an empty optional without hiding a
    // real result.
    QCOMPARE(read.value_or(-1), minutes);
}

void TestLessonTimes::spans_data()
{
    QTest::addColumn<QStringList>("times");
    // Per slot in the order given back: "lesson@start-runsUntil/end" at 90-minute lessons.
    QTest::addColumn<QStringList>("expected");

    // 480 + 90 = 570 comes before the next start at 580, so lesson 1 ends at 570 while its slot
    // runs until 580. The last lesson has no next start, so both values are 680 + 90 = 770.
    QTest::newRow("a usual day") << QStringList{"8.00", "9.40", "11.20"}
                                 << QStringList{"1@480-580/570", "2@580-680/670", "3@680-770/770"};
    // 480 + 90 = 570 would pass the next start, so the end is held at 540.
    QTest::newRow("a short break cuts the lesson")
        << QStringList{"8.00", "9.00"} << QStringList{"1@480-540/540", "2@540-630/630"};
    // The lesson number is the position in the input counted from 1, so the slot left out still
    // uses up number 2.
    QTest::newRow("unreadable times are left out and bridged")
        << QStringList{"8.00", "---", "11.20"} << QStringList{"1@480-680/570", "3@680-770/770"};
    QTest::newRow("out of order: by start")
        << QStringList{"11.20", "8.00"} << QStringList{"2@480-680/570", "1@680-770/770"};
    QTest::newRow("the same start: both end at the next later one")
        << QStringList{"8.00", "8:00", "9.40"}
        << QStringList{"1@480-580/570", "2@480-580/570", "3@580-670/670"};
    // 1410 + 90 = 1500 lies past 1440 and is not wrapped round to the next day.
    QTest::newRow("past midnight") << QStringList{"23.30"} << QStringList{"1@1410-1500/1500"};
    QTest::newRow("nothing readable") << QStringList{"---", ""} << QStringList{};
}

void TestLessonTimes::spans()
{
    QFETCH(QStringList, times);
    QFETCH(QStringList, expected);
    QStringList got;
    for (const kmd::LessonSlot &s : kmd::lessonSlots(times))
        got << QStringLiteral("%1@%2-%3/%4")
                   .arg(s.lesson)
                   .arg(s.start)
                   .arg(s.runsUntil(90))
                   .arg(s.end(90));
    QCOMPARE(got, expected);
}

// Runs without an application object, so a test added here must not need an event loop.
QTEST_APPLESS_MAIN(TestLessonTimes)
#include "tst_lessontimes.moc"
