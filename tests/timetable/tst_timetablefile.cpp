/*
 * Checks how a timetable becomes file bytes and comes back, with the form told from the first
 * line. Most tests fill a Timetable, serialize or write it, and compare the bytes, lines or texts
 * that return; others start from handmade bytes or a fixture put in a folder of their own. The
 * current form is a line "v22", 324 lesson texts and 9 start times. The last tests cover failed
 * reads and writes, which must leave the caller's timetable and the old file as they were, and the
 * colours chosen by lesson type.
 */
#include "checks.h"
#include "filefaults.h"
#include "platform/safefile.h"
#include "platform/systemerror.h"
#include "testfolder.h"
#include "timetable/cp1251.h"
#include "timetable/timetablefile.h"

#include <QFile>
#include <QtTest>
#include <cerrno>

using namespace kmd;
using kmdtest::fileErrorOf;
using platform::fileErrorText;
using platform::writeFileAtomically;

namespace {

// Asks for the strictest reading because only the returned form matters here; whatever lands in
// the timetable is dropped.
FileForm formOf(const QString &path)
{
    Timetable ignored;
    return readTimetableFile(path, Reading::CurrentFormOnly, ignored);
}

// Gives the bytes a file would hold for a Russian text, one byte per letter in Windows-1251, so
// "лаба" becomes 4 bytes. The text must end in a null, as a literal does, since no length is
// passed.
QByteArray cp(const char16_t *text)
{
    return cp1251::encodeLossy(QString::fromUtf16(text));
}

// The dashes make a known starting state: a text that a reader or writer wrongly touches or skips
// shows up against them, which empty texts would not reveal.
Timetable untouched()
{
    Timetable t;
    for (TPara &p : t.grid.cells())
        p.pred = p.tip = p.aud = "-";
    t.times.fill("---");
    return t;
}

// Splitting "v22\r\n-\r\n" at LF gives "v22\r", "-\r" and an empty rest; the rest is dropped and
// the CRs are cut off. One line without its CR makes the whole result empty, so callers check the
// count before they index into it.
QByteArrayList crlfLines(const QByteArray &bytes)
{
    QByteArrayList lines = bytes.split('\n');
    lines.removeLast(); // after the final line end
    for (QByteArray &line : lines) {
        if (!line.endsWith('\r'))
            return {};
        line.chop(1);
    }
    return lines;
}

// Compares texts and times but not colours, which the file does not carry. A failing QCOMPARE
// returns from this helper only, so the calling test runs on unless it looks for the failure
// itself.
void compareTimetables(const Timetable &a, const Timetable &b)
{
    for (int i = 0; i < GridCells; ++i) {
        QCOMPARE(a.grid.cells()[i].pred, b.grid.cells()[i].pred);
        QCOMPARE(a.grid.cells()[i].tip, b.grid.cells()[i].tip);
        QCOMPARE(a.grid.cells()[i].aud, b.grid.cells()[i].aud);
    }
    QCOMPARE(a.times, b.times);
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the test of the same name. A new test must be declared here to be run.
class TestTimetableFile : public QObject
{
    Q_OBJECT
private slots:
    void formatTest_data();
    void formatTest();
    void untouchedTimetable();
    void linePositions();
    void roundTripEveryByte();
    void bareLineEndsReadAlike();
    void shortAndLongFiles();
    void legacyReadAsCurrent();
    void eachReadingTakesItsPart();
    void readFailures_data();
    void readFailures();
    void writeFailures();
    void writeFailureKeepsOldFile_data();
    void writeFailureKeepsOldFile();
    void colourOf_data();
    void colourOf();
    void classifyEveryLesson();
};

// The form is current only when the first line is exactly the bytes "v22", with or without a line
// end after it. Each row that expects false differs from that by a small change a lenient reader
// might accept.
void TestTimetableFile::formatTest_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("current");

    QTest::newRow("v22 CR LF") << QByteArray("v22\r\n-\r\n") << true;
    QTest::newRow("v22 bare LF") << QByteArray("v22\n-\n") << true;
    QTest::newRow("v22 alone") << QByteArray("v22") << true;
    QTest::newRow("capitals") << QByteArray("V22\r\n") << false;
    QTest::newRow("trailing blank") << QByteArray("v22 \r\n") << false;
    QTest::newRow("leading blank") << QByteArray(" v22\r\n") << false;
    // The last escape ends at "v" because that is no hexadecimal digit; a marker starting with a
    // to f would be swallowed into it.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFv22\r\n") << false;
    QTest::newRow("empty first line") << QByteArray("\r\nv22\r\n") << false;
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("legacy subject") << cp(u"Математика\r\n") << false;
}

void TestTimetableFile::formatTest()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, current);
    kmdtest::TestFolder folder;
    folder.write("t.kmd", bytes);
    QCOMPARE(formOf(folder.filePath("t.kmd")) == FileForm::Current, current);
    QCOMPARE(folder.read("t.kmd"), bytes); // the reader left it alone
}

