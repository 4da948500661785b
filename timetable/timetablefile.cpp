#include "timetable/timetablefile.h"

#include "platform/fileerror.h"
#include "platform/safefile.h"
#include "timetable/linereader.h"

#include <QFile>
#include <cstring>

namespace kmd {

using platform::FileError;
using platform::fileErrorText;
using platform::openRegularFile;
using platform::SafeFile;

const QByteArray FormatMark = QByteArrayLiteral("v22");

namespace {

constexpr char LineEnd[] = "\r\n";

// Lessons 1 to `lessons` of every day in file order, then as many start times, each text the
// next line that `next` gives.
template <typename Next> void readLessons(Next &&next, Timetable &into, int lessons)
{
    for (int w = 1; w <= WeekKinds; ++w) {
        for (int d = 1; d <= Days; ++d) {
            for (int l = 1; l <= lessons; ++l) {
                TPara &para = into.grid.at(w, d, l);
                para.pred = next();
                para.tip = next();
                para.aud = next();
            }
        }
    }
    for (int k = 0; k < lessons; ++k)
        into.times[k] = next();
}

// The lines of the current form, each handed to `line` as it comes.
template <typename Line> void forEachLine(const Timetable &timetable, Line &&line)
{
    line(FormatMark);
    for (const TPara &para : timetable.grid.cells()) {
        line(para.pred);
        line(para.tip);
        line(para.aud);
    }
    for (const QByteArray &time : timetable.times)
        line(time);
}

} // namespace

bool isCurrentForm(const QByteArray &firstLine)
{
    return firstLine == FormatMark;
}

FileForm readTimetableFrom(QIODevice &device, Reading reading, Timetable &into,
                           std::optional<FileForm> *firstLineForm)
{
    LineReader reader(&device);
    QByteArray first = reader.next();
    const FileForm form = isCurrentForm(first) ? FileForm::Current : FileForm::Other;
    if (firstLineForm)
        *firstLineForm = form;
    if (form == FileForm::Current || reading == Reading::AsCurrentForm) {
        readLessons([&reader] { return reader.next(); }, into, Lessons);
    } else if (reading == Reading::AsItsForm) {
        // The legacy form has no mark: its first line is already the first subject.
        bool firstPending = true;
        const auto next = [&] {
            if (!firstPending)
                return reader.next();
            firstPending = false;
            return std::move(first);
        };
        readLessons(next, into, LegacyLessons);
    }
    return form;
}

FileForm readTimetableFile(const QString &path, Reading reading, Timetable &into,
                           std::optional<FileForm> *firstLineForm)
{
    QFile file;
    openRegularFile(file, path, MaxTimetableFileSize);
    try {
        return readTimetableFrom(file, reading, into, firstLineForm);
    } catch (const FileError &error) {
        throw FileError(fileErrorText(path, error.message()));
    }
}

Timetable readTimetable(const QString &path)
{
    Timetable timetable;
    readTimetableFile(path, Reading::AsCurrentForm, timetable);
    return timetable;
}

QByteArray serializeTimetable(const Timetable &timetable)
{
    // Made at its size at once, so that a timetable with a huge text is not copied while it
    // grows.
    qsizetype size = 0;
    forEachLine(timetable, [&size](const QByteArray &text) { size += text.size() + 2; });
    QByteArray bytes(size, Qt::Uninitialized);
    char *out = bytes.data();
    forEachLine(timetable, [&out](const QByteArray &text) {
        const qsizetype n = text.size();
        if (n > 0) {
            std::memcpy(out, text.constData(), std::size_t(n));
            out += n;
        }
        std::memcpy(out, LineEnd, 2);
        out += 2;
    });
    return bytes;
}

void writeTimetableFile(const QString &path, const Timetable &timetable)
{
    SafeFile file(path);
    file.open();
    forEachLine(timetable, [&file](const QByteArray &text) {
        file.write(text);
        file.write(QByteArrayView(LineEnd, 2));
    });
    file.commit();
}

} // namespace kmd
