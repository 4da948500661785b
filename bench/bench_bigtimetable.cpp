// A timetable with one huge subject (64 MiB by default) through every window that reads or
// writes it: the main window's start and day view, the editor's load, a key typed into the huge
// field, its save, and the export's reading and writing. Prints the wall time and resident memory
// of each step; it is not a test. Run it on a display (xvfb-run -a).
//
// usage: bench_bigtimetable [subject MiB]

#include "app/tform1.h"
#include "bench/benchsupport.h"
#include "calendar/tclock.h"
#include "editor/tform2.h"
#include "export/tform5.h"
#include "timetable/timetablefile.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

using bench::answerFileDialog;

// Resident memory now, in MiB, taken from the VmRSS field of the process status.
long long rssMiB()
{
    return bench::statusMiB("VmRSS:");
}

// Runs one named step and prints its time with the resident memory after it. The events that the
// step left queued are processed before the clock is read, so deferred work such as posted layout
// requests counts towards the step that caused it.
void step(const char *what, const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    QCoreApplication::processEvents();
    std::printf("%-46s %9.1f ms   resident %6lld MiB\n", what, timer.nsecsElapsed() / 1e6,
                rssMiB());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // With Qt's own file dialog instead of the platform's, the dialog is an ordinary widget of
    // this process, which code can find and answer.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    const qsizetype subjectSize = bench::subjectSize(argc, argv);

    QTemporaryDir folder;
    // The main window is given only the path of its ini file, so the timetable it reads at
    // start-up has to lie in the working folder.
    QDir::setCurrent(folder.path());
    const QString big = folder.filePath(QStringLiteral("kmd.kmd"));
    kmd::writeTimetableFile(big, bench::hugeSubjectTimetable(subjectSize, "---"));
    const QString small = folder.filePath(QStringLiteral("small.kmd"));
    kmd::writeTimetableFile(small, kmd::Timetable{});
    // A fixed clock gives each run the same date, whatever day the benchmark is started on.
    TClock::setTimeSource([] { return QDateTime(QDate(2024, 9, 9), QTime(10, 0)); }); // Monday
    std::printf("subject of %lld MiB, file %lld bytes\n", qlonglong(subjectSize >> 20),
                qlonglong(QFileInfo(big).size()));

    std::unique_ptr<TForm1> form1;
    // The window is held by pointer so that its construction can take place inside the timed step
    // and still outlive it.
    step("main window: start-up, file read",
         [&] { form1 = std::make_unique<TForm1>(folder.filePath(QStringLiteral("kmd1.ini"))); });
    step("main window: shown and painted", [&] {
        form1->show();
        if (!QTest::qWaitForWindowExposed(form1.get()))
            std::printf("window not exposed\n");
        // repaint() paints before it returns, whereas update() would only queue the painting.
        form1->repaint();
    });
    step("main window: numerator Monday painted", [&] {
        form1->findChild<QRadioButton *>(QStringLiteral("RadioButton1"))->click();
        form1->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        form1->repaint();
    });
    step("main window: reload", [&] {
        form1->findChild<QPushButton *>(QStringLiteral("Button12"))->click();
        form1->repaint();
    });

    TForm2 editor(form1->windowIcon(), form1->backgroundPicture());
    step("editor: shown", [&] {
        editor.show();
        if (!QTest::qWaitForWindowExposed(&editor))
            std::printf("window not exposed\n");
    });
    // Loading a small file first makes the file dialog here, so its one-time cost stays out of the
    // big load that follows.
    step("editor: a small file loaded (dialog made)", [&] {
        answerFileDialog(small);
        editor.Button2Click();
    });
    step("editor: the big file loaded", [&] {
        answerFileDialog(big);
        editor.Button2Click();
        editor.repaint();
    });
    auto *field = editor.findChild<QLineEdit *>(QStringLiteral("pr1_1_1"));
    // A mismatch is only printed and the run goes on. The field counts UTF-16 units and
    // subjectSize counts bytes; the two agree for ASCII text.
    if (field->text().size() != subjectSize)
        std::printf("the big field holds %lld characters\n", qlonglong(field->text().size()));
    step("editor: End and a letter typed in the big field", [&] {
        field->setFocus();
        // End puts the cursor behind the text, so the letter is appended and the length grows by
        // exactly one.
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_A);
        editor.repaint();
    });
    if (field->text().size() != subjectSize + 1)
        std::printf("the big field holds %lld characters after typing\n",
                    qlonglong(field->text().size()));
    // Saved while the field still holds the huge text, and under another name, so the export below
    // reads the file as first written.
    step("editor: saved", [&] {
        answerFileDialog(folder.filePath(QStringLiteral("saved.kmd")));
        editor.Button1Click();
    });
    step("editor: the big text selected and replaced", [&] {
        // Ctrl+A selects the whole text and the next key replaces it, leaving a single character.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_B);
        editor.repaint();
    });
    editor.hide();

    TForm5 exporter(form1->windowIcon());
    exporter.findChild<QCheckBox *>(QStringLiteral("zapusk"))->setChecked(false);
    // Set before the window is shown, because the file is read during that step.
    exporter.SourceFileName = big;
    step("export: shown, file read", [&] {
        exporter.show();
        if (!QTest::qWaitForWindowExposed(&exporter))
            std::printf("window not exposed\n");
    });
    step("export: HTML written", [&] {
        answerFileDialog(folder.filePath(QStringLiteral("week.html")));
        exporter.exportbtnClick();
    });
    std::printf("HTML file %lld bytes\n",
                qlonglong(QFileInfo(folder.filePath(QStringLiteral("week.html"))).size()));
    return 0;
}
