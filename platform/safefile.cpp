// The part of SafeFile that every system shares: the texts of the errors and the buffering of the
// pieces. What touches the file system is in linux/safefile.cpp and windows/safefile.cpp.

#include "platform/safefile.h"

#include "platform/fileerror.h"
#include "platform/isolated.h"
#include "platform/systemerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

// Pieces smaller than this are gathered before they go to the system: a timetable is hundreds of
// short lines.
constexpr qsizetype BufferSize = 64 * 1024;

} // namespace

QString fileErrorText(const QString &path, const QString &why)
{
    const QString name = path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
    return isolated(QDir::toNativeSeparators(name)) + QStringLiteral(": ") + why;
}

void SafeFile::write(QByteArrayView bytes)
{
    if (m_buffer.size() + bytes.size() > BufferSize)
        flush();
    if (bytes.size() >= BufferSize) {
        writeNative(bytes.data(), bytes.size());
        return;
    }
    if (m_buffer.capacity() < BufferSize)
        m_buffer.reserve(BufferSize);
    m_buffer.append(bytes);
}

void SafeFile::flush()
{
    if (m_buffer.isEmpty())
        return;
    writeNative(m_buffer.constData(), m_buffer.size());
    m_buffer.clear();
}

void writeFileAtomically(const QString &path, QByteArrayView bytes)
{
    SafeFile file(path);
    file.open();
    file.write(bytes);
    file.commit();
}

void checkFileWritable(const QString &path, QByteArrayView bytes)
{
    SafeFile file(path);
    file.open();
    file.write(bytes);
    file.flush(); // into the temporary file, as a commit would
    file.discard();
}

void createEmptyFile(const QString &path)
{
    QFile empty(path);
    if (!empty.exists() && !empty.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw FileError(fileErrorText(path, lastSystemErrorText()));
}

} // namespace platform
