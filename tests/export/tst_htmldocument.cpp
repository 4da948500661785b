// The exported document, byte for byte: head, both row layouts, day and lesson selection, tail.

#include "export/htmldocument.h"
#include "timetable/cp1251.h"

#include <QtTest>

using kmd::Timetable;

namespace {

// Turns a UTF-8 literal into code page 1251 bytes. Both the grid texts and the expected documents
// pass through it, so a Cyrillic letter is one byte on each side of the comparison, not the two it
// takes in UTF-8.
QByteArray cp(const char *utf8)
{
    return kmd::cp1251::encodeLossy(QString::fromUtf8(utf8));
}

// Week kind, day and lesson all count from 1 here, as the loops in labelledGrid show: set(t, 2, 1,
// 2, ...) fills week kind 2, Monday, second lesson.
void set(Timetable &t, int w, int d, int l, const char *pred, const char *tip, const char *aud)
{
    t.grid.at(w, d, l) = {cp(pred), cp(tip), cp(aud), 0};
}

// Monday lessons 1 and 2 of both weeks, start times 8.00 and 9.40.
Timetable exampleGrid()
{
    Timetable t;
    // The start times count from 0 while the grid counts from 1, so lesson l starts at times[l -
    // 1].
    t.times[0] = "8.00";
    t.times[1] = "9.40";
    set(t, 1, 1, 1, "Физика", "лекция", "301");
    set(t, 2, 1, 1, "Физика", "упр", "215");
    set(t, 1, 1, 2, "-", "-", "-");
    set(t, 2, 1, 2, "Химия", "лаба", "120");
    return t;
}

// Every cell names its own place, so that order and selection show in the output.
Timetable labelledGrid()
{
    Timetable t;
    for (int l = 1; l <= kmd::Lessons; ++l)
        t.times[l - 1] = "t" + QByteArray::number(l);
    for (int w = 1; w <= kmd::WeekKinds; ++w)
        for (int d = 1; d <= kmd::Days; ++d)
            for (int l = 1; l <= kmd::Lessons; ++l) {
                // Week 2, day 4, lesson 1 gives the tag 2.4.1 and so the texts s2.4.1, k2.4.1 and
                // r2.4.1. A cell taken from the wrong week, day or lesson, or a text put in the
                // wrong column, is then visible in the failure message.
                const QByteArray tag = QByteArray::number(w) + "." + QByteArray::number(d) + "."
                    + QByteArray::number(l);
                t.grid.at(w, d, l) = {"s" + tag, "k" + tag, "r" + tag, 0};
            }
    return t;
}

// Puts markup characters in the start time and in all three cell texts. The last one already looks
// like an entity; it must come out as &amp;amp; so that a browser shows the five characters that
// were typed.
Timetable escapingGrid()
{
    Timetable t;
    t.times[0] = "<8>";
    set(t, 1, 1, 1, "C<B & D", "a>b", "&amp;");
    return t;
}

// Test rows carry a name and the grid is built from it when the row runs. An unknown name gives a
// default Timetable and no error of its own, so a new grid has to be added here as well as named
// in its row.
Timetable gridNamed(const QString &name)
{
    if (name == "example")
        return exampleGrid();
    if (name == "labelled")
        return labelledGrid();
    if (name == "escaping")
        return escapingGrid();
    return {};
}

// The leading blanks, and the blanks before some line ends, are part of the expected bytes. Head
// has 7 lines and Tail has 3, which is why a document without any table row counts 10 lines.
const char *const Head
    = " <html>\n"
      " <head>\n"
      " <title>Расписание</title> \n"
      " <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"> \n"
      " </head>\n"
      " <body bgcolor=\"#ffffff\">\n"
      " <table border=\"1\" cellspacing=\"0\">\n";
// Plain ASCII, so its bytes are the same in UTF-8 and in code page 1251; the test below uses it
// without cp for that reason.
const char *const Tail = " </table> \n </body> \n </html> \n";

// The expected document from readable UTF-8 with LF line ends.
QByteArray document(const char *rows)
{
    // The rows must be passed with bare LF: every LF gains a CR here, so a CR already in the text
    // would end up doubled.
    QByteArray text = cp(Head) + cp(rows) + cp(Tail);
    return text.replace("\n", "\r\n");
}

// Position 0 of the mask is Monday, so 010100 selects Tuesday and Thursday. The mask needs at
// least kmd::Days characters, as each one is read by index; anything other than 1 leaves the day
// out.
std::array<bool, kmd::Days> daysFrom(const QString &mask)
{
    std::array<bool, kmd::Days> days{};
    for (int d = 0; d < kmd::Days; ++d)
        days[d] = mask.at(d) == QLatin1Char('1');
    return days;
}

} // namespace