void TestTimetableFile::untouchedTimetable()
{
    const QByteArray bytes = serializeTimetable(untouched());
    // The sum is 5 bytes for "v22" with its line end, 324 times 3 for the dashes and 9 times 5 for
    // the times: 5 + 972 + 45 = 1022.
    QCOMPARE(bytes.size(), 1022);
    const QByteArrayList lines = crlfLines(bytes);
    QCOMPARE(lines.size(), 334);
    QCOMPARE(lines.first(), QByteArray("v22"));
    // Index 0 is the form line, so the 108 lessons with three texts each fill 1 to 324 and the
    // nine times fill 325 to 333.
    for (int i = 1; i <= 324; ++i)
        QCOMPARE(lines[i], QByteArray("-"));
    for (int i = 325; i < 334; ++i)
        QCOMPARE(lines[i], QByteArray("---"));
}

void TestTimetableFile::linePositions()
{
    Timetable t;
    t.grid.at(1, 1, 1) = {"s111", "t111", "a111"};
    t.grid.at(1, 1, 2).pred = "s112";
    t.grid.at(2, 1, 1).pred = "s211";
    t.grid.at(2, 6, 9) = {"s269", "t269", "a269"};
    t.times[0] = "8:00";
    t.times[8] = "20:00";
    const QByteArrayList lines = crlfLines(serializeTimetable(t));
    // Only a few texts were set, so the full count also shows that an empty text still takes up a
    // line.
    QCOMPARE(lines.size(), 334);
    const auto line
        = [&lines](int number) { return lines[number - 1]; }; // 1-based as the format counts
    QCOMPARE(line(2), QByteArray("s111"));
    QCOMPARE(line(3), QByteArray("t111"));
    QCOMPARE(line(4), QByteArray("a111"));
    QCOMPARE(line(5), QByteArray("s112"));
    QCOMPARE(line(164), QByteArray("s211"));
    QCOMPARE(line(323), QByteArray("s269"));
    QCOMPARE(line(325), QByteArray("a269"));
    QCOMPARE(line(326), QByteArray("8:00"));
    QCOMPARE(line(334), QByteArray("20:00"));
}

