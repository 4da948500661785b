// The main window on real windows: start-up, reload, the day view, today and tomorrow, the
// display options and the routes to the other windows.

#include "app/mainlayout.h"
#include "appfixture.h"
#include "checks.h"
#include "modalanswer.h"
#include "platform/isolated.h"
#include "platform/systemerror.h"
#include "timetable/cp1251.h"

#include "about/tform3.h"
#include "editor/tform2.h"
#include "export/tform5.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include "platform/safefile.h"
#include "timetable/cp1251.h"

#include <cerrno>
#include <sys/stat.h>

using apptest::Run;
using apptest::subject;

namespace {

const QString MissingText = QStringLiteral("Файл расписания \u2068kmd.kmd\u2069 не найден!\r\n"
                                           "Будет создан пустой файл \u2068kmd.kmd\u2069");
const QString OldFormText = QStringLiteral(
    "Найден файл старого образца!\r\nДля преобразования файла в новый формат зайдите в редактор, "
    "загрузите нужный файл, а затем просто сохраните его.");

// The lessons-a-day item for n lessons: N11, N21, ..., N91.
QAction *countItem(TForm1 *form, int n)
{
    return form->findChild<QAction *>(QStringLiteral("N") + QString::number(n) + QLatin1Char('1'));
}

// The 222 lines of the six-lesson form: subject "P<j>", type "T<j>", room "A<j>", times "t<k>".
QByteArray legacyBytes()
{
    QByteArray out;
    for (int j = 0; j < 72; ++j)
        out += "P" + QByteArray::number(j) + "\r\nT" + QByteArray::number(j) + "\r\nA"
            + QByteArray::number(j) + "\r\n";
    for (int k = 1; k <= 6; ++k)
        out += "t" + QByteArray::number(k) + "\r\n";
    return out;
}

// Expects that no message box comes up within a short while.
void expectNoBox(kmdtest::ShownBox *shown)
{
    QTest::ignoreMessage(QtWarningMsg, "kmdtest: no modal dialog appeared for a scheduled answer");
    kmdtest::answerNextModal(
        [shown](QWidget *dialog) {
            shown->title = dialog->windowTitle();
            if (auto *d = qobject_cast<QDialog *>(dialog))
                d->reject();
        },
        300);
}

void activate(QObject *root, const QString &name)
{
    if (auto *button = root->findChild<QAbstractButton *>(name))
        button->click();
    else if (auto *action = root->findChild<QAction *>(name))
        action->trigger();
    else
        QFAIL(qPrintable(QStringLiteral("no control ") + name));
}

QList<int> visibleRows(TForm1 *form)
{
    QList<int> rows;
    for (int row = 1; row <= kmd::Lessons; ++row) {
        const mainlayout::LessonRow &r = mainlayout::LessonRows[row - 1];
        bool shown = true;
        for (const char *name : {r.number, r.time, r.subject, r.type, r.room}) {
            auto *panel = form->findChild<QFrame *>(QLatin1String(name));
            if (!panel || panel->isHidden())
                shown = false;
        }
        if (shown)
            rows << row;
    }
    return rows;
}

// The hint on the screen, if one is shown.
QLabel *shownToolTip()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->inherits("QTipLabel"))
            return qobject_cast<QLabel *>(w);
    }
    return nullptr;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

private slots:
    void cleanup();

    void startMessages_data();
    void startMessages();
    void startMessageShowsTheNameAsItStands();
    void subjectHintIsPlainText();
    void storedLessonCount_data();
    void storedLessonCount();
    void settingsWriteFailureSkipsLaterSteps();
    void unreadableTimetableIsKeptAtStart_data();
    void unreadableTimetableIsKeptAtStart();
    void cutNameMakesNoFile();
    void windows1251NameOpensItsFile();
    void longTextShowsItsBeginning();

    void today_data();
    void today();
    void tomorrow_data();
    void tomorrow();
    void firstWeekItemReachesOnlyToday();

    void chosenDayButtonGrows();
    void selectorInWeekdayAndTodayViews();
    void computedWeekSurvivesDayOff();

    void reloadShowsSameWeekdayAgain();
    void reloadWorksTodayOutAnew();
    void reloadFailureKeepsView();

    void colourCommand_data();
    void colourCommand();
    void colourDialogsRememberTheirOwnColour();
    void defaultFileCommand();
    void lessonCountCommand();
    void optionWriteFailure_data();
    void optionWriteFailure();

    void routesToWindows_data();
    void routesToWindows();
    void exitRoutes_data();
    void exitRoutes();
    void minimiseWithoutTray();
};

