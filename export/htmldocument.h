#pragma once
// The HTML document of the export: a fixed head, one table and a fixed tail, CR LF after every
// line, bytes in Windows-1251 like the timetable texts it carries.

#include "timetable/tpara.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace kmd {

// Escapes the bytes that would otherwise be read as markup (&, <, >). The texts are
// Windows-1251 bytes, whose ASCII half is plain ASCII, so a byte-wise replacement is safe.
QByteArray escapeHtmlText(const QByteArray &text);

// `lessonCount` 1..9 lessons for each day whose `days` flag is set, Monday to Saturday;
// `weekMode` 0 writes both week kinds (two rows a lesson), 1 the numerator only, 2 the
// denominator only. Values outside those ranges are brought into them.
QByteArray writeHtmlDocument(const Timetable &grid, int lessonCount, int weekMode,
                             const std::array<bool, Days> &days);

} // namespace kmd
