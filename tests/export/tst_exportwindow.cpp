// The export window on a real display: its controls, reading the timetable on every showing,
// the save dialog, replacing the file, opening it afterwards and reporting write failures.

#include "checks.h"
#include "export/tform5.h"
#include "modalanswer.h"
#include "placerecorder.h"
#include "testfolder.h"
#include "timetable/cp1251.h"
#include "widgets/fonts.h"
#include "windowtest.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>

#include "platform/safefile.h"
#include "timetable/timetablefile.h"

#include <memory>
#include <sys/stat.h>

using namespace kmdtest;

namespace {

// Timetable fields and the exported HTML are compared as raw cp1251 bytes, while the literals here
// are UTF-8. Expected Cyrillic text has to pass through this first, or no comparison with it would
// match.
QByteArray cp(const char *utf8)
{
    return kmd::cp1251::encodeLossy(QString::fromUtf8(utf8));
}

// Answers the save dialog that the next export brings up: types `path` into its name box (a
// null path keeps the name it offers) and saves. `beforeSave` runs first, to schedule answers
// for what the save brings up; `offered`, when given, receives what the name box held when the
// dialog came up.
void saveAs(const QString &path, std::function<void(QFileDialog *)> beforeSave = {},
            QString *offered = nullptr)
{
    // The callback runs when the dialog comes up, after saveAs has returned, so `beforeSave` is
    // captured by value. `offered` is a bare pointer, and the string behind it must outlive the
    // click that opens the dialog.
    kmdtest::acceptFileDialog(path, [beforeSave, offered](QFileDialog *fd) {
        auto *name = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // A failed check here leaves only the callback, so the failure is recorded but the
        // caller's code carries on.
        QVERIFY(name);
        if (offered)
            *offered = name->text();
        if (beforeSave)
            beforeSave(fd);
    });
}

} // namespace

// Stands in for the desktop: every file the window asks to open lands here instead.
class OpenRequests : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Qt calls this slot by its name, so the name must match the "open" string passed to
    // setUrlHandler, and the single QUrl parameter is what Qt requires of a handler.
    void open(const QUrl &url) { urls.append(url); }
};

// Each test function, and each data row of one, gets a fresh window and a fresh folder from
// init(). Options, the remembered file name and files on disk therefore never carry over from one
// test to the next, only between showings inside a test.
class TestExportWindow : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void layoutAndDefaults();
    void controlLayout_data();
    void controlLayout();
    void controlsDriveOptions();
    void readsFileOnEveryShowing();
    void refusedFileKeepsPreviousTimetable_data();
    void refusedFileKeepsPreviousTimetable();
    void unreadableFile_data();
    void unreadableFile();
    void exportReplacesWithoutQuestion();
    void cancelledSaveWritesAndOpensNothing();
    void opensWrittenFileWhenAsked_data();
    void opensWrittenFileWhenAsked();
    void writeFailureIsReported();
    void refusesToReplaceWhatIsNoFile();

private:
    void showWith(const QString &source, ShownBox *message = nullptr);
    void exportTo(const QString &path);
    // Gives null for an unknown object name, and callers use the result unchecked, so renaming a
    // control in the window crashes the test instead of failing a comparison.
    QPushButton *button(const char *name) { return m_form->findChild<QPushButton *>(name); }
    QCheckBox *box(const char *name) { return m_form->findChild<QCheckBox *>(name); }

    // Lives as long as the test object because it is registered once for the whole run. Only its
    // list is emptied between tests.
    OpenRequests m_opened;
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<TForm5> m_form;
};

void TestExportWindow::initTestCase()
{
    // The handler is process-wide: from here on, QDesktopServices::openUrl with a file: URL ends
    // in m_opened and starts no browser on the machine running the tests.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opened, "open");
}

void TestExportWindow::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

// Qt Test runs this before every test function and every data row. The window is built but not
// shown, so a test can still set its source, or inspect the controls as constructed.
void TestExportWindow::init()
{
    m_folder = std::make_unique<TestFolder>();
    m_form = std::make_unique<TForm5>(QIcon());
    m_opened.urls.clear();
}

void TestExportWindow::cleanup()
{
    // The window goes before the folder holding its files. This slot replaces the one of the base
    // class, so that one has to be called by name.
    m_form.reset();
    m_folder.reset();
    WindowTest::cleanup();
}