void TestMainWindow::cleanup()
{
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);
    TClock::setTimeSource({});
    kmdtest::verifyNoWindowLeftOver();
}

// ---- start-up -------------------------------------------------------------------------------

void TestMainWindow::startMessages_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pred1");
    QTest::addColumn<QString>("tip1");
    QTest::addColumn<QString>("aud1");
    QTest::addColumn<QString>("time1");

    const int none = QMessageBox::NoIcon;
    QTest::newRow("first start, no file")
        << false << QByteArray() << "Error" << int(QMessageBox::Critical) << MissingText << ""
        << ""
        << ""
        << "";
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
    QTest::newRow("mark in capitals") << true << QByteArray("V22\r\n") << "Warning"
                                      << int(QMessageBox::Warning) << OldFormText << ""
                                      << ""
                                      << ""
                                      << "";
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
    Run run;
    if (present)
        run.folder.write(QStringLiteral("kmd.kmd"), file);
    kmdtest::ShownBox shown;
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
        QVERIFY2((shown.outer.center() - screen.center()).manhattanLength() <= 1,
                 qPrintable(QDebug::toString(shown.outer)));
    }

    QVERIFY(run.folder.exists(QStringLiteral("kmd.kmd")));
    QCOMPARE(run.folder.read(QStringLiteral("kmd.kmd")), file); // never changed by the load
    QVERIFY(QFile::exists(run.settingsPath));
    QCOMPARE(run.settings().readText(kmd::settings::LessonsPerDay).text, QStringLiteral("9"));
    QCOMPARE(run.statusPanel(1), QStringLiteral("текущий файл: \u2068kmd.kmd\u2069"));
    QVERIFY(run.statusPanel(0).startsWith(QStringLiteral("Здравствуйте, ")));
    QCOMPARE(form->CurrentView, 8);
    QCOMPARE(form->TitleTop, quint8(68));
    QVERIFY(form->N18->isChecked());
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
    run.writeSettings("Fname=" + name.toLatin1() + "\r\n");
    kmdtest::ShownBox shown;
    kmdtest::answerMessageBox(QMessageBox::Ok, &shown);
    run.start();
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);
    QCOMPARE(shown.text,
             QStringLiteral("Файл расписания ") + platform::isolated(name)
                 + QStringLiteral(" не найден!\r\nБудет создан пустой файл ")
                 + platform::isolated(name));
    QCOMPARE(shown.format, Qt::PlainText);
    QVERIFY(run.folder.exists(name));
    QCOMPARE(run.statusPanel(1), QStringLiteral("текущий файл: ") + platform::isolated(name));
}

// The hint of a subject shows the subject's text, not what it would read as markup.
void TestMainWindow::subjectHintIsPlainText()
{
    apptest::setDate(QDate(2005, 11, 7)); // a Monday
    Run run;
    kmd::Timetable t;
    const QString subjectText = QStringLiteral("<i>Физика</i> &amp; <b>химия</b>");
    QVERIFY(kmd::cp1251::encode(subjectText, &t.grid.at(1, 1, 1).pred));
    run.folder.write(QStringLiteral("kmd.kmd"), kmd::serializeTimetable(t));
    TForm1 *form = run.start();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QLabel *pred1 = run.label(QStringLiteral("pred1"));
    QCOMPARE(pred1->text(), subjectText);
    QCOMPARE(pred1->toolTip(), subjectText);

    const QPoint at = pred1->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, pred1->mapToGlobal(at));
    QCoreApplication::sendEvent(pred1, &help);
    QLabel *tip = nullptr;
    QTRY_VERIFY((tip = shownToolTip()));
    // What the hint draws, read back as a document would show it.
    QTextDocument shown;
    if (Qt::mightBeRichText(tip->text()))
        shown.setHtml(tip->text());
    else
        shown.setPlainText(tip->text());
    QCOMPARE(shown.toPlainText(), subjectText);
    QToolTip::hideText();
}

void TestMainWindow::storedLessonCount_data()
{
    QTest::addColumn<QByteArray>("par");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("checked"); // 0: no count item checked
    QTest::addColumn<QString>("storedAfter");

    QTest::newRow("4") << QByteArray("par=4") << 4 << 4 << "4";
    QTest::newRow("1") << QByteArray("par=1") << 1 << 1 << "1";
    QTest::newRow("0 runs no count") << QByteArray("par=0") << 9 << 0 << "0";
    QTest::newRow("12 runs no count") << QByteArray("par=12") << 9 << 0 << "12";
    QTest::newRow("no number reads 9") << QByteArray("par=many") << 9 << 9 << "9";
}

