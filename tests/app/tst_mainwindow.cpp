// The main window's shell on real windows: the start-up and its messages, the reload, and the
// routes to the other windows and out of the program.

#include "appfixture.h"
#include "checks.h"
#include "controls.h"
#include "modalanswer.h"
#include "platform/isolated.h"
#include "platform/safefile.h"
#include "platform/systemerror.h"
#include "timetable/cp1251.h"
#include "windowtest.h"

#include "about/tform3.h"
#include "editor/tform2.h"
#include "export/tform5.h"

#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>

using apptest::activate;
using apptest::countItem;
using apptest::expectNoBox;
using apptest::Run;
using apptest::subject;

namespace {

// The box text is compared whole, so the direction isolates U+2068 and U+2069 around the file name
// and the CRLF between the two sentences count as part of the message.
const QString MissingText = QStringLiteral("Файл расписания \u2068kmd.kmd\u2069 не найден!\r\n"
                                           "Будет создан пустой файл \u2068kmd.kmd\u2069");
const QString OldFormText = QStringLiteral(
    "Найден файл старого образца!\r\nДля преобразования файла в новый формат зайдите в редактор, "
    "загрузите нужный файл, а затем просто сохраните его.");

// The 222 lines of the six-lesson form: subject "P<j>", type "T<j>", room "A<j>", times "t<k>".
QByteArray legacyBytes()
{
    // 72 records of three lines make 216, and the six times bring it to 222. The file opens with
    // P0, T0, A0, P1, and the "legacy file" row expects T0, A0 and P1 in the first lesson's three
    // fields: P0 is not shown as a subject, and the rest moves up by one.
    QByteArray out;
    for (int j = 0; j < 72; ++j)
        out += "P" + QByteArray::number(j) + "\r\nT" + QByteArray::number(j) + "\r\nA"
            + QByteArray::number(j) + "\r\n";
    for (int k = 1; k <= 6; ++k)
        out += "t" + QByteArray::number(k) + "\r\n";
    return out;
}

} // namespace

// Each test sets the date first, so that "today" is fixed before the window starts, and then makes
// its own Run, so no files or settings carry over from one test to the next. Answers to modal
// boxes are queued before the action that raises them, because a modal box holds up the call that
// opened it. Waiting for pendingAnswers() to reach 0 then shows that the queue has been used up.
class TestMainWindow : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests and pairs a slot with its "_data" twin by name.
    // Renaming one without the other leaves the test without its rows.
    void startMessages_data();
    void startMessages();
    void startMessageShowsTheNameAsItStands();
    void settingsWriteFailureSkipsLaterSteps();
    void unreadableTimetableIsKeptAtStart_data();
    void unreadableTimetableIsKeptAtStart();
    void cutNameMakesNoFile();
    void windows1251NameOpensItsFile();

    void reloadShowsSameWeekdayAgain();
    void reloadWorksTodayOutAnew();
    void reloadFailureKeepsView();

    void routesToWindows_data();
    void routesToWindows();
    void exitRoutes_data();
    void exitRoutes();
    void minimiseWithoutTray();
};

// ---- start-up ------------------------------------------------------------------------------

