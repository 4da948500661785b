#pragma once
// The timetable of a term as an iCalendar file (RFC 5545) that any calendar can import: one event
// for each lesson of each date, the lessons of a date being exactly those that the main window's
// Today command shows on that date.
//
// Times are floating local times (no time zone): the timetable's start times are wall-clock
// texts with no zone, and the program shows and marks them against the local clock wherever it
// runs. A floating "8.00" stays 8.00 in every calendar, with no zone rules to write that would go
// stale when a country changes its clocks.
//
// Each event's UID is made of its date and its row, so a second export of the same term
// replaces the events of the first in a calendar that imports both, even after the lessons were
// edited. A lesson whose start time cannot be read becomes an all-day event of its date.

#include "timetable/tpara.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace kmd {

struct CalendarOptions
{
    QDate first;        // the term's first day
    QDate last;         // its last day, included
    int weekOffset = 0; // 0 when the first week of term is a numerator week, else 1
    int rows = Lessons; // lesson rows shown a day, 1..9
    int lessonMinutes = 90;
    QDateTime stamp; // the moment of the export (DTSTAMP)
};

struct CalendarFile
{
    QByteArray bytes; // UTF-8, CR LF line ends, lines folded at 75 octets
    int events = 0;
};

CalendarFile writeCalendar(const Timetable &timetable, const CalendarOptions &options);

// A TEXT value: backslash, semicolon, comma and line breaks escaped, other control characters
// dropped, UTF-8.
QByteArray calendarText(const QString &text);
// One content line folded into lines of at most 75 octets (a multi-octet character is never
// split), each ended by CR LF; the lines after the first begin with a blank.
QByteArray foldContentLine(const QByteArray &line);

} // namespace kmd