void TestMainWindow::storedLessonCount()
{
    QFETCH(QByteArray, par);
    QFETCH(int, rows);
    QFETCH(int, checked);

    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    run.writeSettings(par + "\r\n");
    TForm1 *form = run.startWithTimetable();

    QList<int> expected;
    for (int r = 1; r <= rows; ++r)
        expected << r;
    QCOMPARE(visibleRows(form), expected);
    for (int n = 1; n <= kmd::Lessons; ++n)
        QCOMPARE(countItem(form, n)->isChecked(), n == checked);
    QTEST(run.settings().readText(kmd::settings::LessonsPerDay).text, "storedAfter");
    // Hidden rows are filled all the same.
    QCOMPARE(run.text(QStringLiteral("pred9")), subject("", 1, 1, 9));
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
    expectNoBox(&further);
    TForm1 *form = run.start();
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);

    QCOMPARE(report.title, QStringLiteral("Kortelmund"));
    QCOMPARE(report.text,
             QStringLiteral("Unable to write to ") + platform::isolated(run.settingsPath)
                 + QStringLiteral("."));
    QVERIFY(further.title.isEmpty());
    // The steps before the write are done, the ones after it are not.
    QCOMPARE(form->CurrentFileName, QStringLiteral("kmd.kmd"));
    QCOMPARE(form->TitleTop, quint8(68));
    QVERIFY(run.statusPanel(1).isEmpty());
    QVERIFY(run.statusPanel(0).isEmpty());
    QVERIFY(!run.folder.exists(QStringLiteral("kmd.kmd")));
    QCOMPARE(form->CurrentView, 0);
    QCOMPARE(run.text(QStringLiteral("Label21")), QStringLiteral("Label21"));
    for (int n = 1; n <= kmd::Lessons; ++n)
        QVERIFY(!countItem(form, n)->isChecked());
}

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
    if (setup == "folder")
        QDir(run.folder.path()).mkpath(QStringLiteral("kmd.kmd/keep"));
    if (setup == "fifo" && ::mkfifo(QFile::encodeName(path).constData(), 0644) != 0)
        QSKIP("no FIFO here");
    if (setup == "large") {
        QFile large(path);
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(kmd::MaxTimetableFileSize + 1));
    }
    const QFileInfo before(path);
    kmdtest::ShownBox missing, report;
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
    QCOMPARE(form->CurrentView, 0); // the load failed, so Today did not run
    QCOMPARE(run.statusPanel(1), QStringLiteral("текущий файл: \u2068kmd.kmd\u2069"));
}

void TestMainWindow::cutNameMakesNoFile()
{
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    // Longer than the 2047 characters the settings file keeps: the cut name is not the user's.
    // Folders that exist, so that a file could be made under the cut name.
    QString folders = run.folder.path();
    while (folders.size() < 2030)
        folders += QStringLiteral("/d");
    QVERIFY(QDir().mkpath(folders));
    const QByteArray name = (folders + QStringLiteral("/timetable-of-the-term.kmd")).toUtf8();
    run.writeSettings("fname=" + name + "\r\n");
    const QString cut = QString::fromUtf8(name.left(2047));
    QVERIFY(cut.startsWith(folders + "/timetable"));
    kmdtest::ShownBox missing, report;
    kmdtest::answerMessageBox(QMessageBox::Ok, &missing);
    kmdtest::answerMessageBox(QMessageBox::Ok, &report);
    TForm1 *form = run.start();
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);

    QCOMPARE(form->CurrentFileName, cut);
    QVERIFY(missing.text.startsWith(QStringLiteral("Файл расписания ") + platform::isolated(cut)
                                    + " не найден!"));
    QCOMPARE(QDir(folders).entryList(QDir::Files), QStringList());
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
    run.writeSettings("fname=" + kmd::cp1251::encodeLossy(name) + "\r\n");
    kmdtest::ShownBox shown;
    expectNoBox(&shown);
    run.start();
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);
    QVERIFY(shown.title.isEmpty());
    QCOMPARE(run.statusPanel(1), QStringLiteral("текущий файл: ") + platform::isolated(name));
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("", 1, 1));
    QCOMPARE(QDir(run.folder.path()).entryList(QDir::Files), QStringList{name});
}

