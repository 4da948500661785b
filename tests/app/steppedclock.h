#pragma once
// A clock for the calendar clock's source that stands still at the moment a test sets, until the
// test sets it on. The program's timers still run in real time: one aimed at a moment fires after
// its wait, reads the clock and, where the test has not moved it that far yet, waits again. So
// nothing falls due before the test moves the clock there, however slow the machine, and
// everything that is due comes by itself once it has.

#include "calendar/tclock.h"

#include <QDateTime>

namespace apptest {

class SteppedClock
{
public:
    SteppedClock() = default;
    ~SteppedClock() { TClock::setTimeSource({}); }
    SteppedClock(const SteppedClock &) = delete;
    SteppedClock &operator=(const SteppedClock &) = delete;

    // Makes this the clock's source, standing at `moment`.
    void set(const QDateTime &moment)
    {
        m_now = moment;
        TClock::setTimeSource([this] {
            ++m_reads;
            return m_now;
        });
    }

    // How often the clock has been read: a test that waits for more readings waits for the
    // program's timers to have fired and looked at the time.
    int reads() const { return m_reads; }

private:
    QDateTime m_now;
    int m_reads = 0;
};

} // namespace apptest
