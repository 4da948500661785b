#include "widgets/startupprobe.h"

#include "platform/processclock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace widgets {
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

struct Moment
{
    double ms;
    long long ns;
};

Moment now()
{
    Moment m{platform::msSinceProcessStart(), platform::monotonicNs()};
    if (m.ms < 0)
        m.ms = double(fallbackClock().elapsed());
    if (m.ns < 0)
        m.ns = fallbackClock().nsecsElapsed();
    return m;
}

class StartupProbe : public QObject
{
public:
    explicit StartupProbe(QWidget *window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            // The window exists by its show event and is mapped after it.
            if (auto *w = qobject_cast<QWidget *>(watched); w && w->windowHandle() && !watching) {
                watching = true;
                w->windowHandle()->installEventFilter(this);
            }
            break;
        case QEvent::Expose:
            if (auto *w = qobject_cast<QWindow *>(watched); w && w->isExposed() && !mapped) {
                mapped = true;
                w->removeEventFilter(this);
                const Moment m = now();
                std::fprintf(stderr, "window-mapped-ms %.1f\nwindow-mapped-clock-ns %lld\n", m.ms,
                             m.ns);
            }
            break;
        case QEvent::Paint:
            if (!reported && qobject_cast<QWidget *>(watched)) {
                reported = true;
                watched->removeEventFilter(this);
                // The filter sees the event before the window paints; a zero timer reports once
                // the paint and the flush to the screen that follows it are done.
                QTimer::singleShot(0, this, &StartupProbe::report);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void report()
    {
        const Moment m = now();
        std::fprintf(stderr, "first-paint-ms %.1f\nfirst-paint-clock-ns %lld\npeak-rss-kb %lld\n",
                     m.ms, m.ns, platform::peakRssKb());
        std::fflush(stderr);
        if (qEnvironmentVariableIsSet("KMD_FIRST_PAINT_QUIT"))
            QCoreApplication::quit();
    }

    bool watching = false;
    bool mapped = false;
    bool reported = false;
};

} // namespace

void installStartupProbe(QWidget *window)
{
    fallbackClock();
    if (!window || !qEnvironmentVariableIsSet("KMD_FIRST_PAINT_PROBE"))
        return;
    new StartupProbe(window);
}

} // namespace widgets
