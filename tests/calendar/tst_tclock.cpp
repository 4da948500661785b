/*
 * Sets TClock's time source to chosen moments and compares the parts, names and formatted texts
 * the clock gives. The source is static and so shared by all clocks: setNow() freezes the time for
 * them, and cleanup() removes the source after each test. Tables drive the formats, the 12-hour
 * dial, the weekday numbers and the month names. The last two tests check that each read asks the
 * source again and that the system clock serves when none is set.
 */
#include "calendar/tclock.h"

#include <QtTest>

namespace {

// The lambda holds its own copy of the moment, so the source stays valid after the caller's
// argument is gone.
void setNow(const QDateTime &moment)
{
    TClock::setTimeSource([moment] { return moment; });
}

QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

} // namespace

class TestTClock : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, failed ones too, so a fixed
    // time never reaches the next test. An empty source brings back the system clock, which
    // systemClockByDefault() relies on.
    void cleanup() { TClock::setTimeSource({}); }

    void parts();
    void formats_data();
    void formats();
    void twelveHourDial_data();
    void twelveHourDial();
    void weekdayNumbers_data();
    void weekdayNumbers();
    void names_data();
    void names();
    void everyReadSamplesAnew();
    void systemClockByDefault();
};

void TestTClock::parts()
{
    setNow(at(2005, 3, 7, 9, 5, 3));
    TClock clock;
    QCOMPARE(clock.FirstDayWeek(), dwMonday);
    QCOMPARE(clock.Year(), quint16(2005));
    QCOMPARE(clock.Month(), quint16(3));
    QCOMPARE(clock.Day(), quint16(7));
    QCOMPARE(clock.Hour(), quint16(9));
    QCOMPARE(clock.Min(), quint16(5));
    QCOMPARE(clock.Sec(), quint16(3));
    QCOMPARE(clock.Day_Week(), quint16(1));
}

void TestTClock::formats_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");

    // Day, month, hour, minute and second are all below 10, so the texts show where a leading zero
    // is written.
    const QDateTime monday = at(2005, 3, 7, 9, 5, 3);
    // The index in this list is the format code, so the order matters: entry 12 is the text
    // expected of GetDTFormat(12).
    const QStringList examples = {
        QStringLiteral("09:05 07 марта 2005 г."),
        QStringLiteral("09:05 07.03.05"),
        QStringLiteral("07 марта 2005 г., Понедельник"),
        QStringLiteral("07 марта 2005 г."),
        QStringLiteral("07.03.2005"),
        QStringLiteral("07.03.05"),
        QStringLiteral("07/03/05"),
        QStringLiteral("2005-03-07"),
        QStringLiteral("07.03"),
        QStringLiteral("03.05"),
        QStringLiteral("09 час. 05 мин. 03 сек. "),
        QStringLiteral("09 час. 05 мин. "),
        QStringLiteral("09:05:03"),
        QStringLiteral("09:05"),
        QStringLiteral("09:05:03am"),
        QStringLiteral("09:05am"),
    };
    for (int code = 0; code < examples.size(); ++code)
        QTest::addRow("code %d", code) << monday << code << examples[code];

    // The list ends at code 15; the larger codes tried here, up to 255, the top of quint8, give an
    // empty text.
    QTest::newRow("code 16") << monday << 16 << QString();
    QTest::newRow("code 200") << monday << 200 << QString();
    QTest::newRow("code 255") << monday << 255 << QString();
    QTest::newRow("code 2 on a Sunday")
        << at(2006, 1, 1, 12) << 2 << QStringLiteral("01 января 2006 г., Воскресение");
    QTest::newRow("code 3 in December")
        << at(2010, 12, 31) << 3 << QStringLiteral("31 декабря 2010 г.");
    QTest::newRow("code 12, two-digit parts")
        << at(2005, 3, 7, 23, 59, 58) << 12 << QStringLiteral("23:59:58");
    QTest::newRow("code 5, year 2010") << at(2010, 11, 5) << 5 << QStringLiteral("05.11.10");
}

void TestTClock::formats()
{
    QFETCH(QDateTime, moment);
    QFETCH(int, code);
    QFETCH(QString, expected);
    setNow(moment);
    TClock clock;
    QCOMPARE(clock.GetDTFormat(quint8(code)), expected);
    // The weekday of the texts does not follow the first day of the week.
    clock.setFirstDayWeek(dwThursday);
    QCOMPARE(clock.GetDTFormat(quint8(code)), expected);
}

