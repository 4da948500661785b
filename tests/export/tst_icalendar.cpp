// The calendar file of a term: which lessons become events on which dates, their times, UIDs,
// escaping and folding, and a real iCalendar parser's verdict on the whole file.

#include "calendarcheck.h"
#include "checks.h"
#include "export/icalendar.h"
#include "testfolder.h"
#include "timetable/cp1251.h"

#include <QBuffer>
#include <QJsonObject>
#include <QtTest>

using kmd::Timetable;
using kmd::TPara;

namespace {

// The grid keeps its texts as bytes of the Windows-1251 code page, while the literals here are
// UTF-8, so every text put into it goes through this conversion first.
QByteArray cp(const QString &text)
{
    return kmd::cp1251::encodeLossy(text);
}

// All three indexes count from 1. As the expected dates show, w picks one of the two alternating
// week kinds, d is the day from Monday as 1 to Saturday as 6, and l is the lesson row. The whole
// cell is replaced, so setting "-" three times removes a lesson.
void set(Timetable &t, int w, int d, int l, const char *pred, const char *tip, const char *aud)
{
    t.grid.at(w, d, l)
        = {cp(QString::fromUtf8(pred)), cp(QString::fromUtf8(tip)), cp(QString::fromUtf8(aud)), 0};
}

// Start times 8.00, 9.40, 11.20, an unreadable one, 23.30 and 17.00 (rows 1, 2, 3, 4, 5, 9).
Timetable term()
{
    Timetable t;
    // A dash stands for nothing: a subject of "-" gives no event, and a dash as type or room comes
    // out as an empty value. Every cell starts this way, so only the lessons set below can appear
    // in a file.
    for (TPara &p : t.grid.cells())
        p = {"-", "-", "-", 0};
    // The array counts from 0 and the grid rows from 1, so times[3], the "---", belongs to row 4.
    // It needs at least kmd::Lessons entries, because the loop reads that many.
    const char *times[] = {"8.00", "9.40", "11.20", "---", "23.30", "", "", "", "17.00"};
    for (int l = 0; l < kmd::Lessons; ++l)
        t.times[l] = times[l];
    set(t, 1, 1, 1, "Физика", "лекция", "301");
    set(t, 1, 1, 3, "Химия", "лаба", "-");
    set(t, 1, 1, 4, "Черчение", "упр", "5");
    set(t, 2, 1, 1, "Алгебра", "-", "210");
    set(t, 1, 2, 5, "Поздно", "упр", "1");
    set(t, 2, 3, 1, "Среда", "лекция", "2");
    set(t, 1, 6, 9, "Суббота", "", "");
    return t;
}

// The stamp is fixed so that two exports of the same timetable are equal byte for byte and DTSTAMP
// can be compared with a literal. Whatever is not set here keeps the default of CalendarOptions;
// several tests count on those defaults giving the same weeks and the 90-minute lessons of the
// table below.
kmd::CalendarOptions options(QDate first, QDate last)
{
    kmd::CalendarOptions o;
    o.first = first;
    o.last = last;
    o.stamp = QDateTime(QDate(2024, 9, 1), QTime(12, 0), Qt::UTC);
    return o;
}

// The content lines of a file, unfolded.
QList<QByteArray> contentLines(const QByteArray &file)
{
    // Unfolding has to come before the split: a fold is a CR LF followed by one space, and
    // splitting first would turn each continuation into a line of its own.
    QByteArray unfolded = file;
    unfolded.replace("\r\n ", "");
    QList<QByteArray> lines = unfolded.split('\n');
    lines.removeLast(); // after the last CR LF
    for (QByteArray &l : lines)
        l.chop(1); // the CR
    return lines;
}

// The properties of each event, by name (with its parameters), the values as written.
QList<QMap<QByteArray, QByteArray>> eventProperties(const QByteArray &file)
{
    // A property that occurs twice in an event keeps only its last value, and the events stay in
    // file order. Lines outside events also land in the map, but the next BEGIN:VEVENT clears
    // them.
    QList<QMap<QByteArray, QByteArray>> out;
    QMap<QByteArray, QByteArray> event;
    for (const QByteArray &line : contentLines(file)) {
        // The name ends at the first colon, so later colons stay in the value and parameters stay
        // in the name, as in "DTSTART;VALUE=DATE". Each line must hold a colon, since first() and
        // sliced() do not accept the position -1.
        const qsizetype colon = line.indexOf(':');
        if (line == "BEGIN:VEVENT")
            event.clear();
        else if (line == "END:VEVENT")
            out << event;
        else
            event.insert(line.first(colon), line.sliced(colon + 1));
    }
    return out;
}

// Each event as "start-end summary/description/location", the values as written.
QStringList events(const QByteArray &file)
{
    QStringList out;
    for (const auto &event : eventProperties(file)) {
        // A timed event has a bare DTSTART, an all-day one carries the VALUE=DATE parameter and so
        // sits under another key. The fallback lets both kinds be written in the same form.
        const QByteArray start = event.value("DTSTART", event.value("DTSTART;VALUE=DATE"));
        const QByteArray end = event.value("DTEND", event.value("DTEND;VALUE=DATE"));
        out << QString::fromUtf8(start + '-' + end + ' ' + event.value("SUMMARY") + '/'
                                 + event.value("DESCRIPTION") + '/' + event.value("LOCATION"));
    }
    return out;
}

// Collects the values over the whole file in file order. The colon is part of the match, so a
// property with parameters is not found under its bare name.
QByteArrayList values(const QByteArray &file, const QByteArray &name)
{
    QByteArrayList out;
    for (const QByteArray &line : contentLines(file)) {
        if (line.startsWith(name + ':'))
            out << line.sliced(name.size() + 1);
    }
    return out;
}

} // namespace

