// Reading and replacing files through Qt alone, for the systems without the POSIX calls
// (Windows): QSaveFile does the atomic replacement and falls back to writing in place where no
// temporary file can be made; what a name is, Qt's file information tells.

#include "platform/safefile.h"
#include "platform/fileerror.h"
#include "platform/systemerror.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {

namespace {

// Why something that is not a regular file is neither read nor replaced; empty for a regular file
// or a name that names nothing.
QString notAFile(const QFileInfo &info)
{
    if (!info.exists() || info.isFile())
        return QString();
    if (info.isDir())
        return QStringLiteral("это папка, а не файл");
    return QStringLiteral("это не обычный файл");
}

} // namespace

void openRegularFile(QFile &file, const QString &path, qint64 maxSize)
{
    const QFileInfo info(path);
    if (const QString why = notAFile(info); !why.isEmpty())
        throw FileError(fileErrorText(path, why));
    if (info.exists() && info.size() > maxSize)
        throw FileError(fileErrorText(
            path, QStringLiteral("файл слишком велик: больше %1 МиБ").arg(maxSize >> 20)));
    file.setFileName(path);
    // Unbuffered: the readers take the file in large pieces of their own.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw FileError(fileErrorText(path, lastSystemErrorText()));
}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxSize)
{
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return std::nullopt;
    QFile file;
    openRegularFile(file, path, maxSize);
    QByteArray bytes = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError)
        throw FileError(fileErrorText(path, lastSystemErrorText()));
    if (bytes.size() > maxSize)
        throw FileError(fileErrorText(
            path, QStringLiteral("файл слишком велик: больше %1 МиБ").arg(maxSize >> 20)));
    return bytes;
}

struct SafeFile::Native
{
    explicit Native(const QString &path)
        : file(path)
    {}
    QSaveFile file;
};

SafeFile::SafeFile(const QString &path)
    : m_path(path)
{}

SafeFile::~SafeFile()
{
    discard();
}

void SafeFile::open()
{
    if (const QString why = notAFile(QFileInfo(m_path)); !why.isEmpty())
        throw FileError(fileErrorText(m_path, why));
    auto native = std::make_unique<Native>(m_path);
    native->file.setDirectWriteFallback(true);
    // Unbuffered: through the write buffer, a write cut short by a full disk still lets commit()
    // succeed and replaces the old file with a truncated one.
    if (!native->file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw FileError(fileErrorText(m_path, lastSystemErrorText()));
    m_native = std::move(native);
}

void SafeFile::writeNative(const char *data, qsizetype size)
{
    QSaveFile &file = m_native->file;
    while (size > 0) {
        // A short count means the system refused the rest; writing the rest again makes it say
        // why.
        const qint64 written = file.write(data, size);
        if (written <= 0) {
            const QString error = lastSystemErrorText();
            discard();
            throw FileError(fileErrorText(m_path, error));
        }
        data += written;
        size -= qsizetype(written);
    }
}

void SafeFile::commit()
{
    commitIf({});
}

bool SafeFile::commitIf(const std::function<bool()> &stillWanted)
{
    flush();
    if (stillWanted && !stillWanted()) {
        discard();
        return false;
    }
    const bool done = m_native->file.commit();
    const QString error = done ? QString() : lastSystemErrorText();
    m_native.reset();
    if (!done)
        throw FileError(fileErrorText(m_path, error));
    return true;
}

// Copies of the program on one Windows session run one at a time (platform/instancelock.h); a
// file is checked again before it is replaced (SafeFile::commitIf).
FileUpdateLock::FileUpdateLock(const QString &) {}

FileUpdateLock::~FileUpdateLock() = default;

void SafeFile::discard()
{
    m_buffer.clear();
    if (!m_native)
        return;
    m_native->file.cancelWriting();
    m_native.reset();
}

} // namespace platform