void TestMainWindow::longTextShowsItsBeginning()
{
    apptest::setDate(QDate(2005, 11, 7)); // Monday, numerator
    Run run;
    kmd::Timetable t;
    const QByteArray huge = QByteArray(300000, 'a') + "end";
    t.grid.at(1, 1, 1).pred = huge;
    t.times[0] = huge;
    run.folder.write(QStringLiteral("kmd.kmd"), kmd::serializeTimetable(t));
    TForm1 *form = run.start();

    // The labels get a beginning they cannot show whole anyway; the grid keeps all of it.
    const QString beginning = QString(mainlayout::ShownTextLimit, QLatin1Char('a')) + QChar(0x2026);
    QCOMPARE(run.text(QStringLiteral("pred1")), beginning);
    QCOMPARE(run.label(QStringLiteral("pred1"))->toolTip(), beginning);
    QCOMPARE(run.text(QStringLiteral("time1")), beginning);
    QCOMPARE(form->Grid.at(1, 1, 1).pred, huge);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

// ---- today and tomorrow ---------------------------------------------------------------------

void TestMainWindow::today_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("weekKind");
    QTest::addColumn<QString>("dateLine");
    QTest::addColumn<QString>("dayLabel");

    const QByteArray none;
    QTest::newRow("Thu 1 Sep 2005")
        << QDate(2005, 9, 1) << none << 1 << "01 сентября 2005 г., Четверг"
        << "Четверг";
    QTest::newRow("Thu 1 Sep 2005, second week first")
        << QDate(2005, 9, 1) << QByteArray("firstweek=0") << 2 << "01 сентября 2005 г., Четверг"
        << "Четверг";
    QTest::newRow("Mon 5 Sep 2005")
        << QDate(2005, 9, 5) << none << 2 << "05 сентября 2005 г., Понедельник"
        << "Понедельник";
    QTest::newRow("Mon 7 Nov 2005")
        << QDate(2005, 11, 7) << none << 1 << "07 ноября 2005 г., Понедельник"
        << "Понедельник";
    QTest::newRow("Tue 31 Jan 2006")
        << QDate(2006, 1, 31) << none << 1 << "31 января 2006 г., Вторник"
        << "Вторник";
    QTest::newRow("Wed 1 Feb 2006") << QDate(2006, 2, 1) << none << 2 << "01 февраля 2006 г., Среда"
                                    << "Среду";
    QTest::newRow("Sat 31 Aug 2024")
        << QDate(2024, 8, 31) << none << 1 << "31 августа 2024 г., Суббота"
        << "Субботу";
    QTest::newRow("Sun 8 Sep 2024")
        << QDate(2024, 9, 8) << none << 2 << "08 сентября 2024 г., Воскресение"
        << "Выходной!!!";
    QTest::newRow("Mon 3 Oct 2005")
        << QDate(2005, 10, 3) << none << 2 << "03 октября 2005 г., Понедельник"
        << "Понедельник";
    QTest::newRow("Mon 9 Sep 2024")
        << QDate(2024, 9, 9) << none << 1 << "09 сентября 2024 г., Понедельник"
        << "Понедельник";
}

void TestMainWindow::today()
{
    QFETCH(QDate, date);
    QFETCH(QByteArray, ini);
    QFETCH(int, weekKind);

    apptest::setDate(date);
    Run run;
    run.writeSettings(ini + "\r\n");
    TForm1 *form = run.startWithTimetable();

    const int weekday = date.dayOfWeek();
    QCOMPARE(form->WeekKind, weekKind);
    QCOMPARE(form->CurrentView, 8);
    QTEST(run.text(QStringLiteral("Label21")), "dateLine");
    QTEST(run.text(QStringLiteral("Label36")), "dayLabel");
    QCOMPARE(!form->Panel32->isHidden(), weekday == 7);
    if (weekday == 7) {
        QCOMPARE(form->Panel32->height(), 281);
        QVERIFY(run.text(QStringLiteral("Label46")).isEmpty());
        QVERIFY(form->WeekComputed);
    } else {
        QCOMPARE(run.text(QStringLiteral("Label46")),
                 weekKind == 1 ? QStringLiteral("числитель") : QStringLiteral("знаменатель"));
        QCOMPARE(run.text(QStringLiteral("pred1")), subject("", weekKind, weekday));
        QVERIFY(!form->WeekComputed);
    }
    QVERIFY(form->RadioButton1->isChecked()); // the selector never follows the computed week
}