// Each slot whose name ends in _data fills the table for the test of the same name, which then
// runs once for every row. The tests share no state: each builds its own timetable and options.
class TestICalendar : public QObject
{
    Q_OBJECT
private slots:
    void lessonsOfTheTerm_data();
    void lessonsOfTheTerm();
    void frameOfTheFile();
    void uidsStayForTheSameLessonAndDate();
    void escape_data();
    void escape();
    void fold_data();
    void fold();
    void aRealParserReadsTheFile();
    void stampIsTheMomentInUtc_data();
    void stampIsTheMomentInUtc();
    void earlierExportIsAnswered_data();
    void earlierExportIsAnswered();
    void writtenInPiecesAndStoppable();
};

void TestICalendar::lessonsOfTheTerm_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<int>("weekOffset");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("lessonMinutes");
    QTest::addColumn<QStringList>("expected");

    const QDate monday(2024, 9, 9); // numerator with the first week a numerator week
    // Row 1 runs from 8.00 for 90 minutes to 9.30, row 3 from 11.20 to 12.50. Row 4 has no
    // readable start, so its lesson becomes an all-day event whose end date is the day after,
    // because DTEND is exclusive.
    QTest::newRow("numerator Monday")
        << monday << monday << 0 << 9 << 90
        << QStringList{"20240909T080000-20240909T093000 Физика/лекция/301",
                       "20240909T112000-20240909T125000 Химия/лаба/",
                       "20240909-20240910 Черчение/упр/5"};
    QTest::newRow("first week a denominator week")
        << monday << monday << 1 << 9 << 90
        << QStringList{"20240909T080000-20240909T093000 Алгебра//210"};
    // 8.00 plus 120 minutes would be 10.00, but row 2 starts at 9.40 and cuts the lesson there.
    // Row 2 holds no lesson that day, so the table of times alone decides the cut.
    QTest::newRow("the next lesson's start comes first")
        << monday << monday << 1 << 9 << 120
        << QStringList{"20240909T080000-20240909T094000 Алгебра//210"};
    QTest::newRow("a Sunday holds nothing")
        << QDate(2024, 9, 8) << QDate(2024, 9, 8) << 1 << 9 << 90 << QStringList{};
    // Tuesday comes from week kind 1 and Wednesday from kind 2, although both lie in one calendar
    // week. The Tuesday lesson starts at 23.30 and ends at 1.00 on the next date; row 9, which
    // starts at 17.00, does not shorten it.
    QTest::newRow("the kind changes inside the week; a lesson into the night")
        << QDate(2006, 1, 31) << QDate(2006, 2, 1) << 0 << 9 << 90
        << QStringList{"20060131T233000-20060201T010000 Поздно/упр/1",
                       "20060201T080000-20060201T093000 Среда/лекция/2"};
    QTest::newRow("all nine rows shown")
        << QDate(2024, 9, 14) << QDate(2024, 9, 14) << 0 << 9 << 90
        << QStringList{"20240914T170000-20240914T183000 Суббота//"};
    // The same Saturday as in the case above, with 8 rows instead of 9: its only lesson is in row
    // 9 and drops out.
    QTest::newRow("rows beyond the lessons a day are left out")
        << QDate(2024, 9, 14) << QDate(2024, 9, 14) << 0 << 8 << 90 << QStringList{};
    QTest::newRow("a term that ends before it begins")
        << monday << monday.addDays(-1) << 0 << 9 << 90 << QStringList{};
}