void TestTimetableFile::roundTripEveryByte()
{
    // Every byte a text can hold (all but the line end bytes and Ctrl-Z), spread over all 333
    // texts.
    QByteArray alphabet;
    // Leaves 253 byte values. A CR or LF inside a text would be taken for the end of its line and
    // shift all that follows.
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n' && b != 0x1A)
            alphabet += char(b);
    }
    Timetable t;
    int n = 0;
    // Each call takes the next number k and starts the alphabet at another byte. For k = 0 the
    // text is the whole alphabet and "0"; for k = 260 it starts at offset 7, adds the first byte
    // of the alphabet and ends in "260".
    const auto text = [&] {
        const int k = n++;
        return alphabet.mid(k % alphabet.size()) + alphabet.left(k % 7) + QByteArray::number(k);
    };
    for (TPara &p : t.grid.cells()) {
        p.pred = text();
        p.tip = text();
        p.aud = text();
    }
    for (QByteArray &time : t.times)
        time = text();
    t.grid.at(1, 2, 3).tip.clear(); // an empty text keeps its line

    kmdtest::TestFolder folder;
    const QString path = folder.filePath("all.kmd");
    const QByteArray bytes = serializeTimetable(t);
    writeTimetableFile(path, t);
    QCOMPARE(folder.read("all.kmd"), bytes);
    // Taken before the read, so that a reader that rewrote the file with the same bytes would
    // still be noticed by its time.
    const QDateTime written = QFileInfo(path).lastModified();

    const Timetable back = readTimetable(path);
    KMD_CHECK(compareTimetables(back, t));
    QCOMPARE(folder.read("all.kmd"), bytes); // reading left the file as it was
    QCOMPARE(QFileInfo(path).lastModified(), written);
    QCOMPARE(serializeTimetable(back), bytes);
}

void TestTimetableFile::bareLineEndsReadAlike()
{
    kmdtest::TestFolder folder;
    const QByteArray lf = kmdtest::fixture("timetable/bare-lf.kmd");
    QByteArray crlf = lf;
    // Works only while the fixture has no CR of its own, since an existing CR LF would become CR
    // CR LF.
    crlf.replace("\n", "\r\n");
    folder.write("lf.kmd", lf);
    folder.write("crlf.kmd", crlf);

    const Timetable fromLf = readTimetable(folder.filePath("lf.kmd"));
    KMD_CHECK(compareTimetables(fromLf, readTimetable(folder.filePath("crlf.kmd"))));
    QCOMPARE(fromLf.grid.at(1, 1, 1).pred, cp(u"Математика"));
    QCOMPARE(fromLf.grid.at(1, 1, 1).tip, TypeLecture);
    QCOMPARE(fromLf.grid.at(2, 6, 9).aud, cp(u"ауд. 5"));
    QCOMPARE(fromLf.times[8], QByteArray("21:50"));
    // Reading bare LF and serializing gives CR LF, so the fixture must hold the complete form:
    // "v22" first and all 334 lines, each ended.
    QCOMPARE(serializeTimetable(fromLf), crlf);
}

void TestTimetableFile::shortAndLongFiles()
{
    kmdtest::TestFolder folder;

    folder.write("empty.kmd", {});
    Timetable fromEmpty = readTimetable(folder.filePath("empty.kmd"));
    for (const TPara &p : fromEmpty.grid.cells())
        QVERIFY(p.pred.isEmpty() && p.tip.isEmpty() && p.aud.isEmpty());
    QCOMPARE(fromEmpty.times, StartTimes{});

    // The last text has no line end and must still be read; the texts after it stay empty.
    folder.write("short.kmd", "v22\r\nmath\r\n" + TypeLecture);
    const Timetable fromShort = readTimetable(folder.filePath("short.kmd"));
    QCOMPARE(fromShort.grid.at(1, 1, 1).pred, QByteArray("math"));
    QCOMPARE(fromShort.grid.at(1, 1, 1).tip, TypeLecture);
    QVERIFY(fromShort.grid.at(1, 1, 1).aud.isEmpty());
    QVERIFY(fromShort.times[8].isEmpty());

    // Any first line is skipped, and lines past the 334th are ignored.
    Timetable t = untouched();
    t.times[8] = "last";
    QByteArray bytes = serializeTimetable(t);
    // Replaces just the three bytes "v22", so the line end stays and the first line becomes
    // "whatever". This reading does not depend on the form being recognised.
    bytes.replace(0, 3, "whatever");
    folder.write("long.kmd", bytes + "extra\r\nlines\r\n");
    const Timetable fromLong = readTimetable(folder.filePath("long.kmd"));
    KMD_CHECK(compareTimetables(fromLong, t));
}

