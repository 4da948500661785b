#pragma once
// The lessons that a date holds, as the main window's Today command shows them: the week kind by
// the parity rule, Monday to Saturday, the rows on show. The main window's reminders and the
// calendar export both take their lessons from here, so the two never disagree with the window.

#include "calendar/lessontimes.h"
#include "timetable/tpara.h"

#include <QDate>
#include <QList>
#include <optional>

namespace kmd {

// A row holds a lesson unless its subject is empty or "-" (blanks around it aside).
bool holdsLesson(const TPara &lesson);
// A type or room worth naming: not empty and not "-".
bool isNamed(const QByteArray &text);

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
