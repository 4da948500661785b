/*
 * Picks out the rows of a day that carry a subject: a date becomes a weekday and a week kind, and
 * each row kept is paired with its time span.
 */
#include "export/termlessons.h"

#include "calendar/weekparity.h"
#include "timetable/cp1251.h"

#include <algorithm>

namespace kmd {

bool holdsLesson(const TPara &lesson)
{
    const QByteArray subject = lesson.pred.trimmed();
    return !subject.isEmpty() && subject != TypeNone;
}

bool isNamed(const QByteArray &text)
{
    const QByteArray t = text.trimmed();
    return !t.isEmpty() && t != TypeNone;
}

QList<DatedLesson> lessonsOfDay(const Timetable &timetable, int weekKind, int day, int rows)
{
    // Pulls any count into 1..Lessons, so 0 still reads one row and the loops stay within `times`.
    rows = std::clamp(rows, 1, Lessons);
    QStringList times;
    for (int l = 1; l <= rows; ++l)
        times << cp1251::decode(timetable.times[l - 1]);
    const std::vector<LessonSlot> spans = lessonSlots(times);

    QList<DatedLesson> lessons;
    for (int l = 1; l <= rows; ++l) {
        const TPara &para = timetable.grid.at(weekKind, day, l);
        if (!holdsLesson(para))
            continue;
        DatedLesson lesson{l, para, timetable.times[l - 1], std::nullopt};
        // Matched by row number, not by position: a row absent from the spans keeps std::nullopt.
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
    const int weekday = date.dayOfWeek();
    // dayOfWeek() gives 0 for an invalid date and 7 for a Sunday; both yield an empty list.
    if (weekday < 1 || weekday > Days)
        return {};
    return lessonsOfDay(timetable, weekKindOf(date, weekOffset), weekday, rows);
}

} // namespace kmd
