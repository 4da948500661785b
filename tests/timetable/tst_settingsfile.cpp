/*
 * Checks how settings are read from and written to an ini file: what counts as a number, flag or
 * text, which line an entry is found on, and that a write alters nothing but its own entry. The
 * table-driven tests put raw bytes into a fresh temporary folder, make one SettingsFile call and
 * compare the value or the whole file. The failure tests expect an error text and the old content
 * still in place. The last ones follow a link, decide which folder the settings belong in, and let
 * two processes write to one file at once.
 */
#include "filefaults.h"
#include "platform/isolated.h"
#include "testfolder.h"
#include "timetable/programfiles.h"
#include "timetable/settingsfile.h"

#include <QCoreApplication>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using kmd::SettingsFile;
using kmdtest::fileErrorOf;

namespace {

const QString IniName = QStringLiteral("kmd1.ini");

// A key of the table read with another default, to tell a value read from the default given.
kmd::SettingKey withDefault(const kmd::SettingKey &key, qint32 defaultNumber)
{
    // A copy, so the shared entry of the table keeps its own default for the other tests.
    kmd::SettingKey other = key;
    other.defaultNumber = defaultNumber;
    return other;
}

// The key of the table written under `name`.
const kmd::SettingKey &keyWrittenAs(const QString &name)
{
    // The comparison minds letter case, so the rows of write_data() must spell a key exactly as it
    // is written to the file, "lekcolor" for instance.
    for (const kmd::SettingKey *key : kmd::settings::AllKeys) {
        if (name == QLatin1String(key->writtenName))
            return *key;
    }
    // A misspelt key in a row ends the whole run here. There is no key that could be returned in
    // its place.
    qFatal("no key written as %s", qPrintable(name));
}

} // namespace

// Qt Test calls a slot ending in _data first, then its namesake once for each row. Every test that
// needs a file makes its own TestFolder, so no test depends on what another one left behind.
class TestSettingsFile : public QObject
{
    Q_OBJECT
private slots:
    void defaultPath();
    void readNumber_data();
    void readNumber();
    void readFlag_data();
    void readFlag();
    void lookup_data();
    void lookup();
    void readTextLimits();
    void missingFileGivesDefaults();
    void write_data();
    void write();
    void writtenValuesReadBack();
    void writeFailures();
    void writeFailureKeepsOldFile();
    void unchangedWriteKeepsTheFile();
    void everyKeyReadsBackWhatItsCommandWrote();
    void cutName();
    void notASettingsFile_data();
    void notASettingsFile();
    void linkedSettingsFile();
    void place_data();
    void place();
    void twoWritersKeepEachOthersKeys();
};

void TestSettingsFile::defaultPath()
{
    QCOMPARE(SettingsFile::defaultPath(), QCoreApplication::applicationDirPath() + "/kmd1.ini");
}

void TestSettingsFile::readNumber_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("defaultValue");
    QTest::addColumn<int>("expected");

    QTest::newRow("decimal") << QByteArray("255") << 0 << 255;
    QTest::newRow("dollar hex") << QByteArray("$FF") << 0 << 255;
    QTest::newRow("dollar hex lower") << QByteArray("$ff") << 0 << 255;
    QTest::newRow("0x hex") << QByteArray("0xFF") << 0 << 255;
    QTest::newRow("0X hex") << QByteArray("0XfF") << 0 << 255;
    // Hexadecimal gives the bits of a signed 32-bit number: with all 32 set the value is -1, not
    // 4294967295.
    QTest::newRow("hex bit pattern") << QByteArray("$FFFFFFFF") << 0 << -1;
    QTest::newRow("hex high bit") << QByteArray("0x80000000") << 0 << int(0x80000000u);
    // Eleven digits, but the value still fits: the size of the value counts, not the number of
    // digits.
    QTest::newRow("hex leading zeros") << QByteArray("$000000000FF") << 0 << 255;
    // 0x100000000 needs 33 bits. It gives the default 7 and is not cut down to its low 32 bits,
    // which would be 0.
    QTest::newRow("hex over 32 bits") << QByteArray("$100000000") << 7 << 7;
    QTest::newRow("negative") << QByteArray("-12") << 0 << -12;
    QTest::newRow("plus sign") << QByteArray("+5") << 0 << 5;
    QTest::newRow("blanks around") << QByteArray(" \t42 ") << 0 << 42;
    QTest::newRow("largest") << QByteArray("2147483647") << 0 << 2147483647;
    QTest::newRow("smallest") << QByteArray("-2147483648") << 0 << int(-2147483648LL);
    // One past the largest qint32. Decimal text does not wrap into the negative numbers as
    // hexadecimal does, so the default is returned.
    QTest::newRow("too large") << QByteArray("2147483648") << 7 << 7;
    QTest::newRow("too small") << QByteArray("-2147483649") << 7 << 7;
    QTest::newRow("many digits") << QByteArray("99999999999999999999999") << 7 << 7;
    QTest::newRow("word") << QByteArray("red") << 0 << 0;
    QTest::newRow("word, other default") << QByteArray("red") << 9 << 9;
    QTest::newRow("empty") << QByteArray("") << 9 << 9;
    // A number must fill the whole value. The leading 12 is not taken on its own.
    QTest::newRow("trailing letters") << QByteArray("12abc") << 9 << 9;
    QTest::newRow("inner blank") << QByteArray("1 2") << 9 << 9;
    QTest::newRow("sign only") << QByteArray("-") << 9 << 9;
    QTest::newRow("prefix only") << QByteArray("0x") << 9 << 9;
    QTest::newRow("dollar only") << QByteArray("$") << 9 << 9;
    QTest::newRow("hex digits without prefix") << QByteArray("FF") << 9 << 9;
    // A stored 0 is a value like any other and must not be taken for a missing one, hence the
    // default of 9.
    QTest::newRow("par 0") << QByteArray("0") << 9 << 0;
    QTest::newRow("par 12") << QByteArray("12") << 9 << 12;
    QTest::newRow("decimal point") << QByteArray("9.0") << 9 << 9;
}