void TestICalendar::lessonsOfTheTerm()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(int, weekOffset);
    QFETCH(int, rows);
    QFETCH(int, lessonMinutes);
    QFETCH(QStringList, expected);

    kmd::CalendarOptions o = options(first, last);
    o.weekOffset = weekOffset;
    o.rows = rows;
    o.lessonMinutes = lessonMinutes;
    const kmd::CalendarFile file = kmd::writeCalendar(term(), o);
    QCOMPARE(events(file.bytes), expected);
    // The count the writer reports must agree with the events really found in the bytes.
    QCOMPARE(file.events, expected.size());
}

void TestICalendar::frameOfTheFile()
{
    const QByteArray file
        = kmd::writeCalendar(term(), options(QDate(2024, 9, 9), QDate(2024, 9, 9))).bytes;
    const QList<QByteArray> lines = contentLines(file);
    QCOMPARE(lines.first(), QByteArray("BEGIN:VCALENDAR"));
    QCOMPARE(lines.last(), QByteArray("END:VCALENDAR"));
    QVERIFY(file.endsWith("END:VCALENDAR\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    QCOMPARE(file.count('\n'), file.count("\r\n"));
    QCOMPARE(values(file, "VERSION"), QByteArrayList{"2.0"});
    QCOMPARE(values(file, "PRODID").size(), 1);
    // The moment of the export in UTC; the lessons' times floating, with no zone anywhere.
    QCOMPARE(values(file, "DTSTAMP"), QByteArrayList(3, "20240901T120000Z"));
    QVERIFY(!file.contains("TZID"));
    QVERIFY(!file.contains("VTIMEZONE"));
}

void TestICalendar::uidsStayForTheSameLessonAndDate()
{
    // Four whole weeks, Monday to Sunday. The 9th has the same week kind here as in the tests
    // whose term begins on the 9th, so the kind does not depend on the first day of the term.
    const QDate first(2024, 9, 2), last(2024, 9, 29);
    const QByteArray before = kmd::writeCalendar(term(), options(first, last)).bytes;

    // Subject, type, room and stamp all change, yet the UIDs must not: they are made of the date
    // and the row, as in kmd-20240909-1. A calendar program can then recognise an edited lesson as
    // the event it already has.
    Timetable edited = term();
    set(edited, 1, 1, 1, "Физика (перенос)", "упр", "302");
    kmd::CalendarOptions later = options(first, last);
    later.stamp = later.stamp.addDays(3);
    const QByteArray after = kmd::writeCalendar(edited, later).bytes;

    const QByteArrayList uids = values(before, "UID");
    QCOMPARE(values(after, "UID"), uids);
    // A set drops duplicates, so equal sizes prove that no UID occurs twice.
    QCOMPARE(QSet<QByteArray>(uids.cbegin(), uids.cend()).size(), uids.size());
    QVERIFY(uids.contains("kmd-20240909-1@kortelmund"));
    QVERIFY(uids.contains("kmd-20240923-3@kortelmund"));
}

void TestICalendar::escape_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("plain") << "Физика" << QString("Физика").toUtf8();
    QTest::newRow("comma, semicolon, backslash") << "a,b;c\\d" << QByteArray("a\\,b\\;c\\\\d");
    QTest::newRow("line break") << "a\nb" << QByteArray("a\\nb");
    QTest::newRow("colon and quote stay") << "ауд: \"1\"" << QString("ауд: \"1\"").toUtf8();
    // The literal is broken after \x01 because a hex escape takes all hex digits that follow, and
    // the letter c would become part of it. Both 0x01 and 0x7F must vanish from the result.
    QTest::newRow("tab stays, other controls go") << QString::fromUtf8("a\tb\x01"
                                                                       "c\x7f")
                                                  << QByteArray("a\tbc");
    // The byte becomes U+0098, which is C2 98 in UTF-8. It is kept, unlike the controls in the
    // case above.
    QTest::newRow("undefined 0x98 of the code page")
        << QString(kmd::cp1251::toUnicode(0x98)) << QByteArray("\xC2\x98");
}

void TestICalendar::escape()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    QCOMPARE(kmd::calendarText(text), written);
}

