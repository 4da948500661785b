#pragma once
// An iCalendar file read back by a real parser (Debian's python3-icalendar, through
// tests/common/icalcheck.py), with its problems and its events.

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

} // namespace kmdtest