void TestSettingsFile::readNumber()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, defaultValue);
    QFETCH(int, expected);
    kmdtest::TestFolder folder;
    // Written in one letter case, read in another, as the program does with its colour keys.
    folder.write(IniName, "[options]\r\nlekcolor=" + stored + "\r\n");
    const SettingsFile settings(folder.filePath(IniName));
    // The default differs from the expected number in every row that holds a readable one, so a
    // value that was not read shows up as the default.
    QCOMPARE(settings.readNumber(withDefault(kmd::settings::LectureColour, defaultValue)),
             expected);
}

void TestSettingsFile::readFlag_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");
    // Any number but 0 means true, so 2 and -1 count as set just as 1 does.
    QTest::newRow("2") << QByteArray("[options]\nfirstweek=2\n") << true << true;
    QTest::newRow("1") << QByteArray("[options]\nfirstweek=1\n") << false << true;
    QTest::newRow("0") << QByteArray("[options]\nfirstweek=0\n") << true << false;
    QTest::newRow("-1") << QByteArray("[options]\nfirstweek=-1\n") << false << true;
    // Text that is no number decides nothing: "yes" gives whichever default was passed, true in
    // this row and false in the next.
    QTest::newRow("word, default true") << QByteArray("[options]\nfirstweek=yes\n") << true << true;
    QTest::newRow("word, default false")
        << QByteArray("[options]\nfirstweek=yes\n") << false << false;
    QTest::newRow("missing key") << QByteArray("[options]\npar=9\n") << true << true;
}

void TestSettingsFile::readFlag()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    kmdtest::TestFolder folder;
    folder.write(IniName, file);
    // A flag has no default of its own type. It is kept as the key's default number, 1 or 0.
    QCOMPARE(SettingsFile(folder.filePath(IniName))
                 .readFlag(withDefault(kmd::settings::FirstWeek, defaultValue ? 1 : 0)),
             expected);
}