void TestMainWindow::tomorrow_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("weekKind");
    QTest::addColumn<int>("gridDay"); // 0: day off
    QTest::addColumn<QString>("dayLabel");

    // Sunday: Monday of the next week, whose kind is the other one (2 turns into 1).
    QTest::newRow("Sun 8 Sep 2024") << QDate(2024, 9, 8) << 1 << 1 << "Понедельник";
    QTest::newRow("Sat 31 Aug 2024") << QDate(2024, 8, 31) << 1 << 0 << "Выходной!!!";
    QTest::newRow("Fri 2 Sep 2005") << QDate(2005, 9, 2) << 1 << 6 << "Субботу";
    // Tomorrow is 1 February, a denominator day by itself, but it lies in today's week.
    QTest::newRow("Tue 31 Jan 2006") << QDate(2006, 1, 31) << 1 << 3 << "Среду";
}

void TestMainWindow::tomorrow()
{
    QFETCH(QDate, date);
    QFETCH(int, weekKind);
    QFETCH(int, gridDay);

    apptest::setDate(date);
    Run run;
    TForm1 *form = run.startWithTimetable();
    const QString dateLine = run.text(QStringLiteral("Label21"));
    form->Button7->click();

    QCOMPARE(form->CurrentView, 7);
    QCOMPARE(form->WeekKind, weekKind);
    QTEST(run.text(QStringLiteral("Label36")), "dayLabel");
    // Unlike Today's day off, Tomorrow's leaves the week word on show.
    QCOMPARE(run.text(QStringLiteral("Label46")),
             weekKind == 1 ? QStringLiteral("числитель") : QStringLiteral("знаменатель"));
    QCOMPARE(run.text(QStringLiteral("Label21")), dateLine);
    QCOMPARE(!form->Panel32->isHidden(), gridDay == 0);
    if (gridDay) {
        QCOMPARE(run.text(QStringLiteral("pred1")), subject("", weekKind, gridDay));
        const char *buttons[] = {"Button1", "Button3", "Button4", "Button5", "Button6", "Button2"};
        auto *chosen = form->findChild<QPushButton *>(QLatin1String(buttons[gridDay - 1]));
        QCOMPARE(chosen->size(), QSize(85, 67));
    }
}

void TestMainWindow::firstWeekItemReachesOnlyToday()
{
    apptest::setDate(QDate(2005, 9, 1)); // Thursday, numerator with the item ticked
    Run run;
    TForm1 *form = run.startWithTimetable();

    form->N18->trigger();
    QVERIFY(!form->N18->isChecked());
    QCOMPARE(run.settings().readText(kmd::settings::FirstWeek).text, QStringLiteral("0"));
    QCOMPARE(run.text(QStringLiteral("Label46")),
             QStringLiteral("числитель")); // nothing shown anew

    form->Button7->click(); // keeps the offset of the last Today
    QCOMPARE(form->WeekKind, 1);
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("", 1, 5));

    form->Button8->click();
    QCOMPARE(form->WeekOffset, quint8(1));
    QCOMPARE(form->WeekKind, 2);
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("", 2, 4));
    QCOMPARE(run.text(QStringLiteral("Label46")), QStringLiteral("знаменатель"));
}

// ---- day view -------------------------------------------------------------------------------

void TestMainWindow::chosenDayButtonGrows()
{
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    TForm1 *form = run.startWithTimetable();

    form->Button6->click();
    QCOMPARE(form->Button6->geometry(), QRect(9, 267, 85, 67));
    QCOMPARE(form->Button1->geometry(), QRect(14, 16, 75, 57));
    form->Button1->click();
    QCOMPARE(form->Button6->geometry(), QRect(14, 272, 75, 57));
    QCOMPARE(form->Button1->geometry(), QRect(9, 11, 85, 67));
    QCOMPARE(form->CurrentView, 1);
    form->Button1->click();
    QCOMPARE(form->Button1->geometry(), QRect(9, 11, 85, 67));
    QCOMPARE(form->Button6->geometry(), QRect(14, 272, 75, 57));
}

void TestMainWindow::selectorInWeekdayAndTodayViews()
{
    apptest::setDate(QDate(2005, 11, 7)); // numerator Monday
    Run run;
    TForm1 *form = run.startWithTimetable();

    // In the Today view the date decides, whatever the selector says.
    form->RadioButton2->click();
    QCOMPARE(form->CurrentView, 8);
    QCOMPARE(form->WeekKind, 1);
    QCOMPARE(run.text(QStringLiteral("Label46")), QStringLiteral("числитель"));

    form->Button4->click();
    QCOMPARE(form->CurrentView, 4);
    QCOMPARE(run.text(QStringLiteral("Label36")), QStringLiteral("Среду"));
    QCOMPARE(run.text(QStringLiteral("Label46")), QStringLiteral("знаменатель"));
    QCOMPARE(run.text(QStringLiteral("pred3")), subject("", 2, 3, 3));

    form->RadioButton1->click();
    QCOMPARE(form->CurrentView, 4);
    QCOMPARE(run.text(QStringLiteral("Label46")), QStringLiteral("числитель"));
    QCOMPARE(run.text(QStringLiteral("pred3")), subject("", 1, 3, 3));
    // Lesson texts take the colour of their type; the subject's hint holds the whole text.
    QCOMPARE(run.label(QStringLiteral("pred3"))->toolTip(), subject("", 1, 3, 3));
}

