#pragma once
// Whether a date falls in a numerator week (1) or a denominator week (2). The rule looks only at
// the date's numbers, not at a count of weeks: the sum of the weekday, the day of the month, the
// year and the first-week offset, even for a numerator week in September and October and odd in
// the other months. Within a month the kind stays for a week and alternates from Sunday to
// Monday; at some month ends it changes in the middle of a week.

#include <QDate>

namespace kmd {

// weekday 1 Monday .. 7 Sunday; weekOffset 0 when the first week of term is a numerator week,
// 1 when it is not.
int weekKindOf(int weekday, int day, int month, int year, int weekOffset);
int weekKindOf(QDate date, int weekOffset);

} // namespace kmd