void TestICalendar::fold_data()
{
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("short") << QByteArray("SUMMARY:Физика");
    // "SUMMARY:" takes 8 octets, so 67 letters fill the line to exactly 75 and it stays whole; one
    // letter more, in the next case, must fold.
    QTest::newRow("75 octets") << QByteArray("SUMMARY:") + QByteArray(67, 'a');
    QTest::newRow("76 octets") << QByteArray("SUMMARY:") + QByteArray(68, 'a');
    QTest::newRow("two-octet letters across the limit")
        << QByteArray("SUMMARY:a") + QString(100, QChar(u'Ж')).toUtf8();
    // After the 8 octets of the name 16 characters fit, making 72 octets; a 17th would make 76. A
    // continuation line holds its space and 18 characters, 73 octets.
    QTest::newRow("four-octet characters")
        << QByteArray("SUMMARY:") + QString::fromUtf8("\U0001F4DA").repeated(40).toUtf8();
    QTest::newRow("long ASCII") << QByteArray("DESCRIPTION:") + QByteArray(300, 'x');
}

void TestICalendar::fold()
{
    QFETCH(QByteArray, line);
    const QByteArray folded = kmd::foldContentLine(line);
    QVERIFY(folded.endsWith("\r\n"));
    QList<QByteArray> physical = folded.split('\n');
    physical.removeLast();
    QByteArray unfolded;
    for (qsizetype i = 0; i < physical.size(); ++i) {
        // A copy, so that physical[i] still has its CR for the check of fullness below, which
        // therefore subtracts one. A UTF-8 character has at most four octets, so a line of 71
        // could always take another; a folded line must hold 72 to 75.
        QByteArray p = physical[i];
        QVERIFY(p.endsWith('\r'));
        p.chop(1);
        // Measured before the leading space is removed, because that space counts towards the 75
        // octets while the line end does not.
        QVERIFY2(p.size() <= 75, p.constData());
        if (i > 0) {
            QVERIFY(p.startsWith(' '));
            p.remove(0, 1);
            // A character is never split: a line never begins with a continuation octet.
            QVERIFY((uchar(p.at(0)) & 0xC0) != 0x80);
        }
        // Lines are folded only when full: the next character would not have fitted.
        if (i + 1 < physical.size())
            QVERIFY2(physical[i].size() - 1 > 75 - 4, physical[i].constData());
        unfolded += p;
    }
    QCOMPARE(unfolded, line);
    // Folding happens exactly when the line is longer than 75 octets, neither earlier nor later.
    QCOMPARE(physical.size() == 1, line.size() <= 75);
}