void TestTClock::twelveHourDial_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("code14");
    QTest::addColumn<QString>("code15");
    QTest::newRow("midnight hour") << QTime(0, 10, 0) << "00:10:00am"
                                   << "00:10am";
    QTest::newRow("noon hour") << QTime(12, 30, 0) << "12:30:00am"
                               << "12:30am";
    // From 13 hours on, 12 is taken off and the hour loses its leading zero, while minutes and
    // seconds keep two digits: 14:05:03 reads 2:05:03pm.
    QTest::newRow("one pm") << QTime(13, 0, 0) << "1:00:00pm"
                            << "1:00pm";
    QTest::newRow("afternoon") << QTime(14, 5, 3) << "2:05:03pm"
                               << "2:05pm";
    QTest::newRow("last minute") << QTime(23, 59, 59) << "11:59:59pm"
                                 << "11:59pm";
}

void TestTClock::twelveHourDial()
{
    QFETCH(QTime, time);
    QFETCH(QString, code14);
    QFETCH(QString, code15);
    setNow(QDateTime(QDate(2005, 3, 7), time));
    TClock clock;
    QCOMPARE(clock.GetDTFormat(14), code14);
    QCOMPARE(clock.GetDTFormat(15), code15);
}

void TestTClock::weekdayNumbers_data()
{
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<QList<int>>("numbers"); // Monday .. Sunday
    QTest::newRow("dwMonday") << int(dwMonday) << QList<int>{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("dwTuesday") << int(dwTuesday) << QList<int>{7, 1, 2, 3, 4, 5, 6};
    QTest::newRow("dwWednesday") << int(dwWednesday) << QList<int>{6, 7, 1, 2, 3, 4, 5};
    // The number is the count of days since the last first day of the week, plus 1: with Thursday
    // first, Monday comes 4 days later and gets 5.
    QTest::newRow("dwThursday") << int(dwThursday) << QList<int>{5, 6, 7, 1, 2, 3, 4};
    QTest::newRow("dwFriday") << int(dwFriday) << QList<int>{4, 5, 6, 7, 1, 2, 3};
    QTest::newRow("dwSaturday") << int(dwSaturday) << QList<int>{3, 4, 5, 6, 7, 1, 2};
    QTest::newRow("dwSunday") << int(dwSunday) << QList<int>{2, 3, 4, 5, 6, 7, 1};
}

void TestTClock::weekdayNumbers()
{
    QFETCH(int, firstDay);
    QFETCH(QList<int>, numbers);
    const QStringList names
        = {"Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота", "Воскресение"};
    TClock clock;
    clock.setFirstDayWeek(TDW(firstDay));
    for (int i = 0; i < 7; ++i) {
        // The clock was made before this time is set, which works because it asks the source at
        // each call.
        setNow(at(2005, 3, 7 + i, 12)); // Monday 7 March 2005 onwards
        QCOMPARE(clock.Day_Week(), quint16(numbers[i]));
        QCOMPARE(clock.StrDay_Week(), names[i]);
    }
}

void TestTClock::names_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("nominative");
    QTest::addColumn<QString>("genitive");
    const QStringList nominative
        = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
           "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
    const QStringList genitive = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                  "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
    for (int m = 1; m <= 12; ++m)
        QTest::addRow("month %d", m) << m << nominative[m - 1] << genitive[m - 1];
}

void TestTClock::names()
{
    QFETCH(int, month);
    QFETCH(QString, nominative);
    QFETCH(QString, genitive);
    setNow(at(2024, month, 2));
    TClock clock;
    QCOMPARE(clock.StrMonth(), nominative);
    // Code 3 writes the month after the day and so needs the genitive: for March, StrMonth() gives
    // Март but this text has 02 марта.
    QCOMPARE(clock.GetDTFormat(3), QStringLiteral("02 ") + genitive + QStringLiteral(" 2024 г."));
}

void TestTClock::everyReadSamplesAnew()
{
    int reads = 0;
    // Each read moves the time on by one second. The counter is a local captured by reference, so
    // the source must not be called once this function has returned; cleanup() drops it.
    TClock::setTimeSource([&reads] { return at(2005, 3, 7, 9, 5, 3).addSecs(reads++); });
    TClock clock;
    QCOMPARE(clock.Sec(), quint16(3));
    QCOMPARE(clock.Sec(), quint16(4));
    // The two Sec() calls took the offsets 0 and 1. The format takes 2, 3 and 4 for its three
    // parts, so the second shown is 3 + 4 = 7.
    QCOMPARE(clock.GetDTFormat(12),
             QStringLiteral("09:05:07")); // hour, minute and second read one by one
}

void TestTClock::systemClockByDefault()
{
    TClock clock;
    // The year is read between two dates, so a New Year that passes during the test still matches
    // one of them.
    const QDate before = QDate::currentDate();
    const quint16 year = clock.Year();
    const QDate after = QDate::currentDate();
    QVERIFY(year == before.year() || year == after.year());
}

QTEST_GUILESS_MAIN(TestTClock)
#include "tst_tclock.moc"