void TestMainWindow::startMessages_data()
{
    // An empty title stands for "no box expected". The last four columns are the first lesson's
    // fields as shown in the window; QTEST looks them up by column name, so the names here and
    // there must agree.
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pred1");
    QTest::addColumn<QString>("tip1");
    QTest::addColumn<QString>("aud1");
    QTest::addColumn<QString>("time1");

    // The column is declared as int, and Qt Test checks the type of each streamed value, so the
    // icon values are converted to int instead of being passed as the enum.
    const int none = QMessageBox::NoIcon;
    QTest::newRow("first start, no file")
        << false << QByteArray() << "Error" << int(QMessageBox::Critical) << MissingText << ""
        << ""
        << ""
        << "";
    // This is the state the first row leaves behind: a file that exists and holds nothing. The
    // message changes from the missing-file error to the old-format warning.
    QTest::newRow("second start, empty file")
        << true << QByteArray() << "Warning" << int(QMessageBox::Warning) << OldFormText << ""
        << ""
        << ""
        << "";
    // The six-lesson form is read as the current one: each text lands one field early.
    QTest::newRow("legacy file") << true << legacyBytes() << "Warning" << int(QMessageBox::Warning)
                                 << OldFormText << "T0"
                                 << "A0"
                                 << "P1"
                                 << "";
    // Case matters in the mark: written in capitals, it gets the same warning as a file with no
    // mark.
    QTest::newRow("mark in capitals") << true << QByteArray("V22\r\n") << "Warning"
                                      << int(QMessageBox::Warning) << OldFormText << ""
                                      << ""
                                      << ""
                                      << "";
    // The date is a Monday of the numerator week, so the first lesson must be that of week 1, day
    // 1, which is what the two numbers given to subject() pick.
    QTest::newRow("current file") << true << apptest::timetableBytes() << "" << none << ""
                                  << subject("", 1, 1) << "лекция"
                                  << "a1"
                                  << "8:00";
}

void TestMainWindow::startMessages()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, file);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(QString, text);

    apptest::setDate(QDate(2005, 11, 7)); // a Monday of the numerator week
    // Nothing is written when the row says the file is absent, so the start itself has to create
    // it.
    Run run;
    if (present)
        run.folder.write(QStringLiteral("kmd.kmd"), file);
    kmdtest::ShownBox shown;
    // Both branches come before start(), since the box appears while start() is still running.
    if (title.isEmpty())
        expectNoBox(&shown);
    else
        kmdtest::answerMessageBox(QMessageBox::Ok, &shown);
    TForm1 *form = run.start();
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);

    QCOMPARE(shown.title, title);
    QCOMPARE(int(shown.icon), icon);
    QCOMPARE(shown.text, text);
    if (!title.isEmpty()) {
        QCOMPARE(shown.format, Qt::PlainText);
        // The window is not on the screen yet: the box stands in the middle of the screen.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // QRect::center() rounds to whole pixels, so the centres may differ by one pixel. The
        // limit covers both axes together: off by 1 across and 0 down passes, off by 1 in each
        // gives 2 and fails.
        QVERIFY2((shown.outer.center() - screen.center()).manhattanLength() <= 1,
                 qPrintable(QDebug::toString(shown.outer)));
    }

    QVERIFY(run.folder.exists(QStringLiteral("kmd.kmd")));
    // In the first row the expected bytes are empty, so this also checks that the file made at
    // start has no content.
    QCOMPARE(run.folder.read(QStringLiteral("kmd.kmd")), file); // never changed by the load
    QVERIFY(QFile::exists(run.settingsPath));
    // No settings were written beforehand, so the 9 is the default that the start itself stored.
    QCOMPARE(run.settings().readText(kmd::settings::LessonsPerDay).text, QStringLiteral("9"));
    QCOMPARE(run.statusPanel(1), QStringLiteral("текущий файл: \u2068kmd.kmd\u2069"));
    QVERIFY(run.statusPanel(0).startsWith(QStringLiteral("Здравствуйте, ")));
    // View 8 is Today, the view whose menu item N18 is checked below. A window that never got as
    // far as showing a day stays at 0.
    QCOMPARE(form->state().CurrentView, 8);
    QCOMPARE(form->state().TitleTop, quint8(68));
    QVERIFY(kmdtest::control<QAction>(form, "N18")->isChecked());
    // The editor takes these pictures from this window.
    QVERIFY(!form->backgroundPicture().isNull());
    QVERIFY(!form->windowIcon().isNull());

    QTEST(run.text(QStringLiteral("pred1")), "pred1");
    QTEST(run.text(QStringLiteral("tip1")), "tip1");
    QTEST(run.text(QStringLiteral("aud1")), "aud1");
    QTEST(run.text(QStringLiteral("time1")), "time1");
    if (!present) {
        for (int n = 1; n <= kmd::Lessons; ++n)
            QVERIFY(run.text(QStringLiteral("pred%1").arg(n)).isEmpty());
    }
}