// The legacy file has no form line: 72 lessons of three texts and 6 times make 222 lines. Read as
// the current form, its first text "p0" is lost as the skipped line.
void TestTimetableFile::legacyReadAsCurrent()
{
    // Legacy lessons j = 0..71 hold "p<j>", "t<j>", "a<j>", then times "T1".."T6".
    kmdtest::TestFolder folder;
    folder.write("legacy.kmd", kmdtest::fixture("timetable/legacy.kmd"));
    const QString path = folder.filePath("legacy.kmd");
    QCOMPARE(formOf(path), FileForm::Other);

    const Timetable t = readTimetable(path);
    // Each text lands one field before its place.
    QCOMPARE(t.grid.at(1, 1, 1).pred, QByteArray("t0"));
    // Tuesday lesson 1 begins at text 9 * 3 = 27 of the current form, which is legacy text 28
    // because of the skipped line: lesson 9, second text.
    QCOMPARE(t.grid.at(1, 1, 1).tip, QByteArray("a0"));
    QCOMPARE(t.grid.at(1, 1, 1).aud, QByteArray("p1"));
    // Nine-lesson days over six-lesson ones drift: numerator Tuesday lesson 1 gets legacy lesson 9.
    QCOMPARE(t.grid.at(1, 2, 1).pred, QByteArray("t9"));
    // The 221 lines left fill texts up to the type of denominator Wednesday lesson 2.
    QCOMPARE(t.grid.at(2, 3, 2).pred, QByteArray("T5"));
    // The last of the 221 texts has index 220 = 3 * 73 + 1, the type of lesson 73 counted from 0.
    // That is 54 + 18 + 1: second week kind, third day, second lesson.
    QCOMPARE(t.grid.at(2, 3, 2).tip, QByteArray("T6"));
    QVERIFY(t.grid.at(2, 3, 2).aud.isEmpty());
    QVERIFY(t.grid.at(2, 6, 9).pred.isEmpty());
    QCOMPARE(t.times, StartTimes{});
}

void TestTimetableFile::eachReadingTakesItsPart()
{
    // Legacy lessons j = 0..71 hold "p<j>", "t<j>", "a<j>", then times "T1".."T6".
    kmdtest::TestFolder folder;
    folder.write("legacy.kmd", kmdtest::fixture("timetable/legacy.kmd"));
    const QString legacy = folder.filePath("legacy.kmd");
    Timetable current = untouched();
    current.grid.at(2, 6, 9).aud = "last";
    folder.write("current.kmd", serializeTimetable(current));

    // Starts from dashes rather than empty texts, so that what the legacy form does not supply can
    // be seen to survive.
    Timetable t = untouched();
    QCOMPARE(readTimetableFile(legacy, Reading::AsItsForm, t), FileForm::Other);
    QCOMPARE(t.grid.at(1, 1, 1).pred, QByteArray("p0")); // the first line is data
    QCOMPARE(t.grid.at(1, 1, 6).aud, QByteArray("a5"));
    QCOMPARE(t.grid.at(1, 2, 1).pred, QByteArray("p6"));
    // Legacy days have six lessons, so this one is number 36 + 5 * 6 + 5 = 71, the last.
    QCOMPARE(t.grid.at(2, 6, 6).aud, QByteArray("a71"));
    QCOMPARE(t.times[5], QByteArray("T6"));
    // Lessons 7 to 9 and their times keep what they held.
    QCOMPARE(t.grid.at(1, 1, 7).pred, QByteArray("-"));
    QCOMPARE(t.grid.at(2, 6, 9).aud, QByteArray("-"));
    QCOMPARE(t.times[8], QByteArray("---"));

    t = untouched();
    // A file of another form is reported through the return value, and the timetable passed in is
    // left alone.
    QCOMPARE(readTimetableFile(legacy, Reading::CurrentFormOnly, t), FileForm::Other);
    compareTimetables(t, untouched());

    // For a file in the current form the three readings must agree, in the result as well as in
    // the form returned.
    for (Reading reading : {Reading::AsCurrentForm, Reading::AsItsForm, Reading::CurrentFormOnly}) {
        Timetable read;
        QCOMPARE(readTimetableFile(folder.filePath("current.kmd"), reading, read),
                 FileForm::Current);
        compareTimetables(read, current);
    }
}

