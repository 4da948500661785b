/*
 * Turns a date into its week kind and weekday, then reads that day's timetable rows, keeping those
 * with a named subject and pairing each with its time span.
 */
#include "timetable/daylessons.h"

#include "calendar/weekparity.h"
#include "timetable/cp1251.h"

#include <algorithm>

namespace kmd {

bool isNamed(const QByteArray &text)
{
    const QByteArray t = text.trimmed();
    return !t.isEmpty() && t != TypeNone;
}

SchoolDate schoolDateOf(QDate date, int weekOffset)
{
    return {weekKindOf(date, weekOffset), date.dayOfWeek()};
}

QList<DatedLesson> lessonsOfDay(const Timetable &timetable, int weekKind, int day, int rows)
{
    // Keeps l - 1 a valid index into the times: a request for 0 rows still reads row 1.
    rows = std::clamp(rows, 1, Lessons);
    QStringList times;
    for (int l = 1; l <= rows; ++l)
        times << cp1251::decode(timetable.times[l - 1]);
    const std::vector<LessonSlot> spans = lessonSlots(times);

    QList<DatedLesson> lessons;
    for (int l = 1; l <= rows; ++l) {
        const TPara &para = timetable.grid.at(weekKind, day, l);
        if (!isNamed(para.pred))
            continue;
        DatedLesson lesson{l, para, timetable.times[l - 1], std::nullopt};
        // Matched by row number, not position, as a row may have no span; its lesson is still
        // listed, with slot empty.
        const auto span = std::find_if(spans.begin(), spans.end(),
                                       [l](const LessonSlot &s) { return s.lesson == l; });
        if (span != spans.end())
            lesson.slot = *span;
        lessons << lesson;
    }
    return lessons;
}

QList<DatedLesson> lessonsOn(const Timetable &timetable, QDate date, int weekOffset, int rows)
{
    const SchoolDate school = schoolDateOf(date, weekOffset);
    // An invalid date has weekday 0 and Sunday 7, so both stop here before the grid is read.
    if (!school.isSchoolDay())
        return {};
    return lessonsOfDay(timetable, school.weekKind, school.weekday, rows);
}

} // namespace kmd