void TestMainWindow::computedWeekSurvivesDayOff()
{
    apptest::setDate(QDate(2024, 9, 8)); // Sunday, denominator by the date
    Run run;
    TForm1 *form = run.startWithTimetable();
    QVERIFY(!form->Panel32->isHidden());

    form->Button1->click();
    QVERIFY(form->Panel32->isHidden());
    QCOMPARE(form->WeekKind, 2);
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("", 2, 1));
    form->Button1->click();
    QCOMPARE(form->WeekKind, 1);
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("", 1, 1));
}

// ---- reload ---------------------------------------------------------------------------------

void TestMainWindow::reloadShowsSameWeekdayAgain()
{
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    TForm1 *form = run.startWithTimetable();
    form->Button5->click();

    run.folder.write(QStringLiteral("kmd.kmd"), apptest::timetableBytes("new"));
    form->sb1->click();
    QCOMPARE(form->CurrentView, 5);
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("new", 1, 4));
    QCOMPARE(run.text(QStringLiteral("Label36")), QStringLiteral("Четверг"));
}

void TestMainWindow::reloadWorksTodayOutAnew()
{
    apptest::setDate(QDate(2005, 9, 1));
    Run run;
    TForm1 *form = run.startWithTimetable();
    form->N18->trigger();

    form->Button12->click();
    QCOMPARE(form->CurrentView, 8);
    QCOMPARE(form->WeekKind, 2);
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("", 2, 4));
}

void TestMainWindow::reloadFailureKeepsView()
{
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    TForm1 *form = run.startWithTimetable();
    form->Button5->click();

    QFile::remove(run.folder.filePath(QStringLiteral("kmd.kmd")));
    run.writeSettings("par=9\r\nlekcolor=255\r\n");
    kmdtest::ShownBox report;
    kmdtest::answerMessageBox(QMessageBox::Ok, &report);
    form->Button12->click();
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);

    QCOMPARE(report.title, QStringLiteral("Kortelmund"));
    QCOMPARE(report.icon, QMessageBox::Critical);
    QVERIFY(report.text.endsWith(QLatin1Char('.')));
    QVERIFY(!run.folder.exists(QStringLiteral("kmd.kmd")));
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("", 1, 4));
    QCOMPARE(run.text(QStringLiteral("time1")), QStringLiteral("8:00"));
    QCOMPARE(run.statusPanel(1), QStringLiteral("текущий файл: \u2068kmd.kmd\u2069"));
    // The colours read before the failure are kept; the lessons keep the old ones.
    QCOMPARE(form->LekColor, kmd::Colour(255));
    QCOMPARE(form->Grid.at(1, 4, 1).color, kmd::Colour(0));
    QCOMPARE(run.textColour(QStringLiteral("pred1")), QColor(Qt::black));
}

// ---- display options ------------------------------------------------------------------------

void TestMainWindow::colourCommand_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("lesson"); // a lesson of the colour's type (see apptest::typeOf)

    QTest::newRow("lectures") << "N10"
                              << "lekColor" << 1;
    QTest::newRow("labs") << "N12"
                          << "labColor" << 2;
    QTest::newRow("exercises") << "N13"
                               << "uprColor" << 4;
    QTest::newRow("everything else") << "N14"
                                     << "ostColor" << 6;
}

