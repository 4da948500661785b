#include "timetable/timetablefile.h"

#include "timetable/fileerror.h"
#include "timetable/linereader.h"

#include <QFile>
#include <QSaveFile>

namespace kmd {

const QByteArray FormatMark = QByteArrayLiteral("v22");

namespace {

constexpr char LineEnd[] = "\r\n";

void openForReading(QFile &file)
{
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(file.errorString());
}

} // namespace

bool isCurrentForm(const QByteArray &firstLine)
{
    return firstLine == FormatMark;
}

QByteArray readFirstLine(const QString &path)
{
    QFile file(path);
    openForReading(file);
    LineReader reader(&file);
    return reader.next();
}

void readCurrentBody(LineReader &reader, Timetable &into)
{
    for (TPara &para : into.grid.cells()) {
        para.pred = reader.next();
        para.tip = reader.next();
        para.aud = reader.next();
    }
    for (QByteArray &time : into.times)
        time = reader.next();
}

Timetable readTimetable(const QString &path)
{
    QFile file(path);
    openForReading(file);
    LineReader reader(&file);
    reader.next(); // the mark line, whatever it holds
    Timetable timetable;
    readCurrentBody(reader, timetable);
    return timetable;
}

QByteArray serializeTimetable(const Timetable &timetable)
{
    // Sized up front so that a timetable with a huge text is not copied while it grows.
    qsizetype size = FormatMark.size() + 2;
    for (const TPara &para : timetable.grid.cells())
        size += para.pred.size() + para.tip.size() + para.aud.size() + 6;
    for (const QByteArray &time : timetable.times)
        size += time.size() + 2;

    QByteArray bytes;
    bytes.reserve(size);
    const auto line = [&bytes](const QByteArray &text) {
        bytes.append(text);
        bytes.append(LineEnd, 2);
    };
    line(FormatMark);
    for (const TPara &para : timetable.grid.cells()) {
        line(para.pred);
        line(para.tip);
        line(para.aud);
    }
    for (const QByteArray &time : timetable.times)
        line(time);
    return bytes;
}

namespace {

enum class Finish { Replace, Discard };

void writeThroughSaveFile(const QString &path, const QByteArray &bytes, Finish finish)
{
    QSaveFile file(path);
    // Unbuffered: through the write buffer, a write cut short by a full disk still lets commit()
    // succeed and replaces the old file with a truncated one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw FileError(file.errorString());
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        // A short count means the system refused the rest; writing the rest again makes it say why.
        const qint64 written = file.write(data, left);
        if (written <= 0) {
            const QString error = file.errorString();
            file.cancelWriting();
            throw FileError(error);
        }
        data += written;
        left -= written;
    }
    if (finish == Finish::Discard) {
        file.cancelWriting();
        return;
    }
    if (!file.commit())
        throw FileError(file.errorString());
}

} // namespace

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    writeThroughSaveFile(path, bytes, Finish::Replace);
}

void checkFileWritable(const QString &path, const QByteArray &bytes)
{
    writeThroughSaveFile(path, bytes, Finish::Discard);
}

} // namespace kmd