// A file name from the settings file that reads as markup (a link, a picture) is shown as it
// stands: nothing in it can be clicked or loaded.
void TestMainWindow::startMessageShowsTheNameAsItStands()
{
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    // (A file name holds no "/", so no tag is closed.)
    const QString name = QStringLiteral("<img src=\"pic\"><a href=\"mailto:a@b\">x.kmd");
    // The key is spelt "Fname" here and "fname" in other tests, and each time the name must be
    // taken up. The name is plain ASCII, so toLatin1() loses nothing.
    run.writeSettings("Fname=" + name.toLatin1() + "\r\n");
    kmdtest::ShownBox shown;
    kmdtest::answerMessageBox(QMessageBox::Ok, &shown);
    run.start();
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);
    QCOMPARE(shown.text,
             QStringLiteral("Файл расписания ") + platform::isolated(name)
                 + QStringLiteral(" не найден!\r\nБудет создан пустой файл ")
                 + platform::isolated(name));
    // The text comparison alone would not settle this: under Qt's default AutoText the box holds
    // the same string, but a string that looks like tags is drawn as rich text.
    QCOMPARE(shown.format, Qt::PlainText);
    QVERIFY(run.folder.exists(name));
    QCOMPARE(run.statusPanel(1), QStringLiteral("текущий файл: ") + platform::isolated(name));
}

void TestMainWindow::settingsWriteFailureSkipsLaterSteps()
{
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    // A folder that is a regular file stops the write for every user, root included.
    run.folder.write(QStringLiteral("notafolder"), "x");
    run.settingsPath = run.folder.filePath(QStringLiteral("notafolder/kmd1.ini"));
    kmdtest::ShownBox report, further;
    kmdtest::answerMessageBox(QMessageBox::Ok, &report);
    // The timetable is missing here too, so if the start went on after the failed write, the
    // missing-file message would turn up as this second box.
    expectNoBox(&further);
    TForm1 *form = run.start();
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);

    QCOMPARE(report.title, QStringLiteral("Kortelmund"));
    QCOMPARE(report.text,
             QStringLiteral("Unable to write to ") + platform::isolated(run.settingsPath)
                 + QStringLiteral("."));
    QVERIFY(further.title.isEmpty());
    // The steps before the write are done, the ones after it are not.
    QCOMPARE(form->state().CurrentFileName, QStringLiteral("kmd.kmd"));
    QCOMPARE(form->state().TitleTop, quint8(68));
    QVERIFY(run.statusPanel(1).isEmpty());
    QVERIFY(run.statusPanel(0).isEmpty());
    QVERIFY(!run.folder.exists(QStringLiteral("kmd.kmd")));
    QCOMPARE(form->state().CurrentView, 0);
    // The label still shows its own object name, so no step has filled it in yet.
    QCOMPARE(run.text(QStringLiteral("Label21")), QStringLiteral("Label21"));
    for (int n = 1; n <= kmd::Lessons; ++n)
        QVERIFY(!countItem(form, n)->isChecked());
}

// The rows are three things that occupy the name without being a readable timetable. The folder
// row takes its reason from the system's text for EISDIR, so it holds whatever wording the system
// uses.
void TestMainWindow::unreadableTimetableIsKeptAtStart_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("why"); // of the general report
    QTest::newRow("folder") << "folder" << platform::systemErrorText(EISDIR);
    QTest::newRow("FIFO, which nobody writes") << "fifo"
                                               << "это канал (FIFO), а не файл";
    QTest::newRow("larger than any timetable") << "large"
                                               << "файл слишком велик: больше 128 МиБ";
}