// Shows the window on `source`; `message`, when given, receives the message box the showing
// must raise. Without it any message box is a failure, closed so that the test goes on.
void TestExportWindow::showWith(const QString &source, ShownBox *message)
{
    // Must be set before show(), as the window reads its source while being shown.
    m_form->SourceFileName = source;
    QString unexpected;
    // Declared after `unexpected`, so it is destroyed first and its handler cannot write to a
    // string that is gone.
    QTimer guard;
    guard.setInterval(50);
    // A message box raised during show() runs its own event loop, and show() does not return until
    // the box closes. The timer still fires inside that loop, which is how the box gets noticed,
    // its text kept and the test freed.
    connect(&guard, &QTimer::timeout, [&unexpected] {
        if (auto *b = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            unexpected = b->text();
            b->reject();
        }
    });
    // The answer is arranged before show() for the same reason: once the box is up, control no
    // longer comes back here to deal with it.
    if (message)
        answerMessageBox(QMessageBox::Ok, message);
    else
        guard.start();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // An answer still pending means the expected message box never came, so a silent showing fails
    // too when `message` was given.
    QCOMPARE(pendingAnswers(), 0);
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("unexpected message: ") + unexpected));
}

// The dialog's answer is arranged first because the click itself brings the dialog up. The export
// is over when the click returns, so callers may read the file at once. A failed check returns
// from this helper only, not from the test that called it.
void TestExportWindow::exportTo(const QString &path)
{
    saveAs(path);
    button("exportbtn")->click();
    QCOMPARE(pendingAnswers(), 0);
}

void TestExportWindow::layoutAndDefaults()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Экспорт в HTML"));
    // 544 x 375 with the frame the window manager adds, which it adds as the window appears.
    m_folder->write("t.kmd", kmdtest::fixture("export/current.kmd"));
    KMD_CHECK(showWith(m_folder->filePath("t.kmd")));
    QTRY_COMPARE(outerGeometry(m_form.get()).size(), QSize(544, 375));
    // A window of fixed size would have equal minimum and maximum sizes.
    QVERIFY(m_form->minimumSize() != m_form->maximumSize()); // an ordinary resizable frame
    QCOMPARE(m_form->font().family(), widgets::layoutFamily("MS Sans Serif"));
    QCOMPARE(m_form->font().pixelSize(), 11);

    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    const QIcon mainIcon(picture);
    TForm5 withIcon(mainIcon);
    // Equal cache keys mean the very same icon was handed on, not one that merely looks alike.
    QCOMPARE(withIcon.windowIcon().cacheKey(), mainIcon.cacheKey());

    for (int k = 1; k <= 12; ++k) {
        auto *b = m_form->findChild<QRadioButton *>(QStringLiteral("RadioButton%1").arg(k));
        QVERIFY2(b, qPrintable(QString::number(k)));
        // Two buttons can be checked at once because they sit in different group boxes: 9 is the
        // lesson count, and 10 is the first of the three week choices, giving the LessonCount of 9
        // and WeekMode of 0 checked below.
        QCOMPARE(b->isChecked(), k == 9 || k == 10);
    }
    for (int k = 1; k <= 6; ++k)
        QVERIFY(box(qPrintable(QStringLiteral("CheckBox%1").arg(k)))->isChecked());
    QVERIFY(box("zapusk")->isChecked());

    QCOMPARE(m_form->LessonCount, 9);
    QCOMPARE(m_form->WeekMode, 0);
    for (bool day : m_form->DayFilter)
        QVERIFY(day);

    QVERIFY(m_form->sd1());
    QCOMPARE(m_form->sd1()->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(m_form->sd1()->nameFilters(), QStringList{"*.html (*.html)"});
    QCOMPARE(m_form->sd1()->defaultSuffix(), QStringLiteral("html"));
    // Switches off Qt's own overwrite question; exportReplacesWithoutQuestion checks the resulting
    // behaviour.
    QVERIFY(m_form->sd1()->testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(m_form->sd1(), m_form->sd1()); // one dialog for the whole run
}

void TestExportWindow::controlLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName"); // "Form5" for the window itself
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry"); // relative to the parent

    QTest::newRow("lesson group") << "GroupBox1"
                                  << "Form5"
                                  << "Число занятий" << QRect(16, 8, 121, 185);
    QTest::newRow("week group") << "GroupBox2"
                                << "Form5"
                                << "Числитель-знаменатель" << QRect(144, 8, 169, 73);
    QTest::newRow("day group") << "GroupBox3"
                               << "Form5"
                               << "Дни недели" << QRect(144, 96, 121, 121);
    // Rows are 16 pixels apart while each button is 17 high, so neighbours overlap by one pixel.
    // Button 9 lies at y = 24 + 16 * 8 = 152 and ends at 169, inside the group's height of 185.
    for (int k = 1; k <= 9; ++k)
        QTest::addRow("lessons %d", k) << QStringLiteral("RadioButton%1").arg(k) << "GroupBox1"
                                       << QString::number(k) << QRect(8, 24 + 16 * (k - 1), 73, 17);
    const QStringList weekTexts{"Числитель+знаменатель", "Только числитель", "Только знаменатель"};
    // The week choices continue the numbering of the lesson buttons: k = 2 is RadioButton12 at y =
    // 16 + 32 = 48. A width of -1 tells controlLayout() not to compare the width.
    for (int k = 0; k < 3; ++k)
        QTest::addRow("week choice %d", k)
            << QStringLiteral("RadioButton%1").arg(10 + k) << "GroupBox2" << weekTexts[k]
            << QRect(8, 16 + 16 * k, -1, 17); // width is free
    const QStringList dayNames{"Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота"};
    for (int k = 1; k <= 6; ++k)
        QTest::addRow("day %d", k) << QStringLiteral("CheckBox%1").arg(k) << "GroupBox3"
                                   << dayNames[k - 1] << QRect(8, 16 + 16 * (k - 1), 97, 17);
    QTest::newRow("open after export")
        << "zapusk"
        << "Form5"
        << "Запустить файл после экспорта" << QRect(16, 224, 209, 17);
    QTest::newRow("export") << "exportbtn"
                            << "Form5"
                            << "Экспорт" << QRect(248, 288, 75, 25);
    QTest::newRow("exit") << "cnclbtn"
                          << "Form5"
                          << "Выход" << QRect(336, 288, 75, 25);
}

