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
//
// An export written over an earlier export of the program answers it: every lesson of the
// earlier file that the new one no longer holds is carried over as cancelled (same UID,
// STATUS:CANCELLED, a higher SEQUENCE), so a calendar that imports the new file takes it off
// too; a lesson cancelled before and back now gets a SEQUENCE above the cancellation.
//
// The file is written as a stream, in pieces of at most a few dozen KiB, whatever the length of
// the term and of its texts: a 64 MiB subject on a Monday is never held whole in any form.

#include "timetable/tpara.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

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

struct CalendarWritten
{
    int events = 0;    // lessons written
    int cancelled = 0; // lessons of the earlier file written as cancelled
};

// Takes each piece of the file as it is made.
using CalendarSink = std::function<void(QByteArrayView)>;
// Told the octets written so far and the estimate of the whole, after each piece; false stops
// the writing, which then throws CalendarStopped.
using CalendarProgress = std::function<bool(qint64 written, qint64 estimate)>;

struct CalendarStopped
{
};

// The whole file in memory: for a short term.
CalendarFile writeCalendar(const Timetable &timetable, const CalendarOptions &options);

// The file piece by piece into `sink`. `earlier`, when not null, is an earlier file at the place
// the new one goes (open for reading, at its start); when it is an export of this program, its
// lessons gone from the new one are carried over as cancelled. Throws platform::FileError when
// reading the earlier file fails and whatever `sink` throws.
CalendarWritten writeCalendar(const Timetable &timetable, const CalendarOptions &options,
                              const CalendarSink &sink, const CalendarProgress &progress = {},
                              class QIODevice *earlier = nullptr);

// A TEXT value: backslash, semicolon, comma and line breaks escaped, other control characters
// dropped, UTF-8.
QByteArray calendarText(const QString &text);
// One content line folded into lines of at most 75 octets (a multi-octet character is never
// split), each ended by CR LF; the lines after the first begin with a blank.
QByteArray foldContentLine(const QByteArray &line);

} // namespace kmd
