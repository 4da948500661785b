/*
 * Turns a day's start texts into slots sorted by time. lessonSlots() parses each text through
 * readStartTime(), drops what does not read, sorts the rest and then links each slot to the next
 * later start. The LessonSlot methods work out a span from that link.
 */
#include "calendar/lessontimes.h"

#include <algorithm>

namespace kmd {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The value of a run of ASCII digits, or -1 when a character is no such digit.
int digits(QStringView text)
{
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        // Cannot overflow, as readStartTime() passes two characters at most.
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

std::optional<int> readStartTime(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);

    qsizetype separator = text.indexOf(u'.');
    if (separator < 0)
        separator = text.indexOf(u':');
    // "8.30" has its separator at 1 and 4 - 1 - 1 = 2 characters after it; "8.5" leaves 1 and is
    // refused.
    if (separator < 1 || separator > 2 || text.size() - separator - 1 != 2)
        return std::nullopt;
    const int hour = digits(text.first(separator));
    const int minute = digits(text.sliced(separator + 1));
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    return hour * 60 + minute;
}

int LessonSlot::runsUntil(int lessonMinutes) const
{
    return nextStart ? *nextStart : start + lessonMinutes;
}

int LessonSlot::end(int lessonMinutes) const
{
    return nextStart ? std::min(*nextStart, start + lessonMinutes) : start + lessonMinutes;
}

std::vector<LessonSlot> lessonSlots(const QStringList &times)
{
    std::vector<LessonSlot> found;
    for (qsizetype i = 0; i < times.size(); ++i) {
        // The number comes from the position, so an unreadable second text leaves lessons 1 and 3.
        if (const std::optional<int> start = readStartTime(times[i]))
            found.push_back({int(i) + 1, *start, std::nullopt});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const LessonSlot &a, const LessonSlot &b) { return a.start < b.start; });
    // Needs the sorted order. Lessons that start together skip each other: two at 480 before one
    // at 540 both get 540.
    for (auto it = found.begin(); it != found.end(); ++it) {
        const auto later = std::find_if(it, found.end(),
                                        [&](const LessonSlot &s) { return s.start > it->start; });
        if (later != found.end())
            it->nextStart = later->start;
    }
    return found;
}

} // namespace kmd
