/*
 * Derives the week kind from the parity of a sum of date numbers.
 */
#include "calendar/weekparity.h"

namespace kmd {

int weekKindOf(int weekday, int day, int month, int year, int weekOffset)
{
    const int sum = weekday + day + year + weekOffset;
    if (month == 9 || month == 10)
        return sum % 2 + 1;
    // A sum of 4 gives 5 % 2 + 1 = 2.
    return (sum + 1) % 2 + 1;
}

int weekKindOf(QDate date, int weekOffset)
{
    return weekKindOf(date.dayOfWeek(), date.day(), date.month(), date.year(), weekOffset);
}

} // namespace kmd