void TestMainWindow::colourCommand()
{
    QFETCH(QString, item);
    QFETCH(QString, key);
    QFETCH(int, lesson);

    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    run.writeSettings("par=4\r\n");
    TForm1 *form = run.startWithTimetable();

    const QColor chosen(0x12, 0x34, 0x56);
    const kmd::Colour value = 0x563412;
    kmdtest::answerNextModal([chosen](QWidget *dialog) {
        auto *cd = qobject_cast<QColorDialog *>(dialog);
        QVERIFY(cd);
        cd->setCurrentColor(chosen);
        cd->accept();
    });
    KMD_CHECK(activate(form, item));
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);

    const auto setting
        = std::find_if(kmd::settings::AllKeys.begin(), kmd::settings::AllKeys.end(),
                       [&](const kmd::SettingKey *k) { return key == QLatin1String(k->readName); });
    QVERIFY(setting != kmd::settings::AllKeys.end());
    QCOMPARE(run.settings().readNumber(**setting), qint32(value));
    // Every lesson of the type, in both weeks and in hidden rows, and no other.
    for (int w = 1; w <= kmd::WeekKinds; ++w)
        for (int d = 1; d <= kmd::Days; ++d)
            for (int l = 1; l <= kmd::Lessons; ++l) {
                const bool sameType = apptest::typeOf(l) == apptest::typeOf(lesson);
                QCOMPARE(form->Grid.at(w, d, l).color, sameType ? value : kmd::Colour(0));
            }
    // The labels of every row, rows 5 to 9 hidden, show the new colour after the reload.
    for (int n = 1; n <= kmd::Lessons; ++n) {
        const QColor expected
            = apptest::typeOf(n) == apptest::typeOf(lesson) ? chosen : QColor(Qt::black);
        for (const char *prefix : {"pred", "tip", "aud"})
            QCOMPARE(run.textColour(QLatin1String(prefix) + QString::number(n)), expected);
    }
}

void TestMainWindow::colourDialogsRememberTheirOwnColour()
{
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    run.writeSettings("lekcolor=65280\r\n");
    TForm1 *form = run.startWithTimetable();

    QList<QColor> opened;
    bool answered = false;
    auto answer = [&](const QColor *choose) {
        answered = false;
        apptest::answerReusedDialog([&, choose](QWidget *dialog) {
            auto *cd = qobject_cast<QColorDialog *>(dialog);
            answered = true;
            if (!cd)
                return;
            opened << cd->currentColor();
            if (choose) {
                cd->setCurrentColor(*choose);
                cd->accept();
            } else {
                cd->reject();
            }
        });
    };
    const QColor red(Qt::red), blue(Qt::blue);
    answer(&red);
    form->N10->trigger();
    QVERIFY(answered);
    answer(nullptr);
    form->N10->trigger();
    QVERIFY(answered);
    // A cancelled dialog writes nothing but still reloads the file from disk.
    run.folder.write(QStringLiteral("kmd.kmd"), apptest::timetableBytes("saved"));
    answer(nullptr);
    form->N12->trigger();
    QVERIFY(answered);
    answer(&blue);
    form->N12->trigger();
    QVERIFY(answered);
    answer(nullptr);
    form->N10->trigger();
    QVERIFY(answered);

    // Black at first (not the stored green), then the colour last confirmed in that dialog.
    QCOMPARE(opened, (QList<QColor>{Qt::black, red, Qt::black, Qt::black, red}));
    QCOMPARE(run.settings().readNumber(kmd::settings::LectureColour), 255);
    QCOMPARE(run.settings().readNumber(kmd::settings::LabColour), 0xFF0000);
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("saved", 1, 1));
}

void TestMainWindow::defaultFileCommand()
{
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    run.folder.write(QStringLiteral("kmd.kmd"), apptest::timetableBytes());
    QDir(run.folder.path()).mkdir(QStringLiteral("term"));
    const QString other = run.folder.filePath(QStringLiteral("term/other.kmd"));
    run.folder.write(QStringLiteral("term/other.kmd"), apptest::timetableBytes("other"));
    TForm1 *form = run.start();

    kmdtest::acceptFileDialog(other, [](QFileDialog *fd) {
        auto *filter = fd->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(filter);
        QCOMPARE(filter->count(), 1);
        QCOMPARE(filter->currentText(), QStringLiteral("Расписание"));
    });
    form->N4->trigger();
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);
    QCOMPARE(run.settings().readText(kmd::settings::FileName).text,
             QDir::toNativeSeparators(other));
    QCOMPARE(form->CurrentFileName, QDir::toNativeSeparators(other));
    QCOMPARE(run.statusPanel(1),
             QStringLiteral("текущий файл: ")
                 + platform::isolated(QDir::toNativeSeparators(other)));
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("other", 1, 1));

    // Cancelling keeps the stored name, still reloads, and the dialog remembers the last file.
    run.folder.write(QStringLiteral("term/other.kmd"), apptest::timetableBytes("edited"));
    QStringList offered;
    apptest::answerReusedDialog([&offered](QWidget *dialog) {
        auto *fd = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(fd);
        offered = fd->selectedFiles();
        fd->reject();
    });
    form->N4->trigger();
    QCOMPARE(offered, QStringList{other});
    QCOMPARE(form->CurrentFileName, QDir::toNativeSeparators(other));
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("edited", 1, 1));
}

