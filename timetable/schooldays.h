#pragma once
// The six school days in the order of the week, as the windows and the HTML page name them.
// Texts are UTF-8.

#include "timetable/tpara.h"

#include <array>

namespace kmd {

struct SchoolDay
{
    const char *name;         // "Понедельник": tab and check-box captions
    const char *abbreviation; // "ПН": the day buttons and the HTML page's day cells
};

// Day d (1 Monday .. 6 Saturday) at index d - 1.
inline constexpr std::array<SchoolDay, Days> SchoolDays{{
    {"Понедельник", "ПН"},
    {"Вторник", "ВТ"},
    {"Среда", "СР"},
    {"Четверг", "ЧТ"},
    {"Пятница", "ПТ"},
    {"Суббота", "СБ"},
}};

} // namespace kmd
