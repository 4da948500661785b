#pragma once
// Which lessons a date holds: its week kind by the parity rule, Monday to Saturday (a Sunday
// holds none), the rows on show, and each lesson's start and the span it runs. The day view's
// Today, the reminders, the mark on the running lesson and the calendar export all ask here, so
// none of them can disagree with another about a day.

#include "calendar/lessontimes.h"
#include "timetable/tpara.h"

#include <QDate>
#include <QList>
#include <optional>

namespace kmd {

// A subject, type or room worth naming: not empty and not "-" (blanks around it aside). A row
// holds a lesson when its subject is named.
bool isNamed(const QByteArray &text);

// The school day a date falls on: the week kind of its week (1 numerator, 2 denominator) with
// the first-week offset `weekOffset`, and its weekday, 1 Monday .. 7 Sunday.
struct SchoolDate
{
    int weekKind = 1;
    int weekday = 1;

    bool isSchoolDay() const { return weekday >= 1 && weekday <= Days; }
};
SchoolDate schoolDateOf(QDate date, int weekOffset);

struct DatedLesson
{
    int lesson = 0;                 // row 1..9
    TPara para;                     // subject, type and room as the file holds them
    QByteArray startText;           // the start time as written
    std::optional<LessonSlot> slot; // none when the start time cannot be read
};

// The lessons of rows 1..`rows` of day `day` (1 Monday .. 6 Saturday) of week kind `weekKind`, in
// row order. Their spans run against the start times of all those rows, lessons or not.
QList<DatedLesson> lessonsOfDay(const Timetable &timetable, int weekKind, int day, int rows);

// The lessons that Today shows on `date` with the first-week offset `weekOffset`: none on a
// Sunday.
QList<DatedLesson> lessonsOn(const Timetable &timetable, QDate date, int weekOffset, int rows);

} // namespace kmd