void TestMainWindow::unreadableTimetableIsKeptAtStart()
{
    QFETCH(QString, setup);
    QFETCH(QString, why);
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    // Something that exists under the name but cannot be read is never replaced by an empty
    // file; nothing is waited for.
    const QString path = run.folder.filePath(QStringLiteral("kmd.kmd"));
    // The inner folder makes kmd.kmd a folder that is not empty.
    if (setup == "folder")
        QDir(run.folder.path()).mkpath(QStringLiteral("kmd.kmd/keep"));
    // Opening a FIFO for reading normally blocks until a writer appears, so a plain open would
    // hang the start. The call to mkfifo runs only for this row, as the && stops early for the
    // others.
    if (setup == "fifo" && ::mkfifo(QFile::encodeName(path).constData(), 0644) != 0)
        QSKIP("no FIFO here");
    if (setup == "large") {
        // Growing the file by resize() sets its length without writing the data. It ends one byte
        // over the limit, the smallest size that must be refused, and is closed at the end of this
        // block, before the window starts.
        QFile large(path);
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(kmd::MaxTimetableFileSize + 1));
    }
    const QFileInfo before(path);
    kmdtest::ShownBox missing, report;
    // Answers are used in the order they are queued: first the missing-file message, which appears
    // although something does exist under the name, then the report of why it could not be read.
    kmdtest::answerMessageBox(QMessageBox::Ok, &missing);
    kmdtest::answerMessageBox(QMessageBox::Ok, &report);
    TForm1 *form = run.start();
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);

    QCOMPARE(missing.title, QStringLiteral("Error"));
    QCOMPARE(missing.text, MissingText);
    QCOMPARE(report.title, QStringLiteral("Kortelmund"));
    QCOMPARE(report.text, platform::fileErrorText(path, why) + QStringLiteral("."));
    const QFileInfo after(path);
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.size(), before.size());
    QCOMPARE(form->state().CurrentView, 0); // the load failed, so Today did not run
    // The status bar names the file even though its load failed.
    QCOMPARE(run.statusPanel(1), QStringLiteral("текущий файл: \u2068kmd.kmd\u2069"));
}

void TestMainWindow::cutNameMakesNoFile()
{
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    // Longer than the 2047 characters the settings file keeps: the cut name is not the user's.
    // Folders that exist, so that a file could be made under the cut name.
    QString folders = run.folder.path();
    // Each step adds two characters, so a shorter path ends at 2030 or 2031. The file part adds
    // 26, giving at least 2056, which is over the limit. The cut at 2047 leaves 16 or 17
    // characters of that part, for example "/timetable-of-the". One-letter folders also keep every
    // added component far below the usual limit on a single name.
    while (folders.size() < 2030)
        folders += QStringLiteral("/d");
    QVERIFY(QDir().mkpath(folders));
    const QByteArray name = (folders + QStringLiteral("/timetable-of-the-term.kmd")).toUtf8();
    run.writeSettings("fname=" + name + "\r\n");
    const QString cut = QString::fromUtf8(name.left(2047));
    // Guards the set-up: the cut must fall inside the file part. If it fell in the folders, a
    // missing folder could stop the file from being made and the test would prove nothing.
    QVERIFY(cut.startsWith(folders + "/timetable"));
    kmdtest::ShownBox missing, report;
    kmdtest::answerMessageBox(QMessageBox::Ok, &missing);
    kmdtest::answerMessageBox(QMessageBox::Ok, &report);
    TForm1 *form = run.start();
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);

    QCOMPARE(form->state().CurrentFileName, cut);
    QVERIFY(missing.text.startsWith(QStringLiteral("Файл расписания ") + platform::isolated(cut)
                                    + " не найден!"));
    QCOMPARE(QDir(folders).entryList(QDir::Files), QStringList());
    // As no file was made, the load that follows finds nothing, and the second box reports ENOENT
    // for the cut name.
    QCOMPARE(report.title, QStringLiteral("Kortelmund"));
    QCOMPARE(report.text,
             platform::fileErrorText(cut, platform::systemErrorText(ENOENT)) + QStringLiteral("."));
}

