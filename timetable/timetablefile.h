#pragma once
// The timetable file: 334 lines, "v22" then 108 lessons of subject, type and room in file order,
// then nine start times, each line ended by CR LF. The legacy form (222 lines, six lessons a day,
// no mark line) is read by the editor only.
// Every function that touches the disk throws platform::FileError with the file's name and the
// system's description of a failure. No reader ever changes a file.

#include "timetable/tpara.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QIODevice;

namespace kmd {

extern const QByteArray FormatMark; // "v22"

// Far above any real timetable (a few KB), and above the largest one the program is measured
// with (a 64 MiB subject); a larger file is refused before a byte of it is read.
constexpr qint64 MaxTimetableFileSize = qint64(128) << 20;

// True only for exactly the three bytes "v22".
bool isCurrentForm(const QByteArray &firstLine);

// The form a file's first line shows.
enum class FileForm {
    Current, // the first line is exactly "v22"
    Other,   // anything else: the legacy form, an empty file, a foreign file
};

// How a reader takes the lines after the first one.
enum class Reading {
    // The first line is dropped whatever it holds and the rest read as the current form (the
    // main window).
    AsCurrentForm,
    // A file whose first line fails the format test is read as the legacy form, from its first
    // line on: six lessons a day and six times; lessons 7 to 9 and times 7 to 9 keep what the
    // timetable held (the editor).
    AsItsForm,
    // Only a file in the current form is read; of any other nothing past the first line is read
    // and the timetable keeps what it held (the export).
    CurrentFormOnly,
};

// The one reader of timetable files: opens `path` once (a regular file of at most
// MaxTimetableFileSize bytes, anything else fails at once) and reads it into `into` as `reading`
// says, entry by entry in file order. Entries the file does not reach become empty; after a
// failure the entries read before it hold their new texts. Returns the form the first line shows;
// `firstLineForm`, where given, gets it as soon as the first line is read, so that a caller
// still knows it when a later read fails.
FileForm readTimetableFile(const QString &path, Reading reading, Timetable &into,
                           std::optional<FileForm> *firstLineForm = nullptr);

// The same on a device that is open for reading; a read failure throws the device's error text.
FileForm readTimetableFrom(QIODevice &device, Reading reading, Timetable &into,
                           std::optional<FileForm> *firstLineForm = nullptr);

// Reads `path` as the current form into a new timetable (colours 0).
Timetable readTimetable(const QString &path);

// The 334 lines of the current form, CR LF after each.
QByteArray serializeTimetable(const Timetable &timetable);

// Writes the 334 lines of the current form to `path`, line by line into the file, which replaces
// the old one atomically (platform/safefile.h).
void writeTimetableFile(const QString &path, const Timetable &timetable);

} // namespace kmd