void TestTimetableFile::readFailures_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("why");
    // The first column tells the test what to place at the path; left empty, it places nothing. Qt
    // Test stores these plain literals as QString, matching the column type.
    QTest::newRow("missing") << "" << platform::systemErrorText(ENOENT);
    QTest::newRow("folder") << "folder" << platform::systemErrorText(EISDIR);
    // A plain open of a FIFO for reading waits until a writer comes, so a reader that tried it
    // would hang the test instead of failing.
    QTest::newRow("FIFO, no writer") << "fifo"
                                     << "это канал (FIFO), а не файл";
    QTest::newRow("link to a device that never ends") << "zero"
                                                      << "это устройство, а не файл";
    // The 64 MiB subject of the file benchmark stays well within.
    QTest::newRow("larger than any timetable") << "large"
                                               << "файл слишком велик: больше 128 МиБ";
}

void TestTimetableFile::readFailures()
{
#ifdef Q_OS_LINUX
    QFETCH(QString, setup);
    QFETCH(QString, why);
    kmdtest::TestFolder folder;
    const QString path = folder.filePath("t.kmd");
    if (setup == "folder")
        QVERIFY(QDir(folder.path()).mkdir("t.kmd"));
    else if (setup == "fifo" && !kmdtest::make(kmdtest::Thing::Fifo, path))
        QSKIP("no FIFO here");
    else if (setup == "zero")
        QVERIFY(QFile::link("/dev/zero", path));
    else if (setup == "large") {
        QFile large(path);
        // Growing the file by resize sets its length, one byte past the limit, without the test
        // having to write that much data.
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(MaxTimetableFileSize + 1));
    }
    const QString expected = fileErrorText(path, why);
    for (Reading reading : {Reading::AsCurrentForm, Reading::AsItsForm, Reading::CurrentFormOnly}) {
        Timetable t = untouched();
        // The timetable is made afresh for each reading, so one reading cannot hide what another
        // left behind.
        QCOMPARE(fileErrorOf([&] { readTimetableFile(path, reading, t); }), expected);
        compareTimetables(t, untouched()); // nothing was read
    }
    // The missing file must still be missing after three attempts. For the link this follows it to
    // the device, which exists.
    QCOMPARE(QFileInfo::exists(path), !setup.isEmpty()); // a reader makes nothing
#else
    QSKIP("needs FIFOs and devices");
#endif
}

// Covers a target in a folder that does not exist and a target that is itself a folder. Only the
// presence of an error is checked, not its wording.
void TestTimetableFile::writeFailures()
{
    kmdtest::TestFolder folder;
    const QByteArray bytes = serializeTimetable(untouched());
    QVERIFY(!fileErrorOf([&] {
                 writeFileAtomically(folder.filePath("no/such/t.kmd"), bytes);
             }).isEmpty());
    QVERIFY(!fileErrorOf([&] { writeFileAtomically(folder.path(), bytes); }).isEmpty());
}

void TestTimetableFile::writeFailureKeepsOldFile_data()
{
    QTest::addColumn<int>("subjectSize");
    QTest::addColumn<int>("sizeLimit");
    // The one-letter subject replaces a dash, so the file is still 1022 bytes, over the limit of
    // 512. Being buffered, the failure can show up as late as the flush.
    QTest::newRow("small file") << 1 << 512;           // stays within Qt's write buffer
    // The subject alone is 1048576 bytes, sixteen times the limit, so the failure comes in the
    // middle of the data.
    QTest::newRow("large file") << (1 << 20) << 65536; // written straight through
}