void TestICalendar::aRealParserReadsTheFile()
{
    Timetable t = term();
    // Texts that need escaping and folding.
    set(t, 2, 3, 2, "Теория вероятностей, математическая статистика; случайные процессы \\ ч.2",
        "лекция", "ауд. 5, корп. 2");
    // Row 2 again, now with a colon instead of a dot: both spellings of a time must be read.
    t.times[1] = "9:40";
    const kmd::CalendarFile file
        = kmd::writeCalendar(t, options(QDate(2024, 9, 1), QDate(2024, 12, 31)));
    kmdtest::TestFolder folder;
    folder.write(QStringLiteral("term.ics"), file.bytes);
    const kmdtest::CalendarCheck check
        = kmdtest::checkCalendarFile(folder.filePath(QStringLiteral("term.ics")));
    // The parser is optional on the machine. Without it there is no verdict to compare, so the
    // test is reported as skipped rather than passed.
    if (!check.parserFound)
        QSKIP("python3-icalendar is not installed");
    QVERIFY2(check.problems.isEmpty(), qPrintable(check.problems.join(QLatin1Char('\n'))));
    QCOMPARE(check.events.size(), file.events);

    // Without this flag the loop would pass even if the event were not in the file at all.
    bool seen = false;
    for (const QJsonValue &v : check.events) {
        const QJsonObject e = v.toObject();
        if (e.value("uid").toString() != QLatin1String("kmd-20240918-2@kortelmund"))
            continue;
        seen = true;
        QCOMPARE(e.value("summary").toString(),
                 QString::fromUtf8("Теория вероятностей, математическая статистика; случайные "
                                   "процессы \\ ч.2"));
        QCOMPARE(e.value("location").toString(), QString::fromUtf8("ауд. 5, корп. 2"));
        QCOMPARE(e.value("start").toString(), QLatin1String("2024-09-18T09:40:00"));
        // 9:40 plus 90 minutes is 11:10, before row 3 starts at 11.20, so nothing cuts the lesson.
        QCOMPARE(e.value("end").toString(), QLatin1String("2024-09-18T11:10:00"));
    }
    QVERIFY(seen);
}

// The program's clock gives local time; the file says the same moment in UTC, wherever it runs
// (the suite runs again in a zone far from UTC).
void TestICalendar::stampIsTheMomentInUtc_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::newRow("local time, winter") << QDateTime(QDate(2024, 1, 15), QTime(12, 0));
    QTest::newRow("local time, summer") << QDateTime(QDate(2024, 7, 15), QTime(23, 45, 30));
    // East of Greenwich the UTC date is the day before: in a zone three hours ahead this moment is
    // 21:10 on 29 February, so the date has to be converted along with the time.
    QTest::newRow("local time, just after midnight") << QDateTime(QDate(2024, 3, 1), QTime(0, 10));
    QTest::newRow("UTC") << QDateTime(QDate(2024, 9, 1), QTime(12, 0), Qt::UTC);
}

void TestICalendar::stampIsTheMomentInUtc()
{
    KMD_CHECK(kmdtest::verifyZoneInEffect());
    QFETCH(QDateTime, moment);
    kmd::CalendarOptions o = options(QDate(2024, 9, 9), QDate(2024, 9, 9));
    o.stamp = moment;
    const QByteArray file = kmd::writeCalendar(term(), o).bytes;
    QCOMPARE(kmdtest::stampsOf(file), QByteArrayList(3, kmdtest::utcStamp(moment)));
}

