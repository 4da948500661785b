#include "platform/firstpaint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#if defined(Q_OS_LINUX)
#include <ctime>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
// after windows.h, which it builds on
#include <psapi.h>
#endif

namespace platform {
namespace {

// Fallback origin where the system does not say when the process began: the first call, which
// the program makes from main().
QElapsedTimer &fallbackClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock;
}

#if defined(Q_OS_LINUX)
// The kernel counts the process start in clock ticks since boot (field 22 of /proc/self/stat),
// which CLOCK_BOOTTIME measures on the same scale.
double msSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return double(fallbackClock().elapsed());
    const QByteArray text = stat.readAll();
    // The command name in parentheses may hold blanks; the fields after it do not.
    const qsizetype close = text.lastIndexOf(')');
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // fields[0] is field 3 (state), so field 22 is fields[19].
    if (fields.size() < 20)
        return double(fallbackClock().elapsed());
    const double startTicks = fields[19].toDouble();
    const double ticksPerSecond = double(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
    return nowMs - startTicks * 1000.0 / ticksPerSecond;
}

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

long long peakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}
#elif defined(Q_OS_WIN)
double msSinceProcessStart()
{
    FILETIME created, exited, kernel, user, now;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return double(fallbackClock().elapsed());
    GetSystemTimeAsFileTime(&now);
    const auto toTicks
        = [](const FILETIME &t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return double(toTicks(now) - toTicks(created)) / 10000.0; // 100 ns units
}

long long monotonicNs()
{
    return fallbackClock().nsecsElapsed();
}

long long peakRssKb()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return (long long)(counters.PeakWorkingSetSize / 1024);
}
#else
double msSinceProcessStart()
{
    return double(fallbackClock().elapsed());
}

long long monotonicNs()
{
    return fallbackClock().nsecsElapsed();
}

long long peakRssKb()
{
    return 0;
}
#endif

class FirstPaintProbe : public QObject
{
public:
    explicit FirstPaintProbe(QWidget *window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !reported) {
            reported = true;
            watched->removeEventFilter(this);
            // The filter sees the event before the window paints; a zero timer reports once the
            // paint and the flush to the screen that follows it are done.
            QTimer::singleShot(0, this, &FirstPaintProbe::report);
        }
        return false;
    }

private:
    void report()
    {
        std::fprintf(stderr, "first-paint-ms %.1f\nfirst-paint-clock-ns %lld\npeak-rss-kb %lld\n",
                     msSinceProcessStart(), monotonicNs(), peakRssKb());
        std::fflush(stderr);
        if (qEnvironmentVariableIsSet("KMD_FIRST_PAINT_QUIT"))
            QCoreApplication::quit();
    }

    bool reported = false;
};

} // namespace

void installFirstPaintProbe(QWidget *window)
{
    fallbackClock();
    if (!window || !qEnvironmentVariableIsSet("KMD_FIRST_PAINT_PROBE"))
        return;
    new FirstPaintProbe(window);
}

} // namespace platform
