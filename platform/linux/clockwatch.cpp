#include "platform/clockwatch.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace platform {

// A timer on the wall clock, set for a moment far ahead and cancelled by the kernel whenever
// the wall clock is set (TFD_TIMER_CANCEL_ON_SET): by hand, by the network's time service, and
// on waking from sleep. A read then fails with ECANCELED; the timer is armed again.
struct ClockWatch::Listener
{
    int fd = -1;
    QSocketNotifier *notifier = nullptr;

    ~Listener()
    {
        delete notifier;
        if (fd >= 0)
            close(fd);
    }

    bool arm() const
    {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        itimerspec far{};
        far.it_value.tv_sec = now.tv_sec + 365L * 24 * 3600;
        return timerfd_settime(fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) == 0;
    }

    // True when the clock was set since the timer was armed.
    bool clockWasSet() const
    {
        std::uint64_t expirations = 0;
        const ssize_t got = read(fd, &expirations, sizeof expirations);
        return got < 0 && errno == ECANCELED;
    }
};

ClockWatch::ClockWatch(QObject *parent)
    : QObject(parent)
{}

ClockWatch::~ClockWatch() = default;

bool ClockWatch::start()
{
    if (m_listener)
        return true;
    auto listener = std::make_unique<Listener>();
    listener->fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (listener->fd < 0 || !listener->arm())
        return false;
    listener->notifier = new QSocketNotifier(listener->fd, QSocketNotifier::Read);
    Listener *l = listener.get();
    connect(l->notifier, &QSocketNotifier::activated, this, [this, l] {
        const bool set = l->clockWasSet();
        l->arm();
        if (set)
            emit clockChanged();
    });
    m_listener = std::move(listener);
    return true;
}

} // namespace platform
