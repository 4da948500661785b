#pragma once
// The timetable file: 334 lines, "v22" then 108 lessons of subject, type and room in file order,
// then nine start times, each line ended by CR LF. The legacy form (222 lines, six lessons a day,
// no mark line) is read by the editor only.
// Every function that touches the disk throws kmd::FileError with the system's description of a
// failure. No reader ever changes a file.

#include "timetable/tpara.h"

#include <QByteArray>
#include <QString>

namespace kmd {

class LineReader;

extern const QByteArray FormatMark; // "v22"

// True only for exactly the three bytes "v22".
bool isCurrentForm(const QByteArray &firstLine);

// Opens `path` and returns its first line (empty for an empty file).
QByteArray readFirstLine(const QString &path);

// Fills `into` from the reader, which stands just after the mark line: 108 lessons then nine
// times, in file order. Entries are written as they are read, so after a failure the earlier
// entries hold their new texts. Past the end of the file texts are empty.
void readCurrentBody(LineReader &reader, Timetable &into);

// Reads `path` as the current form: line 1 is dropped whatever it holds, then readCurrentBody().
// The result replaces every lesson and time; colours are left 0.
Timetable readTimetable(const QString &path);

// The 334 lines of the current form, CR LF after each.
QByteArray serializeTimetable(const Timetable &timetable);

// Replaces `path` with `bytes` atomically: either the old file stays whole or the new one is
// complete. Throws FileError on any failure.
void writeFileAtomically(const QString &path, const QByteArray &bytes);

// Does everything writeFileAtomically() does up to replacing the file, then keeps the file as it
// is: for a write that would leave the same bytes, it fails exactly where that write would fail
// (a folder that cannot be written, a full disk) without replacing the file and waiting for
// the disk. Throws FileError on any failure.
void checkFileWritable(const QString &path, const QByteArray &bytes);

} // namespace kmd
