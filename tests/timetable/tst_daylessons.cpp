// Which lessons a date holds: the week kind of the date, no Sunday, the rows on show, the rows
// without a subject left out, and each lesson's span against the start times of all rows shown.

#include "timetable/daylessons.h"

#include <QtTest>

namespace {

// Monday of the numerator week (first week a numerator week) holds rows 1, 3 and 4; row 2 has
// "-" for a subject. The denominator Monday holds row 2 only. Row 4's start cannot be read.
kmd::Timetable sample()
{
    kmd::Timetable t;
    const char *const times[] = {"8.00", "9:40", "11.20", "---", "14.00"};
    for (int l = 1; l <= 5; ++l)
        t.times[std::size_t(l - 1)] = times[l - 1];
    for (int day = 1; day <= kmd::Days; ++day) {
        t.grid.at(1, day, 1).pred = "Физика";
        t.grid.at(1, day, 2).pred = " - ";
        t.grid.at(1, day, 3).pred = "Химия";
        t.grid.at(1, day, 4).pred = "Черчение";
        t.grid.at(2, day, 2).pred = "История";
    }
    return t;
}

} // namespace

class TestDayLessons : public QObject
{
    Q_OBJECT
private slots:
    void named_data();
    void named();
    void onDate_data();
    void onDate();
    void spansRunAgainstEveryRowShown();
};

void TestDayLessons::named_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("named");
    QTest::newRow("a word") << QByteArray("ауд. 115") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("blanks") << QByteArray(" \t") << false;
    QTest::newRow("dash") << QByteArray("-") << false;
    QTest::newRow("dash in blanks") << QByteArray(" - ") << false;
    QTest::newRow("two dashes") << QByteArray("--") << true;
}

void TestDayLessons::named()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, named);
    QCOMPARE(kmd::isNamed(text), named);
}

void TestDayLessons::onDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("weekOffset");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("lessons");

    // 9 Sep 2024 is a Monday of a numerator week, 8 Sep a Sunday.
    QTest::newRow("numerator Monday") << QDate(2024, 9, 9) << 0 << 9 << QList<int>{1, 3, 4};
    QTest::newRow("offset turns the kind") << QDate(2024, 9, 9) << 1 << 9 << QList<int>{2};
    QTest::newRow("rows on show") << QDate(2024, 9, 9) << 0 << 3 << QList<int>{1, 3};
    QTest::newRow("rows below one show one") << QDate(2024, 9, 9) << 0 << 0 << QList<int>{1};
    QTest::newRow("Saturday") << QDate(2024, 9, 14) << 0 << 9 << QList<int>{1, 3, 4};
    QTest::newRow("Sunday") << QDate(2024, 9, 8) << 0 << 9 << QList<int>{};
    QTest::newRow("Sunday, other kind") << QDate(2024, 9, 8) << 1 << 9 << QList<int>{};
}

void TestDayLessons::onDate()
{
    QFETCH(QDate, date);
    QFETCH(int, weekOffset);
    QFETCH(int, rows);
    QFETCH(QList<int>, lessons);

    const kmd::SchoolDate school = kmd::schoolDateOf(date, weekOffset);
    QCOMPARE(school.weekday, date.dayOfWeek());
    QCOMPARE(school.isSchoolDay(), date.dayOfWeek() != 7);

    QList<int> found;
    for (const kmd::DatedLesson &l : kmd::lessonsOn(sample(), date, weekOffset, rows)) {
        QCOMPARE(l.para.pred, sample().grid.at(school.weekKind, school.weekday, l.lesson).pred);
        found << l.lesson;
    }
    QCOMPARE(found, lessons);
}

void TestDayLessons::spansRunAgainstEveryRowShown()
{
    const QList<kmd::DatedLesson> day = kmd::lessonsOfDay(sample(), 1, 1, 5);
    QCOMPARE(day.size(), 3);
    // Row 1 runs until row 2's start although row 2 holds no lesson.
    QVERIFY(day[0].slot);
    QCOMPARE(day[0].slot->start, 8 * 60);
    QCOMPARE(day[0].slot->nextStart, 9 * 60 + 40);
    // Row 3's next start is row 5's: row 4's cannot be read.
    QCOMPARE(day[1].slot->nextStart, 14 * 60);
    // Row 4 keeps its text but has no span.
    QCOMPARE(day[2].startText, QByteArray("---"));
    QVERIFY(!day[2].slot);
    // With row 5 hidden, row 3 is the last lesson of the day.
    QCOMPARE(kmd::lessonsOfDay(sample(), 1, 1, 4)[1].slot->nextStart, std::nullopt);
}

QTEST_APPLESS_MAIN(TestDayLessons)
#include "tst_daylessons.moc"