namespace {

// The file written over `earlier` (empty: none), in pieces.
QByteArray writtenOver(const QByteArray &earlier, const Timetable &t, const kmd::CalendarOptions &o,
                       kmd::CalendarWritten *written = nullptr)
{
    QByteArray out;
    // QBuffer wants a byte array it may modify, hence the copy. It is declared before the device
    // and so outlives it.
    QByteArray old = earlier;
    QBuffer device(&old);
    device.open(QIODevice::ReadOnly);
    // A null device tells the writer that there is no earlier file; the empty braces pass no
    // progress function.
    const kmd::CalendarWritten w = kmd::writeCalendar(
        t, o, [&out](QByteArrayView piece) { out.append(piece); }, {},
        earlier.isEmpty() ? nullptr : &device);
    if (written)
        *written = w;
    return out;
}

// Each event as "UID SEQUENCE STATUS SUMMARY".
QStringList eventStates(const QByteArray &file)
{
    QStringList out;
    // A missing SEQUENCE is shown as 0, the value iCalendar gives it by default, and a missing
    // STATUS as a dash. The list is sorted afterwards, so the place of the cancelled events in the
    // file does not matter.
    for (const auto &event : eventProperties(file))
        out << QString::fromUtf8(event.value("UID") + ' ' + event.value("SEQUENCE", "0") + ' '
                                 + event.value("STATUS", "-") + ' ' + event.value("SUMMARY"));
    out.sort();
    return out;
}

} // namespace

// Monday 2024-09-09 holds Физика (row 1), Химия (3) and Черчение (4) in term(); the second export
// edits, removes and brings lessons back.
void TestICalendar::earlierExportIsAnswered_data()
{
    // One step may name several changes, which is why some are looked up with contains(). A step
    // that matches none of them, such as "nothing", simply exports the same timetable again.
    QTest::addColumn<QStringList>("steps"); // what each export after the first changes
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("a lesson removed is cancelled, an edited one replaced")
        << QStringList{"remove 3, rename 1"}
        << QStringList{"kmd-20240909-1@kortelmund 0 - Оптика",
                       "kmd-20240909-3@kortelmund 1 CANCELLED Химия",
                       "kmd-20240909-4@kortelmund 0 - Черчение"};
    QTest::newRow("still gone at the next export: cancelled again, higher")
        << QStringList{"remove 3", "nothing"}
        << QStringList{"kmd-20240909-1@kortelmund 0 - Физика",
                       "kmd-20240909-3@kortelmund 2 CANCELLED Химия",
                       "kmd-20240909-4@kortelmund 0 - Черчение"};
    // The cancellation had SEQUENCE 1, so the returning lesson needs 2. With the usual 0 a
    // calendar program could take it for older than its own cancellation.
    QTest::newRow("back after its cancellation: above it")
        << QStringList{"remove 3", "restore 3"}
        << QStringList{"kmd-20240909-1@kortelmund 0 - Физика",
                       "kmd-20240909-3@kortelmund 2 - Химия",
                       "kmd-20240909-4@kortelmund 0 - Черчение"};
    QTest::newRow("a shorter term cancels the days it leaves out")
        << QStringList{"term ends on Sunday"}
        << QStringList{"kmd-20240909-1@kortelmund 1 CANCELLED Физика",
                       "kmd-20240909-3@kortelmund 1 CANCELLED Химия",
                       "kmd-20240909-4@kortelmund 1 CANCELLED Черчение"};
    QTest::newRow("a file of another program is not answered")
        << QStringList{"foreign"}
        << QStringList{"kmd-20240909-1@kortelmund 0 - Физика",
                       "kmd-20240909-3@kortelmund 0 - Химия",
                       "kmd-20240909-4@kortelmund 0 - Черчение"};
}

