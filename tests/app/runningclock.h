#pragma once
// A clock for the calendar clock's source that runs on from the moment a test sets, as the real
// one does, so that timers aimed at a moment of the day fire at it.

#include "calendar/tclock.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace apptest {

class RunningClock
{
public:
    RunningClock() { m_since.start(); }
    ~RunningClock() { TClock::setTimeSource({}); }
    RunningClock(const RunningClock &) = delete;
    RunningClock &operator=(const RunningClock &) = delete;

    // Makes this the clock's source; the time runs on from `moment`.
    void set(const QDateTime &moment)
    {
        m_base = moment;
        m_since.start();
        TClock::setTimeSource([this] { return m_base.addMSecs(m_since.elapsed()); });
    }

private:
    QDateTime m_base;
    QElapsedTimer m_since;
};

} // namespace apptest