void TestMainWindow::windows1251NameOpensItsFile()
{
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    // A settings file from Windows keeps its names in Windows-1251.
    const QString name = QStringLiteral("Расписание.kmd");
    run.folder.write(name, apptest::timetableBytes());
    // In Windows-1251 these Cyrillic letters are single bytes that do not form valid UTF-8, so the
    // name is found only if the reader decodes them as Windows-1251.
    run.writeSettings("fname=" + kmd::cp1251::encodeLossy(name) + "\r\n");
    kmdtest::ShownBox shown;
    expectNoBox(&shown);
    run.start();
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);
    QVERIFY(shown.title.isEmpty());
    QCOMPARE(run.statusPanel(1), QStringLiteral("текущий файл: ") + platform::isolated(name));
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("", 1, 1));
    // The timetable must be the only file in the folder: a wrongly decoded name would have been
    // missing, and an empty file would have been created under it.
    QCOMPARE(QDir(run.folder.path()).entryList(QDir::Files), QStringList{name});
}

// ---- reload --------------------------------------------------------------------------------

void TestMainWindow::reloadShowsSameWeekdayAgain()
{
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    TForm1 *form = run.startWithTimetable();
    // Thursday is chosen while the date is a Monday, so a reload that fell back to Today would
    // show a different day. View 5 is weekday 4, hence the 4 in subject() below.
    activate(form, QStringLiteral("Button5"));

    // The new tag changes the subjects, so the text below can come only from reading the file
    // again.
    run.folder.write(QStringLiteral("kmd.kmd"), apptest::timetableBytes("new"));
    activate(form, QStringLiteral("sb1"));
    QCOMPARE(form->state().CurrentView, 5);
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("new", 1, 4));
    QCOMPARE(run.text(QStringLiteral("Label36")), QStringLiteral("Четверг"));
}

void TestMainWindow::reloadWorksTodayOutAnew()
{
    // This is a Thursday in a week of kind 2, so both numbers differ from those of the Monday used
    // elsewhere. After the reload the view must still be 8, Today, and not 5, the plain Thursday
    // view.
    apptest::setDate(QDate(2005, 9, 1));
    Run run;
    TForm1 *form = run.startWithTimetable();
    activate(form, QStringLiteral("N18"));

    activate(form, QStringLiteral("Button12"));
    QCOMPARE(form->state().CurrentView, 8);
    QCOMPARE(form->state().WeekKind, 2);
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("", 2, 4));
}

void TestMainWindow::reloadFailureKeepsView()
{
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    TForm1 *form = run.startWithTimetable();
    activate(form, QStringLiteral("Button5"));

    QFile::remove(run.folder.filePath(QStringLiteral("kmd.kmd")));
    // The settings change together with the timetable's removal, to show how far a failing reload
    // gets: the new colour is taken, the lessons are not.
    run.writeSettings("par=9\r\nlekcolor=255\r\n");
    kmdtest::ShownBox report;
    kmdtest::answerMessageBox(QMessageBox::Ok, &report);
    activate(form, QStringLiteral("Button12"));
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);

    QCOMPARE(report.title, QStringLiteral("Kortelmund"));
    QCOMPARE(report.icon, QMessageBox::Critical);
    QVERIFY(report.text.endsWith(QLatin1Char('.')));
    // Unlike the start, a reload does not create an empty file in place of a missing one.
    QVERIFY(!run.folder.exists(QStringLiteral("kmd.kmd")));
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("", 1, 4));
    QCOMPARE(run.text(QStringLiteral("time1")), QStringLiteral("8:00"));
    QCOMPARE(run.statusPanel(1), QStringLiteral("текущий файл: \u2068kmd.kmd\u2069"));
    // The colours read before the failure are kept; the lessons keep the old ones.
    QCOMPARE(form->state().LekColor, kmd::Colour(255));
    // Each lesson in the grid carries its own colour, so a new LekColor does not reach lessons
    // that are already loaded. The indices are week 1, Thursday, first lesson, the one shown in
    // pred1.
    QCOMPARE(form->state().Grid.at(1, 4, 1).color, kmd::Colour(0));
    QCOMPARE(run.textColour(QStringLiteral("pred1")), QColor(Qt::black));
}