void TestTimetableFile::writeFailureKeepsOldFile()
{
#ifdef Q_OS_LINUX
    QFETCH(int, subjectSize);
    QFETCH(int, sizeLimit);
    kmdtest::TestFolder folder;
    const QString path = folder.filePath("t.kmd");
    const QByteArray old = "v22\r\nold\r\n";
    folder.write("t.kmd", old);

    Timetable t = untouched();
    t.grid.at(1, 1, 1).pred = QByteArray(subjectSize, 'x');

    const QString error
        = kmdtest::fileErrorUnderSizeLimit(sizeLimit, [&] { writeTimetableFile(path, t); });

    // The error must name the path the caller gave and carry the system's own reason, here EFBIG
    // for passing the size limit.
    QCOMPARE(error, fileErrorText(path, platform::systemErrorText(EFBIG)));
    QCOMPARE(folder.read("t.kmd"), old);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"t.kmd"}); // no leftovers
#else
    QSKIP("needs a file size limit");
#endif
}

void TestTimetableFile::colourOf_data()
{
    QTest::addColumn<QByteArray>("tip");
    QTest::addColumn<Colour>("colour");
    // Four different values, so a lesson given the wrong colour cannot pass. The test builds the
    // same set again, and the two must stay equal.
    const LessonColours c{1, 2, 3, 4};

    QTest::newRow("lecture") << cp(u"лекция") << c.lek;
    QTest::newRow("lab") << cp(u"лаба") << c.lab;
    QTest::newRow("exercise") << cp(u"упр") << c.upr;
    QTest::newRow("none") << QByteArray("-") << c.ost;
    QTest::newRow("empty") << QByteArray() << c.ost;
    QTest::newRow("lecture capitalised") << cp(u"Лекция") << c.ost;
    QTest::newRow("lecture with blank") << cp(u"лекция ") << c.ost;
    QTest::newRow("lecture shortened") << cp(u"лек") << c.ost;
    QTest::newRow("lab capitalised") << cp(u"Лаба") << c.ost;
    QTest::newRow("longer word from lab") << cp(u"лабораторная") << c.ost;
    // The same word takes 8 bytes in UTF-8 and 4 in Windows-1251. The match is made on bytes, so
    // it falls to the colour for other lessons.
    QTest::newRow("lab in UTF-8") << QStringLiteral("лаба").toUtf8() << c.ost;
}

void TestTimetableFile::colourOf()
{
    QFETCH(QByteArray, tip);
    QFETCH(Colour, colour);
    // The namespace is needed because inside this class the bare name finds the test slot first.
    QCOMPARE(kmd::colourOf(tip, LessonColours{1, 2, 3, 4}), colour);
}

void TestTimetableFile::classifyEveryLesson()
{
    Timetable t = untouched();
    for (int w = 1; w <= WeekKinds; ++w) {
        for (int d = 1; d <= Days; ++d) {
            t.grid.at(w, d, 9).tip = TypeLecture; // rows the day view may hide
            t.grid.at(w, d, 1).tip = TypeLab;
        }
    }
    // One lesson of the third type in the last day, so that a pass over the grid that stops early
    // is noticed.
    t.grid.at(2, 6, 5).tip = TypeExercise;
    // Stands for a stale colour that is none of the four expected, so a lesson that the classifier
    // skips fails the comparison below.
    for (TPara &p : t.grid.cells())
        p.color = 0xDEAD;

    const LessonColours colours{0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFFFF};
    classifyColours(t.grid, colours);
    for (int w = 1; w <= WeekKinds; ++w) {
        for (int d = 1; d <= Days; ++d) {
            for (int l = 1; l <= Lessons; ++l) {
                // Of the 108 lessons, 12 expect the lecture colour, 12 the lab colour, one the
                // exercise colour, and the 83 still holding a dash the remaining one.
                const Colour expected = l == 9     ? colours.lek
                    : l == 1                       ? colours.lab
                    : (w == 2 && d == 6 && l == 5) ? colours.upr
                                                   : colours.ost;
                QCOMPARE(t.grid.at(w, d, l).color, expected);
            }
        }
    }
}

// These tests need files and bytes but no windows, so a core application is enough and no display
// is required.
QTEST_GUILESS_MAIN(TestTimetableFile)
#include "tst_timetablefile.moc"
