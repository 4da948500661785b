#pragma once
// An iCalendar file read back by a real parser (Debian's python3-icalendar, through
// tests/common/icalcheck.py), with its problems and its events.

#include <QByteArrayList>
#include <QDateTime>
#include <QJsonArray>
#include <QString>
#include <QStringList>

namespace kmdtest {

struct CalendarCheck
{
    bool parserFound = false;
    QStringList problems;
    // {uid, start, end, summary, description, location}; times as ISO texts ("2024-09-09T08:00:00"
    // floating, "2024-09-09" for a whole day), texts unescaped.
    QJsonArray events;
};

CalendarCheck checkCalendarFile(const QString &path);

// A moment as a DTSTAMP says it, in UTC ("20240901T120000Z"), worked out by the C library from
// the seconds since the epoch rather than by Qt's conversion that the writer uses.
QByteArray utcStamp(const QDateTime &moment);

// The values of every DTSTAMP line of a calendar file.
QByteArrayList stampsOf(const QByteArray &file);

// For a run in a time zone of its own (KMD_TEST_UTC_OFFSET, in seconds east of UTC): fails
// unless the local time is that far from UTC, so that the run cannot pass in UTC by mistake.
void verifyZoneInEffect();

} // namespace kmdtest
