// The display options on the real main window: the lessons a day, the colours of the lesson
// types, the default timetable file, and an option whose write fails.

#include "app/mainlayout.h"
#include "appfixture.h"
#include "checks.h"
#include "modalanswer.h"
#include "platform/isolated.h"
#include "windowtest.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QtTest>

#include <algorithm>

using apptest::activate;
using apptest::countItem;
using apptest::expectNoBox;
using apptest::Run;
using apptest::subject;

namespace {

// Gives the 1-based numbers of the lesson rows on show. A row counts only when all five of its
// panels exist and none is hidden, so a half-hidden row or a misnamed panel drops out of the list
// and fails the comparison.
QList<int> visibleRows(TForm1 *form)
{
    QList<int> rows;
    for (int row = 1; row <= kmd::Lessons; ++row) {
        const mainlayout::LessonRow &r = mainlayout::LessonRows[row - 1];
        bool shown = true;
        for (const char *name : {r.number, r.time, r.subject, r.type, r.room}) {
            auto *panel = form->findChild<QFrame *>(QLatin1String(name));
            // isHidden() reports an explicit hide, so this also works on a form that was never
            // shown; isVisible() would be false for every panel there.
            if (!panel || panel->isHidden())
                shown = false;
        }
        if (shown)
            rows << row;
    }
    return rows;
}

} // namespace

// Each test sets the date to Monday 7 November 2005 before it starts the window, so the day on
// show is week 1, day 1 and the expected texts are subject(tag, 1, 1, n). Writing the timetable
// file again with another tag while the window runs tells whether a command reloaded it: the
// labels show the new tag only after a reload.
class TestDisplaySettings : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void storedLessonCount_data();
    void storedLessonCount();
    void colourCommand_data();
    void colourCommand();
    void colourDialogsRememberTheirOwnColour();
    void defaultFileCommand();
    void lessonCountCommand();
    void optionWriteFailure_data();
    void optionWriteFailure();
};

void TestDisplaySettings::storedLessonCount_data()
{
    QTest::addColumn<QByteArray>("par");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("checked"); // 0: no count item checked
    QTest::addColumn<QString>("storedAfter");

    QTest::newRow("4") << QByteArray("par=4") << 4 << 4 << "4";
    QTest::newRow("1") << QByteArray("par=1") << 1 << 1 << "1";
    // A number outside 1 to 9 stays in the file as it is: all nine rows show and no menu item is
    // checked. Text that is no number, as in the last row, reads back as 9 after the start and
    // checks item 9.
    QTest::newRow("0 runs no count") << QByteArray("par=0") << 9 << 0 << "0";
    QTest::newRow("12 runs no count") << QByteArray("par=12") << 9 << 0 << "12";
    QTest::newRow("no number reads 9") << QByteArray("par=many") << 9 << 9 << "9";
}

void TestDisplaySettings::storedLessonCount()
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
    // With `checked` 0 no n matches, so the loop then requires all nine items to be unchecked.
    for (int n = 1; n <= kmd::Lessons; ++n)
        QCOMPARE(countItem(form, n)->isChecked(), n == checked);
    // The value is read through a new SettingsFile on the same path, not from the form's state.
    QTEST(run.settings().readText(kmd::settings::LessonsPerDay).text, "storedAfter");
    // Hidden rows are filled all the same.
    QCOMPARE(run.text(QStringLiteral("pred9")), subject("", 1, 1, 9));
}

void TestDisplaySettings::colourCommand_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("key");
    // Lesson 6 stands for the remaining types because typeOf() gives TypeNone for even numbers
    // other than 2 and 4.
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

