#pragma once
// The lessons' start times as the timetable writes them ("8.00", "8:30", "09.40") and the span of
// each lesson within its day. Times are minutes after midnight; a span may reach past midnight.

#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

namespace kmd {

constexpr int MinutesPerDay = 24 * 60;

// An hour of one or two digits (0 to 23), "." or ":", and two digits of minutes (00 to 59), with
// blanks around allowed. Any other text, such as "---", "8", "8.5" or "24.00", reads as nothing.
std::optional<int> readStartTime(QStringView text);

// One lesson of a day whose start time can be read.
struct LessonSlot
{
    int lesson = 0; // 1 ..
    int start = 0;  // minutes after midnight
    // The next later start of the day, whatever that lesson holds; none for the last lesson.
    std::optional<int> nextStart;

    // A lesson is the running one from its start to the next lesson's start; the last one for a
    // lesson's length.
    int runsUntil(int lessonMinutes) const;
    // A lesson ends after a lesson's length, or at the next lesson's start where that is earlier.
    int end(int lessonMinutes) const;
};

// The lessons whose start text reads, `times` holding the start text of lesson 1 first; in order
// of their start, lessons that start together by number.
std::vector<LessonSlot> lessonSlots(const QStringList &times);

} // namespace kmd
