// Reading and replacing files with the POSIX calls themselves, for what Qt's classes do not
// tell apart: what kind of file a name is, a FIFO that would block the open, the folder to flush.

#include "platform/safefile.h"
#include "platform/fileerror.h"
#include "platform/systemerror.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

[[noreturn]] void fail(const QString &path, int error)
{
    throw FileError(fileErrorText(path, systemErrorText(error)));
}

// Why something that is not a regular file is neither read nor replaced.
QString notAFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return systemErrorText(EISDIR);
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("это устройство, а не файл");
    if (S_ISFIFO(mode))
        return QStringLiteral("это канал (FIFO), а не файл");
    if (S_ISSOCK(mode))
        return QStringLiteral("это сокет, а не файл");
    return QStringLiteral("это не обычный файл");
}

QByteArray folderOf(const QByteArray &name)
{
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : name.left(slash);
}

QByteArray readLink(const QString &path, const QByteArray &name)
{
    QByteArray target(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::readlink(name.constData(), target.data(), std::size_t(target.size()));
        if (n < 0)
            fail(path, errno);
        if (n < target.size()) {
            target.resize(n);
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// The file that `path` names in the end, symbolic links followed, with what lstat() says of it;
// `exists` is false for a name (or the end of a link) that names nothing yet.
QByteArray followLinks(const QString &path, struct stat *info, bool *exists)
{
    QByteArray name = QFile::encodeName(path);
    for (int depth = 0; depth < 40; ++depth) {
        if (::lstat(name.constData(), info) != 0) {
            if (errno != ENOENT)
                fail(path, errno);
            *exists = false;
            return name;
        }
        if (!S_ISLNK(info->st_mode)) {
            *exists = true;
            return name;
        }
        QByteArray link = readLink(path, name);
        if (!link.startsWith('/'))
            link = folderOf(name) + '/' + link;
        name = link;
    }
    fail(path, ELOOP);
}

int retryOnSignal(const auto &call)
{
    int result;
    do
        result = call();
    while (result < 0 && errno == EINTR);
    return result;
}

void writeAll(const QString &path, int fd, const char *data, qsizetype size, off_t *offset)
{
    while (size > 0) {
        const ssize_t n = offset ? ::pwrite(fd, data, std::size_t(size), *offset)
                                 : ::write(fd, data, std::size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(path, n < 0 ? errno : EIO);
        data += n;
        size -= n;
        if (offset)
            *offset += n;
    }
}

QByteArray temporaryName(const QByteArray &target)
{
    return target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
}

QString tooLarge(qint64 maxSize)
{
    return QStringLiteral("файл слишком велик: больше %1 МиБ").arg(maxSize >> 20);
}

// Opens `path` for reading when it is a regular file within `maxSize`, or returns -1 with errno
// ENOENT when nothing is there; throws for anything else. `size` is the file's size.
int openRegular(const QString &path, qint64 maxSize, qint64 *size)
{
    const QByteArray name = QFile::encodeName(path);
    // Looked at before it is opened: opening a FIFO waits for a writer, and opening a device may
    // do something of its own.
    struct stat info;
    if (::stat(name.constData(), &info) != 0) {
        if (errno == ENOENT)
            return -1;
        fail(path, errno);
    }
    if (!S_ISREG(info.st_mode))
        throw FileError(fileErrorText(path, notAFile(info.st_mode)));

    // Non-blocking and checked once more, in case the name was changed in between.
    const int fd = retryOnSignal(
        [&] { return ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
    if (fd < 0) {
        if (errno == ENOENT)
            return -1;
        fail(path, errno);
    }
    const auto refuse = [&](const QString &why) {
        ::close(fd);
        throw FileError(fileErrorText(path, why));
    };
    if (::fstat(fd, &info) != 0)
        refuse(systemErrorText(errno));
    if (!S_ISREG(info.st_mode))
        refuse(notAFile(info.st_mode));
    if (info.st_size > maxSize)
        refuse(tooLarge(maxSize));
    ::fcntl(fd, F_SETFL, 0); // of the flags it sets, only O_NONBLOCK was on
    *size = info.st_size;
    return fd;
}

} // namespace

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxSize)
{
    qint64 size = 0;
    const int fd = openRegular(path, maxSize, &size);
    if (fd < 0)
        return std::nullopt;
    // One more byte than the size said, to see the end without another call where the file
    // did not grow meanwhile.
    QByteArray bytes(qsizetype(size) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() > maxSize) {
                ::close(fd);
                throw FileError(fileErrorText(path, tooLarge(maxSize)));
            }
            bytes.resize(qMin<qsizetype>(2 * bytes.size(), qsizetype(maxSize) + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            fail(path, error);
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    bytes.truncate(got);
    return bytes;
}

void openRegularFile(QFile &file, const QString &path, qint64 maxSize)
{
    qint64 size = 0;
    const int fd = openRegular(path, maxSize, &size);
    if (fd < 0)
        fail(path, ENOENT);
    // Unbuffered: the readers take the file in large pieces of their own.
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw FileError(fileErrorText(path, lastSystemErrorText()));
    }
}

struct SafeFile::Native
{
    QByteArray target; // the file replaced, symbolic links followed
    QByteArray folder;
    int fd = -1;
    QByteArray temporary;   // its name; empty while it has none
    bool anonymous = false; // made with O_TMPFILE: it gets its name at commit
    bool inPlace = false;   // the target itself is written, at commit
    QByteArray pending;     // in place: everything written, kept until commit

    void closeFile()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    void removeTemporary()
    {
        closeFile();
        if (!temporary.isEmpty())
            ::unlink(temporary.constData());
        temporary.clear();
    }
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
    auto native = std::make_unique<Native>();
    struct stat old;
    bool exists = false;
    native->target = followLinks(m_path, &old, &exists);
    if (exists && !S_ISREG(old.st_mode))
        throw FileError(fileErrorText(m_path, notAFile(old.st_mode)));
    // A file the user may not write is not replaced behind its permissions, although the folder
    // would let a rename do it.
    if (exists && ::access(native->target.constData(), W_OK) != 0)
        fail(m_path, errno);
    native->folder = folderOf(native->target);
    const mode_t mode = exists ? (old.st_mode & 07777) : 0666;

    int error = 0;
#ifdef O_TMPFILE
    // A file without a name until it is complete: a kill during the write leaves nothing behind.
    // It is named at commit through /proc, so only where /proc is there.
    static const bool procThere = ::access("/proc/self/fd", F_OK) == 0;
    if (procThere) {
        native->fd = retryOnSignal([&] {
            return ::open(native->folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        });
        if (native->fd >= 0)
            native->anonymous = true;
        else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            error = errno;
    }
#endif
    for (int attempt = 0; native->fd < 0 && error == 0 && attempt < 100; ++attempt) {
        native->temporary = temporaryName(native->target);
        native->fd = retryOnSignal([&] {
            return ::open(native->temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          mode);
        });
        if (native->fd < 0 && errno != EEXIST)
            error = errno;
    }
    if (native->fd < 0) {
        native->temporary.clear();
        if ((error == EACCES || error == EPERM) && exists) {
            // The folder takes no new file; the file itself may still be written.
            native->fd = retryOnSignal([&] {
                return ::open(native->target.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
            });
            if (native->fd < 0)
                fail(m_path, errno);
            struct stat now;
            if (::fstat(native->fd, &now) != 0) {
                error = errno;
                native->closeFile();
                fail(m_path, error);
            }
            if (!S_ISREG(now.st_mode)) {
                native->closeFile();
                throw FileError(fileErrorText(m_path, notAFile(now.st_mode)));
            }
            native->inPlace = true;
            m_native = std::move(native);
            return;
        }
        fail(m_path, error ? error : EEXIST);
    }
    if (exists) {
        // The new file takes the old one's owner (where this user may give it) and permissions.
        static const uid_t user = ::geteuid();
        static const gid_t group = ::getegid();
        if (old.st_uid != user || old.st_gid != group) {
            [[maybe_unused]] const int owned = ::fchown(native->fd, old.st_uid, old.st_gid);
        }
        ::fchmod(native->fd, mode);
    }
    m_native = std::move(native);
}

void SafeFile::writeNative(const char *data, qsizetype size)
{
    Native &n = *m_native;
    if (n.inPlace) {
        n.pending.append(data, size);
        return;
    }
    try {
        writeAll(m_path, n.fd, data, size, nullptr);
    } catch (const FileError &) {
        n.removeTemporary();
        m_native.reset();
        throw;
    }
}

namespace {

// Gives the anonymous file `fd` a name in its folder.
QByteArray nameAnonymous(const QString &path, int fd, const QByteArray &target)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = temporaryName(target);
        int done
            = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW);
#ifdef AT_EMPTY_PATH
        if (done != 0 && errno == ENOENT)
            done = ::linkat(fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH);
#endif
        if (done == 0)
            return name;
        if (errno != EEXIST)
            fail(path, errno);
    }
    fail(path, EEXIST);
}

void flushFolder(const QString &path, const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return; // a folder that cannot be opened for reading cannot be flushed either
    const int done = retryOnSignal([&] { return ::fsync(fd); });
    const int error = errno;
    ::close(fd);
    // Some file systems cannot flush a folder and say so; the rename is then as safe as it gets.
    if (done != 0 && error != EINVAL && error != EROFS)
        fail(path, error);
}

} // namespace

void SafeFile::commit()
{
    commitIf({});
}

bool SafeFile::commitIf(const std::function<bool()> &stillWanted)
{
    flush();
    Native &n = *m_native;
    const auto dropped = [&] {
        discard();
        return false;
    };
    try {
        if (n.inPlace) {
            if (stillWanted && !stillWanted())
                return dropped();
            const qsizetype size = n.pending.size();
            // The room first, without changing the file: a size limit or a full disk then fails
            // here, while the old bytes are all still there.
            struct rlimit limit;
            if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                && rlim_t(size) > limit.rlim_cur)
                fail(m_path, EFBIG);
#ifdef Q_OS_LINUX
            if (size > 0 && ::fallocate(n.fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) != 0
                && errno != EOPNOTSUPP && errno != ENOSYS)
                fail(m_path, errno);
#endif
            off_t offset = 0;
            writeAll(m_path, n.fd, n.pending.constData(), size, &offset);
            if (retryOnSignal([&] { return ::ftruncate(n.fd, off_t(size)); }) != 0)
                fail(m_path, errno);
            if (retryOnSignal([&] { return ::fsync(n.fd); }) != 0)
                fail(m_path, errno);
            const int closed = ::close(n.fd);
            n.fd = -1;
            if (closed != 0 && errno != EINTR)
                fail(m_path, errno);
            m_native.reset();
            return true;
        }
        if (retryOnSignal([&] { return ::fsync(n.fd); }) != 0)
            fail(m_path, errno);
        if (stillWanted && !stillWanted())
            return dropped();
        if (n.anonymous)
            n.temporary = nameAnonymous(m_path, n.fd, n.target);
        const int closed = ::close(n.fd);
        n.fd = -1;
        if (closed != 0 && errno != EINTR)
            fail(m_path, errno);
        if (::rename(n.temporary.constData(), n.target.constData()) != 0)
            fail(m_path, errno);
        n.temporary.clear();
    } catch (const FileError &) {
        n.removeTemporary();
        m_native.reset();
        throw;
    }
    const QByteArray folder = n.folder;
    m_native.reset();
    // Without this a power cut could bring the old file back under the name.
    flushFolder(m_path, folder);
    return true;
}

FileUpdateLock::FileUpdateLock(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // Up to two seconds, in steps of 2 ms: a write of the settings takes a few milliseconds.
    for (int i = 0; i < 1000; ++i) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_handle = fd;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        ::usleep(2000);
    }
    ::close(fd);
}

FileUpdateLock::~FileUpdateLock()
{
    if (m_handle >= 0)
        ::close(int(m_handle));
}

void SafeFile::discard()
{
    m_buffer.clear();
    if (!m_native)
        return;
    m_native->removeTemporary();
    m_native.reset();
}

} // namespace platform