// Works on the window as constructed, without showing it, so the positions are those set up by the
// constructor.
void TestExportWindow::controlLayout()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);

    auto *w = m_form->findChild<QWidget *>(name);
    QVERIFY(w);
    QVERIFY(w->parentWidget());
    QCOMPARE(w->parentWidget()->objectName(), parentName);
    // A group box keeps its caption in title(). The other controls in the table are buttons of
    // some kind, so text() of their common base class serves them.
    if (auto *group = qobject_cast<QGroupBox *>(w))
        QCOMPARE(group->title(), text);
    else
        QCOMPARE(qobject_cast<QAbstractButton *>(w)->text(), text);
    QRect actual = w->geometry();
    // Overwrites the real width with the row's marker, so the single comparison below still checks
    // position and height.
    if (geometry.width() < 0)
        actual.setWidth(-1);
    QCOMPARE(actual, geometry);
}

void TestExportWindow::controlsDriveOptions()
{
    ShownBox notFound; // what it says is another test's business
    KMD_CHECK(showWith(m_folder->filePath("missing.kmd"), &notFound));
    // Button numbers map to options by offset: RadioButton3 gives LessonCount 3, RadioButton12
    // gives WeekMode 12 - 10 = 2, and CheckBox2 and CheckBox6 clear DayFilter[1] and DayFilter[5].
    m_form->findChild<QRadioButton *>("RadioButton3")->click();
    m_form->findChild<QRadioButton *>("RadioButton12")->click();
    box("CheckBox2")->click();
    box("CheckBox6")->click();
    QCOMPARE(m_form->LessonCount, 3);
    QCOMPARE(m_form->WeekMode, 2);
    QCOMPARE(m_form->DayFilter, (std::array<bool, 6>{true, false, true, true, true, false}));

    m_form->findChild<QRadioButton *>("RadioButton11")->click();
    box("CheckBox2")->click();
    QCOMPARE(m_form->WeekMode, 1);
    QVERIFY(m_form->DayFilter[1]);

    // The options survive leaving the window and coming back, by "Выход" or the close box.
    box("zapusk")->setChecked(false);
    // Leaving only hides the window. The same object is shown again below, and the missing source
    // raises its message a second time, so that showing needs an answer of its own.
    button("cnclbtn")->click();
    QVERIFY(!m_form->isVisible());
    KMD_CHECK(showWith(m_folder->filePath("missing.kmd"), &notFound));
    QCOMPARE(m_form->LessonCount, 3);
    QCOMPARE(m_form->WeekMode, 1);
    QVERIFY(m_form->findChild<QRadioButton *>("RadioButton3")->isChecked());
    QVERIFY(m_form->findChild<QRadioButton *>("RadioButton11")->isChecked());
    QCOMPARE(m_form->DayFilter, (std::array<bool, 6>{true, true, true, true, true, false}));
    QVERIFY(!box("CheckBox6")->isChecked());
    QVERIFY(!box("zapusk")->isChecked());

    // The options reach the document: one lesson row per day, Saturday left out.
    m_folder->write("t.kmd", kmdtest::fixture("export/current.kmd"));
    QVERIFY(m_form->close());
    QVERIFY(!m_form->isVisible());
    KMD_CHECK(showWith(m_folder->filePath("t.kmd")));
    box("zapusk")->setChecked(false);
    // One lesson with one kind of week gives each day a single row, hence rowspan="1" for Monday.
    // "9.40" is the second lesson's time, so its absence at the end shows that no further lesson
    // was written.
    m_form->findChild<QRadioButton *>("RadioButton1")->click();
    KMD_CHECK(exportTo(m_folder->filePath("out.html")));
    const QByteArray html = m_folder->read("out.html");
    QVERIFY(
        html.contains(cp("<td width=\"58\" rowspan=\"1\">ПН</td>\r\n<td width=\"62\">8.00</td>\r\n"
                         "<td>Физика</td>\r\n<td width=\"68\">лекция</td>")));
    QVERIFY(html.contains(cp(">ПТ<")));
    QVERIFY(!html.contains(cp(">СБ<")));
    QVERIFY(!html.contains("9.40"));
}

