#pragma once
// Reminders before the day's lessons, the mark on the lesson now running and the turn of the day.
// The time comes from the calendar clock's source; one single-shot timer is aimed at the next
// moment that matters (a reminder, a lesson's start, the end of the running one, midnight) and
// armed again after it fires. A wall clock that moves otherwise than by running on (set by hand
// or by the network, a sleep, another time zone) is noticed at the program's next wake-up and
// whenever the system says so (clockChanged()), and everything is worked out again.

#include "timetable/daylessons.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

struct TimedLesson
{
    int lesson = 0;       // row 1..9
    QDateTime start;      // local time
    QDateTime runsUntil;  // the next lesson's start, or a lesson's length after its own
    QString announcement; // "8.00 — Физика, лекция, ауд. 301"

    bool operator==(const TimedLesson &) const = default;
};

class LessonClock : public QObject
{
    Q_OBJECT
public:
    // The lessons to announce on a date.
    using Planner = std::function<QList<TimedLesson>(QDate)>;

    explicit LessonClock(Planner planner, QObject *parent = nullptr);

    // The lessons of `lessons` that have a start time, placed on `date`.
    static QList<TimedLesson> timed(const QList<kmd::DatedLesson> &lessons, QDate date,
                                    int lessonMinutes);

    void setReminders(bool on, int leadMinutes);
    // The lessons of the view on show that the mark may go to; none when the view is not today's.
    void setShownLessons(const QList<TimedLesson> &lessons);
    // Works out again, from the clock and the planner, which lessons run and which reminders are
    // due, then aims the timer. Called whenever the timetable, the view or a setting changed.
    void update();

    // The system says that the wall clock was set or the machine woke up: the clock is read
    // again at once.
    void clockChanged();

    const QList<int> &runningLessons() const { return m_running; }
    // The next moment that matters, which the timer is aimed at; invalid while the timer is
    // stopped.
    QDateTime nextWake() const { return m_timer.isActive() ? m_nextWake : QDateTime(); }
    // Milliseconds until the timer fires: a long wait wakes up on the way to read the clock
    // again, for a sleep that nobody tells of. Negative while the timer is stopped.
    int msecsToNextReading() const { return m_timer.isActive() ? m_timer.remainingTime() : -1; }

signals:
    void runningChanged(const QList<int> &lessons);
    void reminderDue(const TimedLesson &lesson);
    // The date is another than at the last reading: midnight passed, or the clock was moved.
    void dateChanged(QDate today);
    // The wall clock moved otherwise than by running on.
    void timeMoved();

private:
    void announceDue(const QDateTime &now, QDateTime *next);
    void aim(const QDateTime &now, const QDateTime &next);
    void noticeJump();

    Planner m_planner;
    bool m_remind = false;
    int m_leadMinutes = 10;
    QList<TimedLesson> m_shown;
    QList<int> m_running;
    // Lessons already announced, by start and row, so that a change of settings or timetable
    // does not announce them again.
    QList<std::pair<QDateTime, int>> m_announced;
    QTimer m_timer;
    QDateTime m_nextWake;
    bool m_updating = false;
    QDate m_date; // the date at the last reading
    // The last reading of the wall clock, against the monotonic clock that timers run on: their
    // difference stays the same while the wall clock runs on.
    QElapsedTimer m_sinceReading;
    QElapsedTimer m_sinceCheck;
    qint64 m_readingUtcMs = 0;
    int m_readingUtcOffset = 0;
};