class TestHtmlDocument : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs the two slots by name: it runs document_data first and then calls document
    // once for each row added there. Renaming one slot without the other breaks the pair.
    void document_data();
    void document();
};

// Each row must stream its values in the order and with the types of the columns declared here,
// since document() fetches them by column name and type. The rows write ::document because inside
// the class the plain name means the test slot, which hides the helper.
void TestHtmlDocument::document_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("lessonCount");
    QTest::addColumn<int>("weekMode");
    QTest::addColumn<QString>("days");        // Monday..Saturday, 1 = written
    QTest::addColumn<QByteArray>("expected"); // whole document, or empty to check only the rest
    // Counts the whole file, head and tail included.
    QTest::addColumn<int>("lines");
    QTest::addColumn<QByteArrayList>("inOrder"); // lines that must appear, in this order

    // With both weeks a lesson takes two table rows, so two lessons give the day cell a rowspan of
    // 4. The first lesson of a day writes 8 + 6 = 14 lines, a later one 7 + 6 = 13 as it has no
    // day cell: 10 + 14 + 13 = 37.
    QTest::newRow("example, both weeks") << "example" << 2 << 0 << "100000"
                                         << ::document("<tr>\n"
                                                       "<td width=\"52\" rowspan=\"4\">ПН</td>\n"
                                                       "<td width=\"56\" rowspan=\"2\">8.00</td>\n"
                                                       "<td width=\"58\">Числ.</td>\n"
                                                       "<td>Физика</td>\n"
                                                       "<td width=\"67\">лекция</td>\n"
                                                       "<td width=\"59\">301</td>\n"
                                                       "</tr>\n"
                                                       "<tr>\n"
                                                       "<td width=\"58\">Знам.</td>\n"
                                                       "<td>Физика</td>\n"
                                                       "<td width=\"67\">упр</td>\n"
                                                       "<td width=\"59\">215</td>\n"
                                                       "</tr>\n"
                                                       "<tr>\n"
                                                       "<td width=\"56\" rowspan=\"2\">9.40</td>\n"
                                                       "<td width=\"58\">Числ.</td>\n"
                                                       "<td>-</td>\n"
                                                       "<td width=\"67\">-</td>\n"
                                                       "<td width=\"59\">-</td>\n"
                                                       "</tr>\n"
                                                       "<tr>\n"
                                                       "<td width=\"58\">Знам.</td>\n"
                                                       "<td>Химия</td>\n"
                                                       "<td width=\"67\">лаба</td>\n"
                                                       "<td width=\"59\">120</td>\n"
                                                       "</tr>\n")
                                         << 37 << QByteArrayList();

    // With a single week there is one table row for each lesson, no week label, and other column
    // widths. The first lesson takes 7 lines and the next 6, so 10 + 7 + 6 = 23. Mode 2 must read
    // the cells of week kind 2, hence room 215 and not 301.
    QTest::newRow("example, denominator only")
        << "example" << 2 << 2 << "100000"
        << ::document("<tr>\n"
                      "<td width=\"58\" rowspan=\"2\">ПН</td>\n"
                      "<td width=\"62\">8.00</td>\n"
                      "<td>Физика</td>\n"
                      "<td width=\"68\">упр</td>\n"
                      "<td width=\"76\">215</td>\n"
                      "</tr>\n"
                      "<tr>\n"
                      "<td width=\"62\">9.40</td>\n"
                      "<td>Химия</td>\n"
                      "<td width=\"68\">лаба</td>\n"
                      "<td width=\"76\">120</td>\n"
                      "</tr>\n")
        << 23 << QByteArrayList();

    // The expected document is head and tail only, which is not empty, so the exact comparison
    // still runs. The nine lessons asked for must add nothing when no day is selected.
    QTest::newRow("no day ticked")
        << "labelled" << 9 << 0 << "000000" << ::document("") << 10 << QByteArrayList();

    QTest::newRow("one lesson, both weeks")
        << "example" << 1 << 0 << "100000"
        << ::document("<tr>\n"
                      "<td width=\"52\" rowspan=\"2\">ПН</td>\n"
                      "<td width=\"56\" rowspan=\"2\">8.00</td>\n"
                      "<td width=\"58\">Числ.</td>\n"
                      "<td>Физика</td>\n"
                      "<td width=\"67\">лекция</td>\n"
                      "<td width=\"59\">301</td>\n"
                      "</tr>\n"
                      "<tr>\n"
                      "<td width=\"58\">Знам.</td>\n"
                      "<td>Физика</td>\n"
                      "<td width=\"67\">упр</td>\n"
                      "<td width=\"59\">215</td>\n"
                      "</tr>\n")
        << 24 << QByteArrayList();

    // Mode 1 reads week kind 1. The rowspan attribute is expected even when its value is 1.
    QTest::newRow("one lesson, numerator only")
        << "example" << 1 << 1 << "100000"
        << ::document("<tr>\n"
                      "<td width=\"58\" rowspan=\"1\">ПН</td>\n"
                      "<td width=\"62\">8.00</td>\n"
                      "<td>Физика</td>\n"
                      "<td width=\"68\">лекция</td>\n"
                      "<td width=\"76\">301</td>\n"
                      "</tr>\n")
        << 17 << QByteArrayList();

    // The grid holds all days and lessons, so this row shows that the others are left out: each
    // chosen day opens with its own day cell and stops after lesson 1.
    QTest::newRow("one lesson, denominator only, Tuesday and Thursday")
        << "labelled" << 1 << 2 << "010100"
        << ::document("<tr>\n"
                      "<td width=\"58\" rowspan=\"1\">ВТ</td>\n"
                      "<td width=\"62\">t1</td>\n"
                      "<td>s2.2.1</td>\n"
                      "<td width=\"68\">k2.2.1</td>\n"
                      "<td width=\"76\">r2.2.1</td>\n"
                      "</tr>\n"
                      "<tr>\n"
                      "<td width=\"58\" rowspan=\"1\">ЧТ</td>\n"
                      "<td width=\"62\">t1</td>\n"
                      "<td>s2.4.1</td>\n"
                      "<td width=\"68\">k2.4.1</td>\n"
                      "<td width=\"76\">r2.4.1</td>\n"
                      "</tr>\n")
        << 24 << QByteArrayList();

    // These lines need not be adjacent, only in this order. The t9 line occurs on every day, but
    // because it is searched for after the Saturday cell, only Saturday's own can match. Rowspan
    // 18 is nine lessons times two weeks.
    const QByteArrayList allDays{cp("<td width=\"52\" rowspan=\"18\">ПН</td>"),
                                 "<td>s1.1.9</td>",
                                 "<td>s2.1.9</td>",
                                 cp("<td width=\"52\" rowspan=\"18\">ВТ</td>"),
                                 cp("<td width=\"52\" rowspan=\"18\">СР</td>"),
                                 cp("<td width=\"52\" rowspan=\"18\">ЧТ</td>"),
                                 cp("<td width=\"52\" rowspan=\"18\">ПТ</td>"),
                                 cp("<td width=\"52\" rowspan=\"18\">СБ</td>"),
                                 "<td width=\"56\" rowspan=\"2\">t9</td>",
                                 "<td>s2.6.9</td>"};
    // A day has 14 + 8 * 13 = 118 lines, so six days and the frame give 6 * 118 + 10 = 718. The
    // empty expected document turns the exact comparison off and leaves the count and the order to
    // be checked.
    QTest::newRow("six days, nine lessons, both weeks")
        << "labelled" << 9 << 0 << "111111" << QByteArray() << 718 << allDays;

    // Here a day has 7 + 8 * 6 = 55 lines, so 6 * 55 + 10 = 340.
    QTest::newRow("six days, nine lessons, numerator only")
        << "labelled" << 9 << 1 << "111111" << QByteArray() << 340
        << QByteArrayList{cp("<td width=\"58\" rowspan=\"9\">ПН</td>"),
                          "<td>s1.1.1</td>",
                          "<td>s1.1.9</td>",
                          cp("<td width=\"58\" rowspan=\"9\">СБ</td>"),
                          "<td width=\"62\">t9</td>",
                          "<td>s1.6.9</td>"};

    // Wednesday's 118 lines go; the days around it keep their order.
    QTest::newRow("Wednesday unticked")
        << "labelled" << 9 << 0 << "110111" << QByteArray() << 600
        << QByteArrayList{"<td>s1.2.9</td>", "<td>s2.2.9</td>",
                          cp("<td width=\"52\" rowspan=\"18\">ЧТ</td>"), "<td>s1.4.1</td>",
                          cp("<td width=\"52\" rowspan=\"18\">СБ</td>")};

    // Timetable texts come from files the user may have been given; they must stay text.
    QTest::newRow("markup in the texts is escaped")
        << "escaping" << 1 << 1 << "100000"
        << ::document("<tr>\n"
                      "<td width=\"58\" rowspan=\"1\">ПН</td>\n"
                      "<td width=\"62\">&lt;8&gt;</td>\n"
                      "<td>C&lt;B &amp; D</td>\n"
                      "<td width=\"68\">a&gt;b</td>\n"
                      "<td width=\"76\">&amp;amp;</td>\n"
                      "</tr>\n")
        << 17 << QByteArrayList();
}