void TestExportWindow::readsFileOnEveryShowing()
{
    // Watching starts before the first showing, so that it covers the moment the window appears as
    // well as where it ends up.
    kmdtest::PlaceRecorder places;
    places.watch(m_form.get());
    m_folder->write("t.kmd", kmdtest::fixture("export/current.kmd"));
    KMD_CHECK(showWith(m_folder->filePath("t.kmd")));
    QScreen *screen = m_form->screen();
    QVERIFY(screen);
    const QPoint centre = screen->availableGeometry().center();
    // The window manager may place and frame the window late, so the check is retried. One pixel
    // of difference is allowed because the centre of an even-sized rectangle has to be rounded.
    QTRY_VERIFY2((outerGeometry(m_form.get()).center() - centre).manhattanLength() <= 1,
                 qPrintable(QDebug::toString(outerGeometry(m_form.get()))));
    KMD_CHECK(kmdtest::verifyAppearedInPlace(places, m_form.get()));
    // Grid indices count from 1, as kind of week, day, lesson; at(1, 6, 9) is the ninth lesson on
    // Saturday. The `times` array counts from 0, so times[1] belongs to the second lesson. The
    // angle brackets in "7<б>" are kept unescaped in the grid.
    QCOMPARE(m_form->ExportGrid.grid.at(2, 1, 2).pred, cp("Химия"));
    QCOMPARE(m_form->ExportGrid.grid.at(1, 6, 9).aud, cp("7<б>"));
    QCOMPARE(m_form->ExportGrid.times[1], QByteArray("9.40"));
    button("cnclbtn")->click();

    // A file that ends early leaves the rest empty, without a message. The window was moved
    // away meanwhile: each showing puts it back in the middle of the screen.
    m_form->move(0, 0);
    m_folder->write("t.kmd", kmdtest::fixture("export/short.kmd"));
    KMD_CHECK(showWith(m_folder->filePath("t.kmd")));
    QTRY_VERIFY2((outerGeometry(m_form.get()).center() - centre).manhattanLength() <= 1,
                 qPrintable(QDebug::toString(outerGeometry(m_form.get()))));
    KMD_CHECK(kmdtest::verifyAppearedInPlace(places, m_form.get()));
    QCOMPARE(m_form->ExportGrid.grid.at(1, 1, 1).pred, cp("Математика"));
    QCOMPARE(m_form->ExportGrid.grid.at(1, 1, 1).tip, QByteArray());
    // This cell held "Химия" after the first showing. Finding it empty proves that a short file
    // replaces the whole timetable and is not laid over the previous one.
    QCOMPARE(m_form->ExportGrid.grid.at(2, 1, 2).pred, QByteArray());
    QCOMPARE(m_form->ExportGrid.times[0], QByteArray());
}

