// Where the start-up time goes: runs the program entry's steps one by one, as main() does, and
// prints the wall time and the growth of resident memory of each, up to the first paint and then
// for the work that follows it.

#include "about/tform3.h"
#include "app/programsetup.h"
#include "app/tform1.h"
#include "editor/tform2.h"
#include "export/tform5.h"
#include "timetable/timetablefile.h"
#include "widgets/firstpaint.h"
#include "widgets/fonts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Resident memory in KiB, or 0 where the status file cannot be opened or has no such line. From a
// line like "VmRSS: 51200 kB", mid(6) drops the label, trimming the blanks, and the first word
// gives 51200.
long long rssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// A lap timer: each step is charged with the time and memory since the one before it.
struct Stopwatch
{
    QElapsedTimer clock;
    qint64 lastNs = 0;
    // Member initialisers run before the constructor body, so this first reading is over when the
    // clock starts.
    long long lastRss = rssKb();
    Stopwatch() { clock.start(); }
    void step(const char *what)
    {
        // The time is taken before the memory is read, so that reading and the printing fall into
        // the next step.
        const qint64 now = clock.nsecsElapsed();
        const long long rss = rssKb();
        std::printf("%-34s %8.1f ms %+8lld KiB\n", what, double(now - lastNs) / 1e6, rss - lastRss);
        lastNs = now;
        lastRss = rss;
    }
};

// Reports the first paint of a widget once. The widget is its parent and deletes it; the stopwatch
// is borrowed and must outlive the event loop.
class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget *w, Stopwatch *s)
        : QObject(w)
        , stopwatch(s)
    {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter sees the event before the widget does, so painting has not begun here. The zero
        // timer fires once control is back in the event loop, after the paint.
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [this] { stopwatch->step("show -> first paint done"); });
        }
        // False passes the event on, so the widget still paints.
        return false;
    }
    Stopwatch *stopwatch;
};

} // namespace

int main(int argc, char *argv[])
{
    Stopwatch stopwatch;
    const auto app = makeApplication(argc, argv);
    stopwatch.step("QApplication, as the program");

    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    {
        // The inner scope closes the file, and so flushes it, before the main window reads it.
        QFile file(folder.filePath(QStringLiteral("kmd.kmd")));
        if (!file.open(QIODevice::WriteOnly) || file.write(kmd::serializeTimetable({})) <= 0)
            return 1;
    }
    // Leaves the time spent on preparing the folder out of the next step.
    stopwatch.lastNs = stopwatch.clock.nsecsElapsed();

    TForm1 form1(folder.filePath(QStringLiteral("kmd1.ini")));
    stopwatch.step("TForm1 (main window + start-up)");
    // As the program: the other windows follow the main window's first paint.
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<TForm5> form5;
    widgets::afterFirstPaint(&form1, [&] {
        stopwatch.step("TForm1's work after its first paint");
        form2 = std::make_unique<TForm2>(form1.windowIcon(), form1.backgroundPicture());
        stopwatch.step("TForm2 (editor), after the paint");
        form3 = std::make_unique<TForm3>(form1.windowIcon());
        stopwatch.step("TForm3 (about), after the paint");
        form5 = std::make_unique<TForm5>(form1.windowIcon());
        stopwatch.step("TForm5 (export), after the paint");
        // The main window gets plain pointers; the unique_ptrs keep ownership and, declared after
        // form1, are destroyed before it.
        form1.setWindows(form2.get(), form3.get(), form5.get());
        QCoreApplication::quit();
    });
    // Installed before show(), so that the first paint cannot be missed.
    new PaintWatch(&form1, &stopwatch);
    widgets::prepareFirstPaint(&form1);
    stopwatch.step("first screen prepared");
    form1.show();
    stopwatch.step("TForm1::show()");
    QApplication::exec();
    // Counted from the stopwatch's start, so it includes the folder preparation that no step
    // shows.
    std::printf("%-34s %8.1f ms, resident %lld KiB\n", "total",
                double(stopwatch.clock.nsecsElapsed()) / 1e6, rssKb());
    return 0;
}
