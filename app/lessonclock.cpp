#include "app/lessonclock.h"

#include "calendar/tclock.h"
#include "platform/isolated.h"
#include "timetable/cp1251.h"

#include <QAbstractEventDispatcher>
#include <algorithm>
#include <cstdlib>

namespace {

// Timers run on the monotonic clock, which stands still while the computer sleeps. Where the
// system tells of the wake-up, the clock is read again at once; for a sleep that nobody tells
// of, a long wait is cut into pieces so that a reminder comes at most this late after it.
constexpr qint64 LongestWaitMs = 10 * 60 * 1000;
// A wall clock that has moved this much against the monotonic clock was set (or slept through);
// less is the slow correction of a network clock.
constexpr qint64 JumpMs = 1000;
// How often, at most, a wake-up of the program reads the clock to look for a jump.
constexpr qint64 JumpCheckMs = 250;

QDateTime wallClock(QDate date, int minutes)
{
    return QDateTime(date.addDays(minutes / kmd::MinutesPerDay),
                     QTime(minutes % kmd::MinutesPerDay / 60, minutes % 60));
}

void consider(const QDateTime &moment, const QDateTime &now, QDateTime *next)
{
    if (moment > now && (!next->isValid() || moment < *next))
        *next = moment;
}

} // namespace

LessonClock::LessonClock(Planner planner, QObject *parent)
    : QObject(parent)
    , m_planner(std::move(planner))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &LessonClock::update);
    // Whatever woke the program (a clock face's second, the pointer, the window shown again)
    // also looks at the clock, so a jump is seen without a wake-up of its own.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, &LessonClock::noticeJump);
}

QList<TimedLesson> LessonClock::timed(const QList<kmd::DatedLesson> &lessons, QDate date,
                                      int lessonMinutes)
{
    QList<TimedLesson> out;
    for (const kmd::DatedLesson &l : lessons) {
        if (!l.slot)
            continue; // a time that cannot be read is never marked nor announced
        // The timetable's texts, each set apart from the others and the program's words.
        const auto shown
            = [](const QByteArray &text) { return platform::isolated(kmd::cp1251::decode(text)); };
        const QString announcement = shown(l.startText) + QStringLiteral(" — ") + shown(l.para.pred)
            + QStringLiteral(", ") + shown(l.para.tip) + QStringLiteral(", ауд. ")
            + shown(l.para.aud);
        out << TimedLesson{l.lesson, wallClock(date, l.slot->start),
                           wallClock(date, l.slot->runsUntil(lessonMinutes)), announcement};
    }
    return out;
}

void LessonClock::setReminders(bool on, int leadMinutes)
{
    m_remind = on;
    // A reminder at the start itself would come when the lesson has begun, which is too late.
    m_leadMinutes = std::max(1, leadMinutes);
    update();
}

void LessonClock::setShownLessons(const QList<TimedLesson> &lessons)
{
    m_shown = lessons;
    update();
}

void LessonClock::clockChanged()
{
    emit timeMoved();
    update();
}

void LessonClock::noticeJump()
{
    if (!m_sinceReading.isValid()
        || (m_sinceCheck.isValid() && m_sinceCheck.elapsed() < JumpCheckMs))
        return;
    m_sinceCheck.start();
    const QDateTime now = TClock::currentDateTime();
    const qint64 moved = now.toMSecsSinceEpoch() - m_readingUtcMs - m_sinceReading.elapsed();
    if (std::abs(moved) > JumpMs || now.offsetFromUtc() != m_readingUtcOffset
        || now.date() != m_date) {
        clockChanged();
        return;
    }
    // Measured from this reading on, so that the slow corrections of a network clock never add
    // up to a jump.
    m_sinceReading.start();
    m_readingUtcMs = now.toMSecsSinceEpoch();
}

void LessonClock::update()
{
    // A slot connected to the signals below may change the settings, which updates again.
    if (m_updating)
        return;
    m_updating = true;
    const QDateTime now = TClock::currentDateTime();
    m_sinceReading.start();
    m_readingUtcMs = now.toMSecsSinceEpoch();
    m_readingUtcOffset = now.offsetFromUtc();
    if (now.date() != m_date) {
        const bool first = !m_date.isValid();
        m_date = now.date();
        // Before the lessons on show are looked at: the new day may show others.
        if (!first)
            emit dateChanged(m_date);
    }
    QDateTime next;

    QList<int> running;
    for (const TimedLesson &l : m_shown) {
        if (l.start <= now && now < l.runsUntil)
            running << l.lesson;
        consider(l.start, now, &next);
        consider(l.runsUntil, now, &next);
    }
    if (running != m_running) {
        m_running = running;
        emit runningChanged(m_running);
    }

    if (m_remind)
        announceDue(now, &next);
    // A new day brings its own date, view and lessons.
    consider(now.date().addDays(1).startOfDay(), now, &next);
    aim(now, next);
    m_updating = false;
}

void LessonClock::announceDue(const QDateTime &now, QDateTime *next)
{
    const QDateTime yesterday = now.addDays(-1);
    m_announced.removeIf([&](const auto &a) { return a.first < yesterday; });

    // Tomorrow's first lesson may be due before midnight.
    for (const QDate date : {now.date(), now.date().addDays(1)}) {
        for (const TimedLesson &l : m_planner(date)) {
            if (l.start <= now)
                continue; // begun: too late for a reminder
            const QDateTime due = l.start.addSecs(-60 * qint64(m_leadMinutes));
            if (due > now) {
                consider(due, now, next);
                continue;
            }
            const std::pair<QDateTime, int> key{l.start, l.lesson};
            if (m_announced.contains(key))
                continue;
            m_announced << key;
            emit reminderDue(l);
        }
    }
}

void LessonClock::aim(const QDateTime &now, const QDateTime &next)
{
    m_nextWake = next;
    if (!next.isValid()) {
        m_timer.stop();
        return;
    }
    m_timer.start(int(std::clamp(now.msecsTo(next), qint64(1), LongestWaitMs)));
}