// ---- routes --------------------------------------------------------------------------------

void TestMainWindow::routesToWindows_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("window");

    for (const char *c : {"Button10", "sb2", "N3", "N16"})
        QTest::newRow(c) << c << "editor";
    for (const char *c : {"HTML1", "sb3", "Button13"})
        QTest::newRow(c) << c << "export";
    for (const char *c : {"N2", "RxSpeedButton1"})
        QTest::newRow(c) << c << "about";
}

void TestMainWindow::routesToWindows()
{
    QFETCH(QString, control);
    QFETCH(QString, window);

    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    TForm1 *form = run.startWithWindows();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));

    QWidget *shown = nullptr;
    QString source;
    // The window opens modally, so activate() may not return until it is closed; the callback that
    // closes it has to be in place first. It notes the export's source name while the window is
    // still open, which shows that the name was handed over before opening.
    kmdtest::answerNextModal([&](QWidget *dialog) {
        shown = dialog;
        source = run.exporter->SourceFileName;
        if (auto *d = qobject_cast<QDialog *>(dialog))
            d->reject();
    });
    KMD_CHECK(activate(form, control));
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);

    // The casts give the branches one common type, which the conditional operator needs for three
    // different window classes.
    QWidget *expected = window == "editor" ? static_cast<QWidget *>(run.editor.get())
        : window == "export"               ? static_cast<QWidget *>(run.exporter.get())
                                           : static_cast<QWidget *>(run.about.get());
    // Comparing pointers shows that the route opens the window already made for this run and not a
    // second one.
    QCOMPARE(shown, expected);
    if (window == "export")
        QCOMPARE(source, form->state().CurrentFileName);
    QTRY_VERIFY(!expected->isVisible());
}

void TestMainWindow::exitRoutes_data()
{
    QTest::addColumn<QString>("control");
    for (const char *c : {"Button9", "Exit1", "RxSpeedButton2", "N17"})
        QTest::newRow(c) << c;
}

void TestMainWindow::exitRoutes()
{
    QFETCH(QString, control);
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    TForm1 *form = run.startWithTimetable();
    // The window is shown first, since otherwise the check that it is no longer visible would pass
    // without any exit.
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QSignalSpy closed(form, &TForm1::closed);

    KMD_CHECK(activate(form, control));
    // Exactly one signal: a route that closed the window twice would fail here as well.
    QCOMPARE(closed.count(), 1);
    QVERIFY(!form->isVisible());
}

void TestMainWindow::minimiseWithoutTray()
{
    // This display has no notification area, so minimising must not hide the window for good.
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    TForm1 *form = run.startWithTimetable();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));

    activate(form, QStringLiteral("Button11"));
    // The window system may report the new state only later, so it is polled for.
    QTRY_VERIFY(form->isMinimized());
    // What the minimise set going (a hide would follow the state change at once) has run.
    QCoreApplication::processEvents();
    // A minimised window still counts as visible to Qt; isHidden() is true only after an explicit
    // hide, which is what must not happen here. N15 then has to bring the window back.
    QVERIFY(!form->isHidden());
    activate(form, QStringLiteral("N15"));
    QTRY_VERIFY(!form->isMinimized());
    QVERIFY(form->isVisible());
}

// Supplies main() with a QApplication, which the widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