void TestMainWindow::lessonCountCommand()
{
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    TForm1 *form = run.startWithTimetable();
    form->show();

    countItem(form, 3)->trigger(); // "3"
    QCOMPARE(visibleRows(form), (QList<int>{1, 2, 3}));
    QCOMPARE(run.settings().readNumber(kmd::settings::LessonsPerDay), 3);
    // The checked item chosen again: the menu unchecks it, the command checks it again.
    countItem(form, 3)->trigger();
    QVERIFY(countItem(form, 3)->isChecked());
    QCOMPARE(visibleRows(form), (QList<int>{1, 2, 3}));

    // Rows that come back already hold the day on show, without a reload.
    run.folder.write(QStringLiteral("kmd.kmd"), apptest::timetableBytes("unloaded"));
    countItem(form, 7)->trigger(); // "7"
    QCOMPARE(visibleRows(form), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    for (int i = 0; i < kmd::Lessons; ++i)
        QCOMPARE(countItem(form, i + 1)->isChecked(), i == 6);
    QVERIFY(form->findChild<QWidget *>(QStringLiteral("Panel33"))->isVisible());
    QCOMPARE(run.text(QStringLiteral("pred7")), subject("", 1, 1, 7));
}

void TestMainWindow::optionWriteFailure_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("lessons a day") << "N41";
    QTest::newRow("lecture colour") << "N10";
    QTest::newRow("first week") << "N18";
}

void TestMainWindow::optionWriteFailure()
{
    QFETCH(QString, item);
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    TForm1 *form = run.startWithTimetable();
    // The settings file turns into a folder: every write to it fails from now on.
    QVERIFY(QFile::remove(run.settingsPath));
    QVERIFY(QDir().mkpath(run.settingsPath));
    run.folder.write(QStringLiteral("kmd.kmd"), apptest::timetableBytes("saved"));

    if (item == QLatin1String("N10")) {
        apptest::answerReusedDialog([](QWidget *dialog) {
            auto *cd = qobject_cast<QColorDialog *>(dialog);
            QVERIFY(cd);
            cd->setCurrentColor(Qt::red);
            cd->accept();
        });
    }
    kmdtest::ShownBox report, further;
    kmdtest::answerMessageBox(QMessageBox::Ok, &report);
    expectNoBox(&further);
    KMD_CHECK(activate(form, item));
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);

    QCOMPARE(report.title, QStringLiteral("Kortelmund"));
    QCOMPARE(report.icon, QMessageBox::Critical);
    QCOMPARE(report.text,
             QStringLiteral("Unable to write to ") + platform::isolated(run.settingsPath)
                 + QStringLiteral("."));
    QVERIFY(further.title.isEmpty());
    // The command stopped at the write: rows as they were, and no reload.
    QCOMPARE(visibleRows(form), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("", 1, 1));
    QCOMPARE(form->LekColor, kmd::Colour(0));
}

// ---- routes ---------------------------------------------------------------------------------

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
    TForm1 *form = run.startWithTimetable();
    TForm2 editor(form->windowIcon(), form->backgroundPicture());
    TForm3 about(form->windowIcon());
    TForm5 exporter(form->windowIcon());
    form->setWindows(&editor, &about, &exporter);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));

    QWidget *shown = nullptr;
    QString source;
    kmdtest::answerNextModal([&](QWidget *dialog) {
        shown = dialog;
        source = exporter.SourceFileName;
        if (auto *d = qobject_cast<QDialog *>(dialog))
            d->reject();
    });
    KMD_CHECK(activate(form, control));
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);

    QWidget *expected = window == "editor" ? static_cast<QWidget *>(&editor)
        : window == "export"               ? static_cast<QWidget *>(&exporter)
                                           : static_cast<QWidget *>(&about);
    QCOMPARE(shown, expected);
    if (window == "export")
        QCOMPARE(source, form->CurrentFileName);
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
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QSignalSpy closed(form, &TForm1::closed);

    KMD_CHECK(activate(form, control));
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

    form->Button11->click();
    QTRY_VERIFY(form->isMinimized());
    // What the minimise set going (a hide would follow the state change at once) has run.
    QCoreApplication::processEvents();
    QVERIFY(!form->isHidden());
    form->N15->trigger();
    QTRY_VERIFY(!form->isMinimized());
    QVERIFY(form->isVisible());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
