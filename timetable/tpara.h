#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <array>

namespace kmd {

// Colours are 0x00BBGGRR: red in the low byte, as the colour dialogs and the settings file hold
// them.
using Colour = quint32;

// One lesson. The texts are the file's bytes (Windows-1251), unchanged.
struct TPara
{
    QByteArray pred;  // subject
    QByteArray tip;   // type
    QByteArray aud;   // room
    Colour color = 0; // derived from tip by classifyColours(), never stored in the file
};

constexpr int WeekKinds = 2; // 1 numerator, 2 denominator
constexpr int Days = 6;      // 1 Monday .. 6 Saturday
constexpr int Lessons = 9;   // 1 .. 9
constexpr int LegacyLessons = 6;
constexpr int GridCells = WeekKinds * Days * Lessons; // 108

// Position of lesson (w, d, l), all 1-based, in file order: week kind first, lesson fastest.
constexpr int cellIndex(int w, int d, int l)
{
    return Days * Lessons * (w - 1) + Lessons * (d - 1) + (l - 1);
}

// The 2 x 6 x 9 grid of lessons.
class TimetableGrid
{
public:
    TPara &at(int w, int d, int l) { return m_cells[cellIndex(w, d, l)]; }
    const TPara &at(int w, int d, int l) const { return m_cells[cellIndex(w, d, l)]; }
    std::array<TPara, GridCells> &cells() { return m_cells; }
    const std::array<TPara, GridCells> &cells() const { return m_cells; }

private:
    std::array<TPara, GridCells> m_cells{};
};

using StartTimes = std::array<QByteArray, Lessons>; // lesson 1 at index 0

// Everything a timetable file holds: the grid and the nine start times.
struct Timetable
{
    TimetableGrid grid;
    StartTimes times{};
};

// The four display colours of the main window.
struct LessonColours
{
    Colour lek = 0; // lectures
    Colour lab = 0; // labs
    Colour upr = 0; // exercises
    Colour ost = 0; // everything else
};

// The type words, as their exact Windows-1251 bytes.
extern const QByteArray TypeLecture;  // "лекция" EB E5 EA F6 E8 FF
extern const QByteArray TypeLab;      // "лаба"   EB E0 E1 E0
extern const QByteArray TypeExercise; // "упр"    F3 EF F0
extern const QByteArray TypeNone;     // "-"

// The colour of a lesson of type `tip`: exact byte comparison, case and blanks count.
Colour colourOf(const QByteArray &tip, const LessonColours &colours);
// Sets `color` of all 108 lessons from their types.
void classifyColours(TimetableGrid &grid, const LessonColours &colours);

} // namespace kmd