void TestSettingsFile::lookup_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected"); // of "Fname" in "options", default "kmd.kmd"

    QTest::newRow("written in lower case")
        << QByteArray("[options]\r\nfname=/a/b.kmd\r\n") << "/a/b.kmd";
    QTest::newRow("section in capitals") << QByteArray("[OPTIONS]\r\nFNAME=x.kmd\r\n") << "x.kmd";
    QTest::newRow("blanks around key and value")
        << QByteArray("  [options]  \n  fname  =  my file.kmd \t\n") << "my file.kmd";
    // An entry with nothing after the "=" gives an empty text. The default is only for an entry
    // that is not there.
    QTest::newRow("empty value is a value") << QByteArray("[options]\nfname=\n") << "";
    // Only the first "=" divides key from value, so "a=b" comes back whole.
    QTest::newRow("value holds =") << QByteArray("[options]\nfname=a=b\n") << "a=b";
    QTest::newRow("other section only") << QByteArray("[other]\nfname=x\n") << "kmd.kmd";
    // A line above the first section header belongs to no section, even if its key matches.
    QTest::newRow("before any section") << QByteArray("fname=x\n[options]\npar=9\n") << "kmd.kmd";
    QTest::newRow("after its section ended")
        << QByteArray("[options]\npar=9\n[other]\nfname=x\n") << "kmd.kmd";
    QTest::newRow("first of twice") << QByteArray("[options]\nfname=one\nFname=two\n") << "one";
    // The search ends with the first matching section. It does not go on to the second one,
    // although the first lacks the key, so the default is returned.
    QTest::newRow("section twice: only the first counts")
        << QByteArray("[options]\npar=9\n[other]\n[Options]\nfname=second\n") << "kmd.kmd";
    QTest::newRow("section twice: key in the first")
        << QByteArray("[options]\nfname=first\n[options]\nfname=second\n") << "first";
    QTest::newRow("text after the section line")
        << QByteArray("[options] ; main\nfname=x.kmd\n") << "x.kmd";
    // Blanks inside the brackets are dropped before the names are compared.
    QTest::newRow("blanks inside the brackets")
        << QByteArray("[ options ]\nfname=x.kmd\n") << "x.kmd";
    // With or without a blank after it, a semicolon at the start hides the whole line from the
    // search.
    QTest::newRow("commented entry is no entry")
        << QByteArray("[options]\n;fname=old.kmd\n; fname=x\n") << "kmd.kmd";
    QTest::newRow("comment before the entry")
        << QByteArray("[options]\n; fname=old.kmd\nfname=new.kmd\n") << "new.kmd";
    QTest::newRow("line without =") << QByteArray("[options]\nfname\n") << "kmd.kmd";
    QTest::newRow("similar key") << QByteArray("[options]\nfname2=x\n") << "kmd.kmd";
    // The last line counts even when the file stops without a line end.
    QTest::newRow("no final line end") << QByteArray("[options]\r\nfname=last") << "last";
    QTest::newRow("UTF-8 text") << QStringLiteral("[options]\nfname=/дом/kmd.kmd\n").toUtf8()
                                << QStringLiteral("/дом/kmd.kmd");
    // Written on Windows, in its code page: not UTF-8, so read as Windows-1251.
    QTest::newRow("Windows-1251 text")
        << QByteArray("[options]\r\nfname=C:\\\xD0\xE0\xF1\xEF\xE8\xF1\xE0\xED\xE8\xE5.kmd\r\n")
        << QStringLiteral("C:\\Расписание.kmd");
    // The three bytes of the mark stand before the bracket. They must be skipped, or the first
    // line would not be recognised as a section header.
    QTest::newRow("byte-order mark before the section")
        << QByteArray("\xEF\xBB\xBF[options]\r\nfname=x.kmd\r\n") << "x.kmd";
}

void TestSettingsFile::lookup()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    kmdtest::TestFolder folder;
    folder.write(IniName, file);
    QCOMPARE(SettingsFile(folder.filePath(IniName)).readText(kmd::settings::FileName).text,
             expected);
}

void TestSettingsFile::readTextLimits()
{
    kmdtest::TestFolder folder;
    const QByteArray longText(3000, 'a');
    folder.write(IniName, "[options]\nfname=" + longText + "\n");
    const SettingsFile settings(folder.filePath(IniName));
    // Of the 3000 characters stored the first 2047 are returned. cutName() checks the exact border
    // and the mark that tells of the cut.
    QCOMPARE(settings.readText(kmd::settings::FileName).text, QString(2047, 'a'));
}

void TestSettingsFile::missingFileGivesDefaults()
{
    kmdtest::TestFolder folder;
    const SettingsFile settings(folder.filePath(IniName));
    QCOMPARE(settings.readText(kmd::settings::FileName).text, QStringLiteral("kmd.kmd"));
    QCOMPARE(settings.readNumber(kmd::settings::LessonsPerDay), 9);
    QCOMPARE(settings.readFlag(kmd::settings::FirstWeek), true);
    // Checked after three reads through the same object, each of which had to fall back on the
    // default.
    QVERIFY(!folder.exists(IniName)); // reading creates nothing

    // A folder where the file should be is unreadable, which also reads as the defaults.
    QVERIFY(QDir(folder.path()).mkdir(IniName));
    QCOMPARE(settings.readNumber(kmd::settings::LessonsPerDay), 9);
}