void TestExportWindow::refusedFileKeepsPreviousTimetable_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("legacy form") << "export/legacy.kmd";
    QTest::newRow("mark in capitals") << "export/capital-mark.kmd";
}

// Checks the refusal twice: before anything was read, when the export must come out empty, and
// after a good read, when the export must still hold that earlier timetable.
void TestExportWindow::refusedFileKeepsPreviousTimetable()
{
    QFETCH(QString, fixture);
    m_folder->write("refused.kmd", kmdtest::fixture(fixture));
    m_folder->write("good.kmd", kmdtest::fixture("export/current.kmd"));
    box("zapusk")->setChecked(false);

    ShownBox shown;
    KMD_CHECK(showWith(m_folder->filePath("refused.kmd"), &shown));
    QCOMPARE(shown.text, QStringLiteral("Требуется файл расписания версии 2.2!"));
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QVERIFY(m_form->isVisible());
    QVERIFY(button("exportbtn")->isEnabled());

    // Nothing was ever read: the table has empty cells.
    KMD_CHECK(exportTo(m_folder->filePath("first.html")));
    const QByteArray first = m_folder->read("first.html");
    // An empty time cell is accepted in either of two forms, one spanning a single row and one
    // spanning two.
    QVERIFY(first.contains("<td width=\"62\"></td>")
            || first.contains("<td width=\"56\" rowspan=\"2\"></td>"));
    QVERIFY(first.contains("<td></td>"));
    QVERIFY(!first.contains(cp("Старый")));
    QVERIFY(!first.contains(cp("Физика")));

    // show() on a visible window does nothing, so without hiding it first the next source would
    // not be read.
    m_form->hide();
    KMD_CHECK(showWith(m_folder->filePath("good.kmd")));
    m_form->hide();
    ShownBox again;
    KMD_CHECK(showWith(m_folder->filePath("refused.kmd"), &again));
    QCOMPARE(again.text, QStringLiteral("Требуется файл расписания версии 2.2!"));
    KMD_CHECK(exportTo(m_folder->filePath("second.html")));
    const QByteArray second = m_folder->read("second.html");
    QVERIFY(second.contains(cp("<td>Физика</td>")));
    QVERIFY(second.contains(cp("<td>Химия</td>")));
    QVERIFY(!second.contains(cp("Старый")));
}

void TestExportWindow::unreadableFile_data()
{
    QTest::addColumn<QString>("source"); // relative to the test folder, or absolute
    QTest::newRow("no such file") << "nowhere.kmd";
    QTest::newRow("no file named") << "";
    QTest::newRow("a folder") << "folder";
    // Opening a FIFO for reading normally blocks until someone opens it for writing. The window
    // has to turn it down without waiting, or this row would hang.
    QTest::newRow("a FIFO nobody writes") << "pipe.kmd";
    QTest::newRow("larger than any timetable") << "huge.kmd";
    // Opens, but the very first read fails (nothing is mapped at address 0).
    if (QFile::exists("/proc/self/mem"))
        QTest::newRow("read fails") << "/proc/self/mem";
}