void TestICalendar::earlierExportIsAnswered()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    const QDate monday(2024, 9, 9);
    Timetable t = term();
    kmd::CalendarOptions o = options(monday, monday);
    // The timetable, the options and the file all live on through the steps, so each export
    // answers the one before it and the sequence numbers can climb.
    QByteArray file = writtenOver({}, t, o);
    for (const QString &step : steps) {
        if (step.contains("remove 3"))
            set(t, 1, 1, 3, "-", "-", "-");
        if (step.contains("rename 1"))
            set(t, 1, 1, 1, "Оптика", "лекция", "301");
        if (step == "restore 3")
            set(t, 1, 1, 3, "Химия", "лаба", "-");
        if (step == "term ends on Sunday")
            o = options(monday.addDays(-1), monday.addDays(-1));
        // The text replaced must match the PRODID in the written file exactly, or replace()
        // changes nothing.
        if (step == "foreign")
            file.replace("-//Kortelmund//Kortelmund 2.2//RU", "-//Other//Calendar//EN");
        // This must follow the step that rebuilds the options, since options() sets the stamp back
        // to its fixed value. Each export is thus a minute later than the last.
        o.stamp = o.stamp.addSecs(60);
        file = writtenOver(file, t, o);
    }
    QCOMPARE(eventStates(file), expected);

    // A real parser takes the answer, and every event carries the new moment.
    kmdtest::TestFolder folder;
    folder.write(QStringLiteral("term.ics"), file);
    const QString path = folder.filePath(QStringLiteral("term.ics"));
    const kmdtest::CalendarCheck check = kmdtest::checkCalendarFile(path);
    if (!check.parserFound)
        QSKIP("python3-icalendar is not installed");
    QVERIFY2(check.problems.isEmpty(), qPrintable(check.problems.join('\n')));
    QCOMPARE(check.events.size(), expected.size());
    // The cancelled events are included: they carry the stamp of this export, not that of the file
    // they were read from.
    for (const QByteArray &stamp : kmdtest::stampsOf(file))
        QCOMPARE(stamp, kmdtest::utcStamp(o.stamp));
}

// The file comes in pieces no larger than the file layer writes at once, whatever the length of a
// text; the progress sees them all and can stop the writing at any piece.
void TestICalendar::writtenInPiecesAndStoppable()
{
    Timetable t = term();
    // Three MiB in a single text, far more than one piece may hold, so the writer has to split
    // inside a value.
    QByteArray subject(3 << 20, 'x');
    for (qsizetype i = 0; i < subject.size(); i += 7)
        subject[i] = char(0xE0 + i % 26); // Cyrillic letters: two octets each
    // Puts an escape into the long text; 100 is not a multiple of 7, so the comma replaces a plain
    // x.
    subject[100] = ',';
    // Assigned directly, because the bytes are already in the code page of the grid and set()
    // would convert them from UTF-8.
    t.grid.at(1, 1, 1).pred = subject;
    const kmd::CalendarOptions o = options(QDate(2024, 9, 9), QDate(2024, 9, 30));

    QByteArray whole;
    qint64 seen = 0;
    qsizetype largest = 0;
    const kmd::CalendarWritten written = kmd::writeCalendar(
        t, o,
        [&](QByteArrayView piece) {
            whole.append(piece);
            largest = qMax(largest, piece.size());
        },
        [&](qint64 bytes, qint64 estimate) {
            // Returning false stops the writing, so an estimate that fell below the bytes already
            // written would end this export with an exception.
            seen = bytes;
            return bytes <= estimate;
        });
    QCOMPARE(whole, kmd::writeCalendar(t, o).bytes);
    // The last progress call must report the full size, with nothing written after it.
    QCOMPARE(seen, whole.size());
    QVERIFY(largest <= 64 * 1024);
    // Mondays the 9th and 23rd give 3 each, Mondays the 16th and 30th 1 each, Tuesdays the 10th
    // and 24th 1 each, Wednesday the 18th 1, Saturdays the 14th and 28th 1 each: 6 + 2 + 2 + 1 + 2
    // = 13.
    QCOMPARE(written.events, 13);
    const QByteArrayList summaries = values(whole, "SUMMARY");
    // The long subject stands in row 1 of week kind 1, so it is met on the 9th and the 23rd, whole
    // and escaped both times.
    QCOMPARE(summaries.count(kmd::calendarText(kmd::cp1251::decode(subject))), 2);

    int pieces = 0;
    QVERIFY_THROWS_EXCEPTION(
        kmd::CalendarStopped,
        kmd::writeCalendar(
            t, o, [](QByteArrayView) {}, [&pieces](qint64, qint64) { return ++pieces < 3; }));
    // The third call answers false, and the progress must not be asked again after that.
    QCOMPARE(pieces, 3);
}

// Runs the tests without creating an application object. The moc file is included after it because
// the class with Q_OBJECT is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestICalendar)
#include "tst_icalendar.moc"