void TestSettingsFile::write_data()
{
    QTest::addColumn<QByteArray>("before"); // "-" for no file
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("creates the file") << QByteArray("-") << "par"
                                      << "9" << QByteArray("[options]\r\npar=9\r\n");
    // The line is kept up to and including its "=", and so is its line end: "Par = 3" with LF
    // becomes "Par =9" with LF. The blank after the "=" goes with the old value. Mixed line ends,
    // the comment and the unfinished last line stay as they were.
    QTest::newRow("replaces in place, keeps the rest")
        << QByteArray("; mine\n[Other]\nx = 1\n\n[Options]\r\nPar = 3\nlekcolor=255\r\n[tail]\ny=2")
        << "par"
        << "9"
        << QByteArray("; mine\n[Other]\nx = 1\n\n[Options]\r\nPar =9\nlekcolor=255\r\n[tail]\ny=2");
    // The new entry goes right after par=9, before the blank line that sets the sections apart. An
    // added line ends in CR LF even where the lines around it end in LF.
    QTest::newRow("adds at the end of its section")
        << QByteArray("[options]\npar=9\n\n[other]\nfname=keep\n") << "fname"
        << "/home/u/a.kmd"
        << QByteArray("[options]\npar=9\nfname=/home/u/a.kmd\r\n\n[other]\nfname=keep\n");
    // The unfinished line must first get its own CR LF, or the new entry would run on as part of
    // the value of par.
    QTest::newRow("adds to a last line without line end")
        << QByteArray("[options]\npar=9") << "firstweek"
        << "0" << QByteArray("[options]\npar=9\r\nfirstweek=0\r\n");
    // A lone CR does not end a line. The line is completed with CR LF behind it, which makes CR CR
    // LF.
    QTest::newRow("adds after a last line ending in a lone CR")
        << QByteArray("[options]\npar=9\r") << "firstweek"
        << "0" << QByteArray("[options]\npar=9\r\r\nfirstweek=0\r\n");
    // A section that is missing is added at the end, after the last line has been completed.
    QTest::newRow("adds the section")
        << QByteArray("[other]\r\nx=1") << "lekcolor"
        << "255" << QByteArray("[other]\r\nx=1\r\n[options]\r\nlekcolor=255\r\n");
    QTest::newRow("empty value") << QByteArray("[options]\nfname=a\n") << "fname"
                                 << "" << QByteArray("[options]\nfname=\n");
    // Writing picks the same entry as reading does, the first one. Were the second one changed,
    // the new value would never be read back.
    QTest::newRow("replaces the first of twice, leaves the second")
        << QByteArray("[options]\nfname=one\nFNAME=two\n") << "fname"
        << "new" << QByteArray("[options]\nfname=new\nFNAME=two\n");
    // The entry must go into the first section, as reading looks no further than that one.
    QTest::newRow("adds to the first of two sections")
        << QByteArray("[options]\npar=9\n[options]\nfname=second\n") << "fname"
        << "first" << QByteArray("[options]\npar=9\nfname=first\r\n[options]\nfname=second\n");
    // The comment at the end counts as content of the section, so the new entry comes after it and
    // not directly after par=9.
    QTest::newRow("comments stay, a commented entry is not replaced")
        << QByteArray(";top\r\n[options]\r\n;fname=old\r\npar=9\r\n; last words\r\n") << "fname"
        << "new"
        << QByteArray(";top\r\n[options]\r\n;fname=old\r\npar=9\r\n; last words\r\nfname=new\r\n");
    QTest::newRow("keeps a byte-order mark")
        << QByteArray("\xEF\xBB\xBF[options]\r\npar=3\r\n") << "par"
        << "9" << QByteArray("\xEF\xBB\xBF[options]\r\npar=9\r\n");
    // If the mark hid the header, the writer would find no [options] and add a second one at the
    // end.
    QTest::newRow("adds behind a byte-order mark, no second section")
        << QByteArray("\xEF\xBB\xBF[options]\r\npar=3\r\n") << "fname"
        << "a" << QByteArray("\xEF\xBB\xBF[options]\r\npar=3\r\nfname=a\r\n");
    QTest::newRow("section line with text after it")
        << QByteArray("[options] ; main\r\npar=3\r\n") << "par"
        << "9" << QByteArray("[options] ; main\r\npar=9\r\n");
}

void TestSettingsFile::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    kmdtest::TestFolder folder;
    // The single dash stands for "no file", which is not the same start as an empty one.
    if (before != "-")
        folder.write(IniName, before);
    // The value is handed over as text for number and flag keys too, so the rows show exactly
    // which characters reach the file.
    SettingsFile(folder.filePath(IniName)).writeText(keyWrittenAs(key), value);
    QCOMPARE(folder.read(IniName), after);
}

void TestSettingsFile::writtenValuesReadBack()
{
    kmdtest::TestFolder folder;
    const SettingsFile settings(folder.filePath(IniName));
    settings.writeNumber(kmd::settings::LectureColour, 16777215);
    settings.writeNumber(kmd::settings::LessonsPerDay, -3);
    settings.writeFlag(kmd::settings::FirstWeek, false);
    settings.writeText(kmd::settings::FileName, QStringLiteral("/дом/расписание.kmd"));
    // The entries stand in the order in which they were first written, and the flag false is
    // stored as 0.
    QCOMPARE(folder.read(IniName),
             QStringLiteral("[options]\r\nlekcolor=16777215\r\npar=-3\r\nfirstweek=0\r\n"
                            "fname=/дом/расписание.kmd\r\n")
                 .toUtf8());
    QCOMPARE(settings.readNumber(kmd::settings::LectureColour), 16777215);
    QCOMPARE(settings.readNumber(kmd::settings::LessonsPerDay), -3);
    QCOMPARE(settings.readFlag(kmd::settings::FirstWeek), false);
    QCOMPARE(settings.readText(kmd::settings::FileName).text,
             QStringLiteral("/дом/расписание.kmd"));

    settings.writeFlag(kmd::settings::FirstWeek, true);
    // With a default of 0 the answer true can only come from the stored entry. The key's own
    // default is true and would prove nothing.
    QCOMPARE(settings.readFlag(withDefault(kmd::settings::FirstWeek, 0)), true);

    // Nothing is cached: a change by hand shows at the next read.
    folder.write(IniName, "[options]\npar=4\n");
    QCOMPARE(settings.readNumber(kmd::settings::LessonsPerDay), 4);
}