void TestExportWindow::unreadableFile()
{
    QFETCH(QString, source);
    m_folder->write("good.kmd", kmdtest::fixture("export/current.kmd"));
    QVERIFY(QDir(m_folder->path()).mkdir("folder"));
    // The FIFO is created only for its own row, with read permission granted, so that a refusal
    // comes from the kind of file and not from access rights.
    if (source == "pipe.kmd" && ::mkfifo(QFile::encodeName(m_folder->filePath(source)), 0644) != 0)
        QSKIP("no FIFO here");
    // The first line is one that a current timetable starts with, so the version is not what gets
    // refused. Growing the file to one byte over the limit tests the boundary without writing the
    // data out. Leaving the block closes the file before the window reads it.
    if (source == "huge.kmd") {
        QFile huge(m_folder->filePath(source));
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.write("v22\r\n") == 5
                && huge.resize(kmd::MaxTimetableFileSize + 1));
    }
    KMD_CHECK(showWith(m_folder->filePath("good.kmd")));
    m_form->hide();

    ShownBox shown;
    KMD_CHECK(showWith(
        source.isEmpty() || QDir::isAbsolutePath(source) ? source : m_folder->filePath(source),
        &shown));
    // All these causes share one message and the critical icon, whereas a file of the wrong
    // version gets a warning with a text of its own.
    QCOMPARE(shown.text, QStringLiteral("Файл не найден!"));
    QCOMPARE(shown.icon, QMessageBox::Critical);
    QCOMPARE(shown.title, QStringLiteral("Kortelmund"));
    QVERIFY(m_form->isVisible());
    QVERIFY(button("exportbtn")->isEnabled());
    // Nothing was read: the timetable of the last good read stays.
    QCOMPARE(m_form->ExportGrid.grid.at(1, 1, 1).pred, cp("Физика"));
    QCOMPARE(m_form->ExportGrid.grid.at(2, 1, 2).pred, cp("Химия"));
    QCOMPARE(m_form->ExportGrid.times[8], QByteArray("---"));
}

void TestExportWindow::exportReplacesWithoutQuestion()
{
    m_folder->write("t.kmd", kmdtest::fixture("export/current.kmd"));
    KMD_CHECK(showWith(m_folder->filePath("t.kmd")));
    box("zapusk")->setChecked(false);
    const QString target = m_folder->filePath("plan.html");
    // Starts with a value the dialog would not offer, so the empty string found later shows that
    // the name box was really read.
    QString firstOffered = QStringLiteral("unset");
    saveAs(target, {}, &firstOffered);
    button("exportbtn")->click();
    QCOMPARE(pendingAnswers(), 0);
    QCOMPARE(firstOffered, QString()); // no initial file name
    const QByteArray before = m_folder->read("plan.html");
    QVERIFY(before.contains(cp(">СБ<")));

    // The dialog offers the name confirmed last time; accepting it must replace the file
    // straight away. A question, if one came, is turned down and the dialog cancelled.
    m_form->findChild<QRadioButton *>("RadioButton11")->click();
    QString offered;
    bool questioned = false;
    // Ends the timer below with this function. If the test finishes within the 500 ms, the
    // callback is dropped and never touches the local variables it refers to.
    QObject guardScope;
    saveAs(QString(), [&](QFileDialog *fd) {
        offered = fd->selectedFiles().value(0);
        // An overwrite question would hold the click in its own event loop, where this timer fires
        // and closes it. With no question the click simply returns, perhaps before the timer is
        // due. The QPointer turns null if the dialog is destroyed in the meantime.
        QTimer::singleShot(500, &guardScope, [&questioned, fd = QPointer<QFileDialog>(fd)] {
            if (auto *q = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                questioned = true;
                q->reject();
                if (fd)
                    fd->reject();
            }
        });
    });
    button("exportbtn")->click();
    QCOMPARE(pendingAnswers(), 0);
    QVERIFY(!questioned);
    QCOMPARE(offered, target);

    const QByteArray after = m_folder->read("plan.html");
    // RadioButton11 changed the week choice between the exports, so the content must differ. With
    // one kind of week and nine lessons Monday spans nine rows, which shows the second export
    // replaced the first.
    QVERIFY(after != before);
    QVERIFY(after.contains(cp("<td width=\"58\" rowspan=\"9\">ПН</td>")));
    QCOMPARE(QDir(m_folder->path()).entryList({"*.html"}, QDir::Files), QStringList{"plan.html"});
}

