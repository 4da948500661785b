#pragma once
// The program's settings: every key of section "options" with the name start-up and reload look
// it up by, the name the commands write it under (the file matches names without regard to
// letter case, so both find the same entry), its type and its default.

#include <QtGlobal>
#include <array>

namespace kmd {

enum class SettingType {
    Text,   // the characters after "=", up to 2047 of them
    Flag,   // written "1" or "0"; read as an integer, true when it is not 0
    Number, // a 32-bit integer: decimal, or hexadecimal after "$" or "0x"
    Colour, // a number holding 0x00BBGGRR
};

struct SettingKey
{
    const char *readName;
    const char *writtenName;
    SettingType type;
    const char *defaultText; // of a text
    qint32 defaultNumber;    // of a flag (1 for true), a number or a colour
};

namespace settings {

inline constexpr SettingKey FileName{"Fname", "fname", SettingType::Text, "kmd.kmd", 0};
inline constexpr SettingKey FirstWeek{"firstweek", "firstweek", SettingType::Flag, nullptr, 1};
inline constexpr SettingKey LessonsPerDay{"par", "par", SettingType::Number, nullptr, 9};
inline constexpr SettingKey LectureColour{"lekColor", "lekcolor", SettingType::Colour, nullptr, 0};
inline constexpr SettingKey LabColour{"labColor", "labcolor", SettingType::Colour, nullptr, 0};
inline constexpr SettingKey ExerciseColour{"uprColor", "uprcolor", SettingType::Colour, nullptr, 0};
inline constexpr SettingKey OtherColour{"ostColor", "ostcolor", SettingType::Colour, nullptr, 0};

// Lesson reminders: on or off, how many minutes before a lesson, and a lesson's length (the end
// of the last lesson's mark and of the calendar export's events).
inline constexpr SettingKey Remind{"remind", "remind", SettingType::Flag, nullptr, 0};
inline constexpr SettingKey RemindBefore{"remindbefore", "remindbefore", SettingType::Number,
                                         nullptr, 10};
inline constexpr SettingKey LessonLength{"lessonlength", "lessonlength", SettingType::Number,
                                         nullptr, 90};

// Every key, in the order start-up reads them.
inline constexpr std::array<const SettingKey *, 10> AllKeys{
    &FileName,       &FirstWeek,   &LessonsPerDay, &LectureColour, &LabColour,
    &ExerciseColour, &OtherColour, &Remind,        &RemindBefore,  &LessonLength};

} // namespace settings

} // namespace kmd