void TestDisplaySettings::colourCommand()
{
    QFETCH(QString, item);
    QFETCH(QString, key);
    QFETCH(int, lesson);

    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    // Four rows on show leave lessons 5 to 9 hidden. Lessons 6 and 8, the only ones of TypeNone,
    // are both among them, so the last data row is checked on hidden labels alone.
    run.writeSettings("par=4\r\n");
    TForm1 *form = run.startWithTimetable();

    const QColor chosen(0x12, 0x34, 0x56);
    // The stored colour keeps red in the lowest byte and blue in the highest: red 0x12, green
    // 0x34, blue 0x56 become 0x563412. Three different bytes make a swapped order show up.
    const kmd::Colour value = 0x563412;
    // The answer has to be scheduled before the command runs, because activate() does not return
    // until the modal dialog is closed.
    kmdtest::answerNextModal([chosen](QWidget *dialog) {
        auto *cd = qobject_cast<QColorDialog *>(dialog);
        QVERIFY(cd);
        cd->setCurrentColor(chosen);
        cd->accept();
    });
    // A missing control ends in QFAIL, which returns only from activate() itself, hence the call
    // through KMD_CHECK.
    KMD_CHECK(activate(form, item));
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);

    // Finds the setting by the name it is read under. The result is an iterator to a pointer, so
    // it takes two dereferences, and only after the check against end().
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
                // No colours were stored beforehand, so lessons of the other types must still hold
                // 0, which is black.
                QCOMPARE(form->state().Grid.at(w, d, l).color, sameType ? value : kmd::Colour(0));
            }
    // The labels of every row, rows 5 to 9 hidden, show the new colour after the reload.
    for (int n = 1; n <= kmd::Lessons; ++n) {
        const QColor expected
            = apptest::typeOf(n) == apptest::typeOf(lesson) ? chosen : QColor(Qt::black);
        for (const char *prefix : {"pred", "tip", "aud"})
            QCOMPARE(run.textColour(QLatin1String(prefix) + QString::number(n)), expected);
    }
}

void TestDisplaySettings::colourDialogsRememberTheirOwnColour()
{
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    // 65280 is 0x00FF00, pure green.
    run.writeSettings("lekcolor=65280\r\n");
    TForm1 *form = run.startWithTimetable();

    QList<QColor> opened;
    bool answered = false;
    // Schedules one answer: it notes the colour the dialog opened with, then confirms *choose, or
    // cancels when choose is null. The pointer is used later, inside the dialog, so the colour
    // must outlive the call; red and blue are locals of the test for that reason. Resetting
    // `answered` lets the check after each command prove that this command opened a dialog.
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
    // Five openings follow: N10 confirmed with red, N10 cancelled, N12 cancelled, N12 confirmed
    // with blue, N10 cancelled. Each adds one entry to `opened`, in this order.
    answer(&red);
    activate(form, QStringLiteral("N10"));
    QVERIFY(answered);
    answer(nullptr);
    activate(form, QStringLiteral("N10"));
    QVERIFY(answered);
    // A cancelled dialog writes nothing but still reloads the file from disk.
    run.folder.write(QStringLiteral("kmd.kmd"), apptest::timetableBytes("saved"));
    answer(nullptr);
    activate(form, QStringLiteral("N12"));
    QVERIFY(answered);
    answer(&blue);
    activate(form, QStringLiteral("N12"));
    QVERIFY(answered);
    answer(nullptr);
    activate(form, QStringLiteral("N10"));
    QVERIFY(answered);

    // Black at first (not the stored green), then the colour last confirmed in that dialog.
    QCOMPARE(opened, (QList<QColor>{Qt::black, red, Qt::black, Qt::black, red}));
    // Red alone fills the low byte, 255, and blue alone the high byte, 0xFF0000. The two later
    // cancels of N10 must leave the red in place.
    QCOMPARE(run.settings().readNumber(kmd::settings::LectureColour), 255);
    QCOMPARE(run.settings().readNumber(kmd::settings::LabColour), 0xFF0000);
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("saved", 1, 1));
}

