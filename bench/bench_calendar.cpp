// The calendar export of a timetable with one huge subject (64 MiB by default) on the numerator
// Monday, over the autumn term, through the real export window: the wall time, the octets
// written per second, the longest time the window's event loop went without running a timer
// while the file was written, and the peak resident memory of the export. The HTML export of the
// same timetable is measured beside it, as the yardstick per octet written. It is not a test.
// Run it on a display (xvfb-run -a).
//
// usage: bench_calendar [subject MiB] [folder to write into]

#include "bench/benchsupport.h"
#include "calendar/tclock.h"
#include "export/calendarexport.h"
#include "export/tform5.h"
#include "timetable/timetablefile.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

using bench::answerFileDialog;
using bench::statusMiB;

// Sets the peak resident memory back to what is resident now.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Answers Yes to the next question (whether to replace a file).
void answerReplace()
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll->deleteLater();
        poll->stop();
        box->button(QMessageBox::Yes)->click();
    });
    poll->start();
}

// Runs `run` and reports its time, the octets of `output` per second, the longest pause of the
// event loop and the peak memory.
void measure(const char *what, const QString &output, const std::function<void()> &run)
{
    resetPeak();
    const long long before = statusMiB("VmRSS:");
    QElapsedTimer sinceTick;
    qint64 longestPause = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout,
                     [&] { longestPause = qMax(longestPause, sinceTick.restart()); });
    QElapsedTimer timer;
    timer.start();
    sinceTick.start();
    tick.start(10);
    run();
    const double seconds = timer.nsecsElapsed() / 1e9;
    tick.stop();
    const qint64 size = QFileInfo(output).size();
    std::printf("%-16s %8.2f s  %12lld octets  %7.1f MB/s  longest pause %5lld ms  "
                "resident %5lld MiB, peak %5lld MiB\n",
                what, seconds, qlonglong(size), size / seconds / 1e6, qlonglong(longestPause),
                before, statusMiB("VmHWM:"));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    const qsizetype subjectSize = bench::subjectSize(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path();

    kmd::Timetable timetable = bench::hugeSubjectTimetable(subjectSize, "8.00");
    const QString source = folder + QStringLiteral("/kmd.kmd");
    kmd::writeTimetableFile(source, timetable);
    TClock::setTimeSource([] { return QDateTime(QDate(2024, 9, 2), QTime(10, 0)); }); // Monday
    std::printf("subject of %lld MiB, timetable file %lld octets, resident %lld MiB\n",
                qlonglong(subjectSize >> 20), qlonglong(QFileInfo(source).size()),
                statusMiB("VmRSS:"));

    TForm5 html{QIcon()};
    html.findChild<QCheckBox *>(QStringLiteral("zapusk"))->setChecked(false);
    html.SourceFileName = source;
    html.show();
    if (!QTest::qWaitForWindowExposed(&html))
        std::printf("window not exposed\n");
    const QString page = folder + QStringLiteral("/week.html");
    QFile::remove(page);
    measure("HTML export", page, [&] {
        answerFileDialog(page);
        html.exportbtnClick();
    });
    html.hide();
    QFile::remove(page);

    CalendarExportDialog calendar{QIcon()};
    calendar.setSource(timetable, 0, kmd::Lessons);
    calendar.show();
    if (!QTest::qWaitForWindowExposed(&calendar))
        std::printf("window not exposed\n");
    calendar.findChild<QDateEdit *>(QStringLiteral("termFirst"))->setDate(QDate(2024, 9, 1));
    calendar.findChild<QDateEdit *>(QStringLiteral("termLast"))->setDate(QDate(2024, 12, 31));
    const QString term = folder + QStringLiteral("/term.ics");
    measure("calendar export", term, [&] {
        answerFileDialog(term);
        calendar.exportClick();
    });
    // Once more over the file just written: the earlier file is read and answered.
    const QString again = folder + QStringLiteral("/again.ics");
    QFile::copy(term, again);
    timetable.grid.at(1, 1, 1).pred = "-";
    calendar.setSource(timetable, 0, kmd::Lessons);
    measure("over the export", again, [&] {
        answerFileDialog(again);
        answerReplace();
        calendar.exportClick();
    });
    QFile::remove(term);
    QFile::remove(again);
    return 0;
}
