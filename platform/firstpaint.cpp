#include "platform/firstpaint.h"

#include "platform/processclock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace platform {
namespace {

// The origin where the system does not say when the process began: the first call, which the
// program makes from main().
QElapsedTimer &fallbackClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock;
}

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
        double ms = msSinceProcessStart();
        if (ms < 0)
            ms = double(fallbackClock().elapsed());
        long long ns = monotonicNs();
        if (ns < 0)
            ns = fallbackClock().nsecsElapsed();
        std::fprintf(stderr, "first-paint-ms %.1f\nfirst-paint-clock-ns %lld\npeak-rss-kb %lld\n",
                     ms, ns, peakRssKb());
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