void TestDisplaySettings::defaultFileCommand()
{
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    run.folder.write(QStringLiteral("kmd.kmd"), apptest::timetableBytes());
    QDir(run.folder.path()).mkdir(QStringLiteral("term"));
    const QString other = run.folder.filePath(QStringLiteral("term/other.kmd"));
    run.folder.write(QStringLiteral("term/other.kmd"), apptest::timetableBytes("other"));
    TForm1 *form = run.start();

    kmdtest::acceptFileDialog(other, [](QFileDialog *fd) {
        // fileTypeCombo is the object name inside Qt's own widget file dialog; a native dialog
        // would have no such child.
        auto *filter = fd->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(filter);
        QCOMPARE(filter->count(), 1);
        QCOMPARE(filter->currentText(), QStringLiteral("Расписание"));
    });
    activate(form, QStringLiteral("N4"));
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);
    // The program stores and shows the name with native separators, while QFileDialog works with
    // forward slashes. That is why the expected names here are converted and the `offered` list
    // further down is compared with the plain path.
    QCOMPARE(run.settings().readText(kmd::settings::FileName).text,
             QDir::toNativeSeparators(other));
    QCOMPARE(form->state().CurrentFileName, QDir::toNativeSeparators(other));
    QCOMPARE(run.statusPanel(1),
             QStringLiteral("текущий файл: ")
                 + platform::isolated(QDir::toNativeSeparators(other)));
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("other", 1, 1));

    // Cancelling keeps the stored name, still reloads, and the dialog remembers the last file.
    run.folder.write(QStringLiteral("term/other.kmd"), apptest::timetableBytes("edited"));
    QStringList offered;
    // `offered` is filled while the command runs, so it can be compared straight after activate().
    apptest::answerReusedDialog([&offered](QWidget *dialog) {
        auto *fd = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(fd);
        offered = fd->selectedFiles();
        fd->reject();
    });
    activate(form, QStringLiteral("N4"));
    QCOMPARE(offered, QStringList{other});
    QCOMPARE(form->state().CurrentFileName, QDir::toNativeSeparators(other));
    QCOMPARE(run.text(QStringLiteral("pred1")), subject("edited", 1, 1));
}

void TestDisplaySettings::lessonCountCommand()
{
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    TForm1 *form = run.startWithTimetable();
    // The window must really be shown, because the isVisible() check near the end is true only
    // when every parent is visible too.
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
    // i counts from 0, so i == 6 is the item for 7 lessons; the item for 3 must have lost its
    // check.
    for (int i = 0; i < kmd::Lessons; ++i)
        QCOMPARE(countItem(form, i + 1)->isChecked(), i == 6);
    QVERIFY(form->findChild<QWidget *>(QStringLiteral("Panel33"))->isVisible());
    // An untagged subject proves two things: the file tagged "unloaded" was not read, and row 7
    // had been filled while it was hidden.
    QCOMPARE(run.text(QStringLiteral("pred7")), subject("", 1, 1, 7));
}

void TestDisplaySettings::optionWriteFailure_data()
{
    QTest::addColumn<QString>("item");
    // N41 is the item for four lessons a day, as countItem() builds the name from the number and a
    // 1.
    QTest::newRow("lessons a day") << "N41";
    QTest::newRow("lecture colour") << "N10";
    QTest::newRow("first week") << "N18";
}

void TestDisplaySettings::optionWriteFailure()
{
    QFETCH(QString, item);
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    TForm1 *form = run.startWithTimetable();
    // The settings file turns into a folder: every write to it fails from now on.
    QVERIFY(QFile::remove(run.settingsPath));
    QVERIFY(QDir().mkpath(run.settingsPath));
    run.folder.write(QStringLiteral("kmd.kmd"), apptest::timetableBytes("saved"));

    // Only the colour command opens a dialog before it writes, so only that one needs an answer
    // ahead of the error box.
    if (item == QLatin1String("N10")) {
        apptest::answerReusedDialog([](QWidget *dialog) {
            auto *cd = qobject_cast<QColorDialog *>(dialog);
            QVERIFY(cd);
            cd->setCurrentColor(Qt::red);
            cd->accept();
        });
    }
    // `report` receives the one expected error box. `further` watches for a second one, and its
    // title stays empty if none comes.
    kmdtest::ShownBox report, further;
    kmdtest::answerMessageBox(QMessageBox::Ok, &report);
    expectNoBox(&further);
    KMD_CHECK(activate(form, item));
    // Waits until the watch for a second box has run out as well; before that an empty title would
    // prove nothing.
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
    QCOMPARE(form->state().LekColor, kmd::Colour(0));
}

QTEST_MAIN(TestDisplaySettings)
#include "tst_displaysettings.moc"