void TestSettingsFile::writeFailures()
{
    kmdtest::TestFolder folder;
    // The folder "gone" is never made. Writing creates a missing file, but not a missing folder.
    const QString inMissingFolder = folder.filePath("gone/kmd1.ini");
    QCOMPARE(fileErrorOf([&] {
                 SettingsFile(inMissingFolder).writeNumber(kmd::settings::LessonsPerDay, 9);
             }),
             "Unable to write to " + platform::isolated(QDir::toNativeSeparators(inMissingFolder)));

    // A line break in a text would turn the rest of it into entries of their own; the refusal
    // names the text, not the settings file, which is fine.
    folder.write(IniName, "[options]\r\npar=9\r\n");
    const SettingsFile settings(folder.filePath(IniName));
    // In the message each line break shows as one sign, the pair CR LF included, so the three-line
    // text fits on one line. The two invisible characters around it are Unicode isolates, which
    // keep the direction of the quoted text from disturbing the sentence.
    QCOMPARE(fileErrorOf([&] {
                 settings.writeText(kmd::settings::FileName, "/дом/a\r\n[options]\npar=0");
             }),
             QStringLiteral(
                 "Текст «\u2068/дом/a⏎[options]⏎par=0\u2069» нельзя записать в файл настроек: в "
                 "нём есть перевод строки"));
    // The refusal comes before anything is written, so the old entry is intact.
    QCOMPARE(folder.read(IniName), QByteArray("[options]\r\npar=9\r\n"));

    // A read-only folder: only meaningful when the permissions hold for this user (not for root).
    QDir(folder.path()).mkdir("ro");
    const QString roPath = folder.filePath("ro/kmd1.ini");
    folder.write("ro/kmd1.ini", "[options]\r\npar=5\r\n");
    // Only the folder loses its write permission. No file can be created in it now, while kmd1.ini
    // keeps its own permissions.
    QFile::setPermissions(folder.filePath("ro"), QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(folder.filePath("ro/probe"));
    // Creating a file is the real test of whether the permission binds this user, as root passes
    // over it. The result decides below which file content is expected.
    const bool permissionsHold = !probe.open(QIODevice::WriteOnly);
    probe.remove();
    const QString error
        = fileErrorOf([&] { SettingsFile(roPath).writeNumber(kmd::settings::LessonsPerDay, 9); });
    // Write permission comes back before any check can leave the function, since files can be
    // removed only from a folder that is writable.
    QFile::setPermissions(folder.filePath("ro"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(folder.read("ro/kmd1.ini"),
             permissionsHold ? QByteArray("[options]\r\npar=5\r\n")
                             : QByteArray("[options]\r\npar=9\r\n"));
    // The skip stands after the comparison of the file, so a run as root still checks that the
    // write arrived with par=9.
    if (!permissionsHold)
        QSKIP("this user writes into read-only folders; see writeFailureKeepsOldFile");
    QCOMPARE(error, "Unable to write to " + platform::isolated(QDir::toNativeSeparators(roPath)));
}

// A settings file with par=9, larger than the 1 KiB file-size limit of the failure tests.
static QByteArray largerThanTheLimit()
{
    // 27 bytes of head and 100 lines of 59 or 60 bytes make 6017 bytes, nearly six times the limit
    // of 1024. The entry for par stands at the start, inside the part that could still be written
    // before the limit is hit.
    QByteArray text = "[options]\r\npar=9\r\n[notes]\r\n";
    for (int i = 0; i < 100; ++i)
        text += "line" + QByteArray::number(i)
            + "=some text that makes the file larger than the limit\r\n";
    return text;
}

void TestSettingsFile::writeFailureKeepsOldFile()
{
#ifdef Q_OS_LINUX
    kmdtest::TestFolder folder;
    const QByteArray old = largerThanTheLimit();
    // Written before the limit is set, as this content would not fit under it.
    folder.write(IniName, old);
    const QString path = folder.filePath(IniName);

    const QString error = kmdtest::fileErrorUnderSizeLimit(
        1024, [&] { SettingsFile(path).writeNumber(kmd::settings::LessonsPerDay, 5); });

    QCOMPARE(error, "Unable to write to " + platform::isolated(QDir::toNativeSeparators(path)));
    // A write that went straight into the old file would leave it cut off at 1024 bytes.
    QCOMPARE(folder.read(IniName), old);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{IniName});
#else
    QSKIP("needs a file size limit");
#endif
}

void TestSettingsFile::unchangedWriteKeepsTheFile()
{
#ifdef Q_OS_LINUX
    // The inode number tells whether a path still leads to the same file. A new file put in the
    // place of the old one has another number, even when the content is equal byte for byte. The
    // answer is 0 when the path cannot be examined.
    const auto inode = [](const QString &path) {
        struct stat info
        {
        };
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    kmdtest::TestFolder folder;
    const QByteArray old = largerThanTheLimit();
    folder.write(IniName, old);
    const QString path = folder.filePath(IniName);
    // Taken after the file was made and before the first write through SettingsFile, as the point
    // of comparison for both checks below.
    const ino_t before = inode(path);

    // The same value again: the file is the one it was, and no temporary file is left.
    SettingsFile(path).writeNumber(kmd::settings::LessonsPerDay, 9);
    QCOMPARE(folder.read(IniName), old);
    QCOMPARE(inode(path), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{IniName});

    // It still fails where writing the file would fail.
    const QString error = kmdtest::fileErrorUnderSizeLimit(
        1024, [&] { SettingsFile(path).writeNumber(kmd::settings::LessonsPerDay, 9); });
    QCOMPARE(error, "Unable to write to " + platform::isolated(QDir::toNativeSeparators(path)));
    QCOMPARE(folder.read(IniName), old);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{IniName});

    // A changed value replaces the file.
    SettingsFile(path).writeNumber(kmd::settings::LessonsPerDay, 5);
    // The new content is put in place as a new file and not written over the old one, so a reader
    // meets either the old file or the new one.
    QVERIFY(inode(path) != before);
#else
    QSKIP("needs a file size limit");
#endif
}

void TestSettingsFile::everyKeyReadsBackWhatItsCommandWrote()
{
    kmdtest::TestFolder folder;
    const SettingsFile settings(folder.filePath(IniName));
    // Unwritten, each key gives its default.
    QCOMPARE(settings.readText(kmd::settings::FileName).text, QStringLiteral("kmd.kmd"));
    QCOMPARE(settings.readFlag(kmd::settings::FirstWeek), true);
    QCOMPARE(settings.readNumber(kmd::settings::LessonsPerDay), 9);
    for (const kmd::SettingKey *key : kmd::settings::AllKeys) {
        // Each key goes through the method for its type. Whatever is neither text nor flag is
        // written as a number.
        if (key->type == kmd::SettingType::Text)
            settings.writeText(*key, QStringLiteral("/дом/a.kmd"));
        else if (key->type == kmd::SettingType::Flag)
            settings.writeFlag(*key, false);
        else
            settings.writeNumber(*key, 0x123456);
    }
    // Written under the names the commands use, read under the names start-up uses.
    const QByteArray text = folder.read(IniName);
    // The colour key must be in the file in lower case only. It is found again although its
    // reading name has other capitals, because reading ignores letter case.
    QVERIFY(text.contains("fname=") && text.contains("lekcolor=") && !text.contains("lekColor"));
    QCOMPARE(settings.readText(kmd::settings::FileName).text, QStringLiteral("/дом/a.kmd"));
    QCOMPARE(settings.readFlag(kmd::settings::FirstWeek), false);
    // The number keys are named one by one. The value 0x123456 is 1193046, far from the default 9
    // of the lessons per day, so an entry that was not found would show.
    for (const kmd::SettingKey *key :
         {&kmd::settings::LessonsPerDay, &kmd::settings::LectureColour, &kmd::settings::LabColour,
          &kmd::settings::ExerciseColour, &kmd::settings::OtherColour})
        QCOMPARE(settings.readNumber(*key), 0x123456);
}

void TestSettingsFile::cutName()
{
    kmdtest::TestFolder folder;
    const SettingsFile settings(folder.filePath(IniName));
    // 2047 characters are the longest value returned whole, so this one must not be marked as cut.
    // With one more, below, the text has the same length and only the mark tells the two apart.
    folder.write(IniName, "[options]\nfname=" + QByteArray(2047, 'a') + "\n");
    QCOMPARE(settings.readText(kmd::settings::FileName).cut, false);
    folder.write(IniName, "[options]\nfname=" + QByteArray(2048, 'a') + "\n");
    const kmd::SettingText read = settings.readText(kmd::settings::FileName);
    QCOMPARE(read.text, QString(2047, 'a'));
    QCOMPARE(read.cut, true);
}

// Something that is no settings file under the name: reading gives the defaults at once, writing
// fails and leaves it as it is.
void TestSettingsFile::notASettingsFile_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("folder") << "folder";
    QTest::newRow("device") << "device";
    QTest::newRow("link to a device") << "link device";
    QTest::newRow("larger than any settings file") << "large";
}

void TestSettingsFile::notASettingsFile()
{
#ifdef Q_OS_LINUX
    QFETCH(QString, setup);
    kmdtest::TestFolder folder;
    const QString path = folder.filePath(IniName);
    // Making a FIFO or a device can be refused by the system or for this user. The row is then
    // skipped, as nothing was tested.
    if (setup == "fifo" && !kmdtest::make(kmdtest::Thing::Fifo, path))
        QSKIP("no FIFO here");
    if (setup == "folder")
        QVERIFY(QDir(folder.path()).mkdir(IniName));
    if ((setup == "device" || setup == "link device")
        && !kmdtest::make(kmdtest::Thing::Device,
                          setup == "device" ? path : folder.filePath("null")))
        QSKIP("this user may not make a device");
    // The target is relative, so it means the device just made beside the link and not one of the
    // system's.
    if (setup == "link device")
        QVERIFY(QFile::link("null", path));
    // The file starts with a valid par=4 and is then stretched to one byte over the limit. The
    // read below must give 9: a 4 would mean that the start of an oversized file had been used.
    if (setup == "large") {
        QFile large(path);
        QVERIFY(large.open(QIODevice::WriteOnly) && large.write("[options]\npar=4\n") > 0
                && large.resize(kmd::MaxSettingsFileSize + 1));
    }
    // Taken before any access, to show afterwards that the failed write did not put an ordinary
    // file in its place.
    const mode_t type = kmdtest::typeOf(path);
    const qint64 size = QFileInfo(path).size();

    const SettingsFile settings(path);
    // Opening a FIFO to read normally waits until somebody opens it to write. Nobody does here, so
    // a reader that did not look at the type first would hang.
    QCOMPARE(settings.readNumber(kmd::settings::LessonsPerDay), 9);
    QCOMPARE(settings.readText(kmd::settings::FileName).text, QStringLiteral("kmd.kmd"));
    QCOMPARE(fileErrorOf([&] { settings.writeNumber(kmd::settings::LessonsPerDay, 9); }),
             "Unable to write to " + platform::isolated(QDir::toNativeSeparators(path)));
    QCOMPARE(kmdtest::typeOf(path), type);
    QCOMPARE(QFileInfo(path).size(), size);
    // For the link the device behind it is checked as well: it must still be a character device.
    if (setup == "link device")
        QCOMPARE(kmdtest::typeOf(folder.filePath("null")), mode_t(S_IFCHR));
#else
    QSKIP("needs FIFOs and devices");
#endif
}

void TestSettingsFile::linkedSettingsFile()
{
    kmdtest::TestFolder folder;
    QVERIFY(QDir(folder.path()).mkdir("real"));
    folder.write("real/kmd1.ini", "[options]\r\npar=3\r\n");
    QVERIFY(QFile::link("real/kmd1.ini", folder.filePath(IniName)));
    const SettingsFile settings(folder.filePath(IniName));
    QCOMPARE(settings.readNumber(kmd::settings::LessonsPerDay), 3);
    settings.writeNumber(kmd::settings::LessonsPerDay, 5);
    // The write goes through the link to the real file. Had the link itself been replaced by a new
    // file, the real one would still hold par=3.
    QCOMPARE(folder.read("real/kmd1.ini"), QByteArray("[options]\r\npar=5\r\n"));
    // The link must still be one and lead to the same file. symLinkTarget() gives an absolute path
    // although the link was made with a relative one.
    QCOMPARE(QFileInfo(folder.filePath(IniName)).symLinkTarget(),
             QFileInfo(folder.filePath("real/kmd1.ini")).absoluteFilePath());
}

void TestSettingsFile::place_data()
{
    QTest::addColumn<QString>("programFolder"); // made in a temporary folder
    QTest::addColumn<bool>("leftover");         // a kmd1.ini lies beside the program
    QTest::addColumn<bool>("asOther");          // run by a user who owns nothing there
    QTest::addColumn<bool>("installed");
    QTest::newRow("a folder of the user's") << "bin" << false << false << false;
    QTest::newRow("a portable copy with its settings") << "bin" << true << false << false;
    // Being allowed to write is not enough: the folder belongs to somebody else, so the program
    // counts as installed.
    QTest::newRow("another user's folder, writable for all") << "bin" << false << true << true;
    QTest::newRow("another user's folder with a kmd1.ini") << "bin" << true << true << true;
    // The administrator owns the system's folders and may write them: the folder itself says
    // that the program is installed there.
    QTest::newRow("/usr/bin of an unpacked package") << "system/usr/bin" << false << false << true;
    QTest::newRow("a leftover in /usr/bin") << "system/usr/bin" << true << false << true;
    QTest::newRow("/usr/local/bin") << "usr/local/bin" << false << false << true;
    QTest::newRow("/usr/games, run by a user") << "usr/games" << true << true << true;
    QTest::newRow("the user's ~/.local/bin") << "home/.local/bin" << false << false << true;
    // A folder named bin does not make an installed program by itself. The folders above it count
    // too.
    QTest::newRow("a build folder's bin") << "build/default/bin" << false << false << false;
}

// The place of the settings file and of a timetable name without a folder, as the files lie.
void TestSettingsFile::place()
{
#ifdef Q_OS_LINUX
    QFETCH(QString, programFolder);
    QFETCH(bool, leftover);
    QFETCH(bool, asOther);
    QFETCH(bool, installed);
    // Another user must be able to pass through the temporary folder to reach the program's folder
    // in it, hence the wider permissions set next.
    kmdtest::TestFolder folder;
    ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
    QVERIFY(QDir(folder.path()).mkpath(programFolder));
    // The path lies inside the temporary folder, so "system/usr/bin" only ends like a system
    // folder. The rows run by the owner can count as installed only through the end of their path.
    const QString program = folder.filePath(programFolder);
    const QString config = folder.filePath("config");
    const QString data = folder.filePath("data");
    if (leftover)
        folder.write(programFolder + "/kmd1.ini", "[options]\r\npar=9\r\n");
    ::chmod(QFile::encodeName(program).constData(), 0777);

    // Gives a number, because the result has to come back through asAnotherUser(): 0 when all is
    // as expected, 1 for a wrong installed mark, 2 for the settings path and 3 for the timetable
    // folder. An installed program uses the config and data folders. Otherwise the settings lie
    // beside the program and the timetable folder is empty.
    const auto matches = [&] {
        const kmd::ProgramFiles files = kmd::programFilesFor(program, config, data);
        if (files.installed != installed)
            return 1;
        if (files.settingsPath != (installed ? config : program) + "/kmd1.ini")
            return 2;
        return files.timetableFolder == (installed ? data : QString()) ? 0 : 3;
    };
    if (!asOther) {
        QCOMPARE(matches(), 0);
        return;
    }
    if (::geteuid() != 0)
        QSKIP("only root can run as another user");
    // A negative result means that the function could not be run as another user. It is kept apart
    // from the numbers 1 to 3, which are real mismatches.
    const int result = kmdtest::asAnotherUser(matches);
    if (result < 0)
        QSKIP("no other user to run as");
    QCOMPARE(result, 0);
#else
    QSKIP("needs another user and POSIX permissions");
#endif
}

// Two copies of the program writing their own keys at the same time: neither write ever brings
// back an older value of the other's key.
void TestSettingsFile::twoWritersKeepEachOthersKeys()
{
#ifdef Q_OS_LINUX
    kmdtest::TestFolder folder;
    // Made before the fork, so both processes work on the same path.
    const SettingsFile settings(folder.filePath(IniName));
    constexpr int Writes = 1000;
    // Each writes its own key 1, 2, ... and reads the other's after every write.
    const auto writeAndWatch = [&](const kmd::SettingKey &mine, const kmd::SettingKey &theirs) {
        int seen = 0;
        for (int i = 1; i <= Writes; ++i) {
            // A write takes in the whole file and puts it back with one entry changed. If this
            // process read the other's key as 5, the other then wrote 6, and this one put back its
            // copy with 5, the newer value would be lost. Reading and replacing must therefore not
            // overlap between the two.
            settings.writeNumber(mine, i);
            const int now = settings.readNumber(theirs);
            // The other side only counts upwards, so a smaller number than the one seen before is
            // an old value brought back.
            if (now < seen)
                return 1;
            seen = now;
        }
        return 0;
    };
    const pid_t child = ::fork();
    // The child leaves through _exit(), so it runs no destructors and no exit handlers of its copy
    // of the test, and its result becomes the exit status.
    if (child == 0)
        ::_exit(writeAndWatch(kmd::settings::LabColour, kmd::settings::LectureColour));
    QVERIFY(child > 0);
    // Runs while the child is still writing, with the two keys swapped.
    const int parentResult = writeAndWatch(kmd::settings::LectureColour, kmd::settings::LabColour);
    int status = 0;
    // From here on the child has ended, so the final values below can no longer change.
    QCOMPARE(::waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child ended by itself and not through a signal.
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(parentResult, 0);
    // The last write of each side must have survived the other's. This also catches a loss after
    // the final read of the loop.
    QCOMPARE(settings.readNumber(kmd::settings::LectureColour), Writes);
    QCOMPARE(settings.readNumber(kmd::settings::LabColour), Writes);
#else
    QSKIP("needs fork()");
#endif
}

// Creates a QCoreApplication without a display. defaultPath() needs one, as applicationDirPath()
// depends on it.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