void TestHtmlDocument::document()
{
    QFETCH(QString, grid);
    QFETCH(int, lessonCount);
    QFETCH(int, weekMode);
    QFETCH(QString, days);
    QFETCH(QByteArray, expected);
    QFETCH(int, lines);
    QFETCH(QByteArrayList, inOrder);

    const QByteArray out
        = kmd::writeHtmlDocument(gridNamed(grid), lessonCount, weekMode, daysFrom(days));

    // A full comparison where the row gives a document; the checks after it run for every row, and
    // are the only ones for the large grids.
    if (!expected.isEmpty())
        QCOMPARE(out, expected);

    QVERIFY(out.endsWith("\r\n"));
    // Splitting at LF leaves the CR on each piece, which the loop below relies on to prove that
    // every line ends in CR LF and holds no other CR.
    QByteArrayList split = out.split('\n');
    split.removeLast(); // after the last line end
    QCOMPARE(split.size(), lines);
    for (const QByteArray &line : split)
        QVERIFY2(line.endsWith('\r') && line.count('\r') == 1, line.constData());
    QVERIFY(out.startsWith(cp(Head).replace("\n", "\r\n")));
    QVERIFY(out.endsWith(QByteArray(Tail).replace("\n", "\r\n")));

    // Start of the part not yet searched. It only moves forward, which turns a series of plain
    // searches into a check of order.
    qsizetype from = 0;
    for (const QByteArray &want : inOrder) {
        // The line end is part of the search, so a match must reach the end of its line; text
        // following the cell on the same line would make it fail.
        const qsizetype at = out.indexOf(want + "\r\n", from);
        QVERIFY2(at >= 0, want.constData());
        // Continues behind the text just found, so two equal entries in the list would need two
        // separate lines in the output.
        from = at + want.size();
    }
}

// Runs the tests without creating an application object. The include below it brings in the moc
// output, needed because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestHtmlDocument)
#include "tst_htmldocument.moc"
