#pragma once
// The fixed layout of the main window as data: the lesson rows, the weekday buttons and the
// title letters. The window is built from these tables in loops and its controls are found
// again by the names composed here.

#include "timetable/tpara.h"
#include "widgets/colours.h"

#include <QString>
#include <array>

namespace mainlayout {

// Colours of the layout are 0x00BBGGRR, red in the low byte (widgets/colours.h names them and
// converts them).
using namespace widgets::named;

// ---- lesson rows ----------------------------------------------------------------------------

struct LessonRow
{
    const char *number; // number panel
    const char *numberLabel;
    const char *time; // start-time panel
    const char *subject;
    const char *type;
    const char *room;
};

// The panel names are the ones stored layouts and the tests find them by, which is why their
// numbering is irregular and three of them are in lower case: renaming one would break both.
constexpr std::array<LessonRow, kmd::Lessons> LessonRows{{
    {"Panel2", "Label1", "Panel26", "Panel6", "Panel10", "Panel14"},
    {"Panel4", "Label3", "Panel27", "Panel7", "Panel11", "Panel15"},
    {"Panel3", "Label2", "Panel28", "panel8", "Panel12", "panel16"},
    {"Panel5", "Label4", "Panel29", "Panel9", "Panel13", "Panel17"},
    {"Panel18", "Label5", "Panel30", "Panel20", "Panel22", "Panel24"},
    {"Panel19", "Label6", "Panel31", "Panel21", "Panel23", "Panel25"},
    {"Panel33", "Label47", "Panel37", "Panel34", "Panel35", "Panel36"},
    {"Panel38", "Label52", "Panel42", "Panel39", "Panel40", "panel41"},
    {"Panel43", "Label57", "Panel47", "Panel44", "Panel45", "Panel46"},
}};

// A cell shows at most this many characters of its text, far more than it has room for: a label
// lays out and draws all it is given, and a huge text would take it seconds and gigabytes. The
// grid, and every save, keep the whole text.
constexpr qsizetype ShownTextLimit = 1000;

constexpr int RowTop = 144;
constexpr int RowPitch = 32;
constexpr int CellHeight = 25;

inline int rowTop(int row) // row 1..9
{
    return RowTop + RowPitch * (row - 1);
}

// Labels inside the row cells: "time1", "pred1", "tip1", "aud1" ... "aud9".
inline QString cellLabelName(const char *prefix, int row)
{
    return QString::fromLatin1(prefix) + QString::number(row);
}

// ---- weekday buttons ------------------------------------------------------------------------

struct Weekday
{
    const char *button;   // captioned with the day's abbreviation (timetable/schooldays.h)
    int gridDay;          // 1 Monday .. 6 Saturday
    int viewCode;         // value of CurrentView
    const char *dayLabel; // accusative, after "Вы лицезреете расписание на"
    int restTop;
};

// In the order of the week. The view codes follow the buttons' names, not the week.
inline const std::array<Weekday, kmd::Days> Weekdays{{
    {"Button1", 1, 1, "Понедельник", 16},
    {"Button3", 2, 3, "Вторник", 80},
    {"Button4", 3, 4, "Среду", 144},
    {"Button5", 4, 5, "Четверг", 208},
    {"Button6", 5, 6, "Пятницу", 272},
    {"Button2", 6, 2, "Субботу", 336},
}};

constexpr int DayButtonRestLeft = 14;
constexpr int DayButtonRestWidth = 75;
constexpr int DayButtonRestHeight = 57;
constexpr int DayButtonGrow = 5; // the chosen button grows by this on every side

// ---- title letters --------------------------------------------------------------------------

struct TitleLetter
{
    const char *name;
    const char *caption;
    int left;
};

constexpr std::array<TitleLetter, 10> TitleLetters{{
    {"Label23", "K", 448},
    {"Label37", "O", 464},
    {"Label38", "R", 488},
    {"Label39", "T", 512},
    {"Label40", "E", 544},
    {"Label41", "L", 568},
    {"Label42", "M", 592},
    {"Label43", "U", 616},
    {"Label44", "N", 640},
    {"Label45", "D", 664},
}};

constexpr quint8 TitleRestTop = 68;
constexpr int TitleFontHeight = 38;
// The captions and the date line: "Comic Sans MS" at this size, like the title letters.
constexpr int CaptionFontHeight = 16;

} // namespace mainlayout