void TestExportWindow::cancelledSaveWritesAndOpensNothing()
{
    ShownBox ignored;
    // A missing source is used on purpose: no timetable is put in the folder, so after the cancel
    // it can be required to be completely empty.
    KMD_CHECK(showWith(m_folder->filePath("missing.kmd"), &ignored));
    // With opening switched on, an empty list of requests at the end is due to the cancel and not
    // to the check box.
    QVERIFY(box("zapusk")->isChecked());
    rejectNextDialog();
    button("exportbtn")->click();
    QCOMPARE(pendingAnswers(), 0);
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(m_opened.urls.isEmpty());
    QVERIFY(m_form->isVisible());
}

void TestExportWindow::opensWrittenFileWhenAsked_data()
{
    QTest::addColumn<bool>("zapusk");
    QTest::newRow("ticked") << true;
    QTest::newRow("unticked") << false;
}

void TestExportWindow::opensWrittenFileWhenAsked()
{
    QFETCH(bool, zapusk);
    m_folder->write("t.kmd", kmdtest::fixture("export/current.kmd"));
    KMD_CHECK(showWith(m_folder->filePath("t.kmd")));
    box("zapusk")->setChecked(zapusk);

    // Typed without an extension: the dialog adds "html".
    KMD_CHECK(exportTo(m_folder->filePath("week")));
    const QString written = m_folder->filePath("week.html");
    QVERIFY(QFile::exists(written));
    // Gives a request that was queued, not made directly, the chance to arrive before the list is
    // checked. This matters most for the unticked case, which would otherwise pass too early.
    QCoreApplication::processEvents();
    if (zapusk)
        QCOMPARE(m_opened.urls, QList<QUrl>{QUrl::fromLocalFile(written)});
    else
        QVERIFY(m_opened.urls.isEmpty());
    QVERIFY(m_form->isVisible());
}

void TestExportWindow::writeFailureIsReported()
{
    m_folder->write("t.kmd", kmdtest::fixture("export/current.kmd"));
    KMD_CHECK(showWith(m_folder->filePath("t.kmd")));
    // A folder that is really a file: no user, root included, can create anything inside it.
    m_folder->write("blocker", "x");
    const QString target = m_folder->filePath("blocker/out.html");

    ShownBox report;
    // The answer to the error box is arranged once the save dialog is up, since the box comes only
    // after it. The zero count of pending answers then proves that both appeared.
    saveAs(target, [&report](QFileDialog *) { answerMessageBox(QMessageBox::Ok, &report); });
    button("exportbtn")->click();
    QCOMPARE(pendingAnswers(), 0);

    QCOMPARE(report.title, QStringLiteral("Kortelmund"));
    QCOMPARE(report.icon, QMessageBox::Critical);
    QVERIFY(!report.text.isEmpty());
    QVERIFY(!QFile::exists(target));
    QCOMPARE(m_folder->read("blocker"), QByteArray("x"));
    // The check box is still ticked by default here, so a failed write must itself hold back the
    // opening.
    QVERIFY(m_opened.urls.isEmpty());
}

void TestExportWindow::refusesToReplaceWhatIsNoFile()
{
    m_folder->write("t.kmd", kmdtest::fixture("export/current.kmd"));
    showWith(m_folder->filePath("t.kmd"));
    const QString target = m_folder->filePath("week.html");
    // The target name exists but is a FIFO. Writing straight into it could block for want of a
    // reader, and renaming a finished file over it would destroy it; the checks below rule out
    // both.
    if (::mkfifo(QFile::encodeName(target), 0644) != 0)
        QSKIP("no FIFO here");

    ShownBox report;
    saveAs(target, [&report](QFileDialog *) { answerMessageBox(QMessageBox::Ok, &report); });
    button("exportbtn")->click();
    QCOMPARE(pendingAnswers(), 0);

    // The expected text is built with the same platform function from the target's path and the
    // reason, so the wording around them is not fixed here.
    QCOMPARE(report.text, platform::fileErrorText(target, "это канал (FIFO), а не файл."));
    QVERIFY(QFileInfo::exists(target) && !QFileInfo(target).isFile()); // still the FIFO
    QVERIFY(m_opened.urls.isEmpty());
}

// Both Q_OBJECT classes are declared in this source file and not in a header, so the moc output
// has to be included after them.
QTEST_MAIN(TestExportWindow)
#include "tst_exportwindow.moc"
