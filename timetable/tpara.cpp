/*
 * Picks a lesson's display colour by matching its type bytes against fixed words, and stores it
 * across the grid.
 */
#include "timetable/tpara.h"

namespace kmd {

const QByteArray TypeLecture = QByteArrayLiteral("\xEB\xE5\xEA\xF6\xE8\xFF");
const QByteArray TypeLab = QByteArrayLiteral("\xEB\xE0\xE1\xE0");
const QByteArray TypeExercise = QByteArrayLiteral("\xF3\xEF\xF0");
const QByteArray TypeNone = QByteArrayLiteral("-");

Colour colourOf(const QByteArray &tip, const LessonColours &colours)
{
    // Whole-text byte comparison on purpose: "Лекция" or "лекция " is some other type.
    if (tip == TypeLecture)
        return colours.lek;
    if (tip == TypeLab)
        return colours.lab;
    if (tip == TypeExercise)
        return colours.upr;
    // TypeNone and an empty text land here too.
    return colours.ost;
}

void classifyColours(TimetableGrid &grid, const LessonColours &colours)
{
    // The stored colour is a copy: after a type or the colours change, it stays old until this
    // runs again.
    for (TPara &para : grid.cells())
        para.color = colourOf(para.tip, colours);
}

} // namespace kmd
