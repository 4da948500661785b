#pragma once
// Helpers for the error paths of the file readers and writers: the text of the FileError a call
// throws, a file size limit that cuts writes short the way a full disk does, whoever runs the
// test, the things a name can be besides a file, and a run as a user who owns nothing.

#include "platform/fileerror.h"

#include <QFile>
#include <QString>
#include <functional>

#ifdef Q_OS_LINUX
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kmdtest {

// The message of the platform::FileError that `call` throws, or an empty text when it throws none.
template <typename F> QString fileErrorOf(F &&call)
{
    try {
        call();
    } catch (const platform::FileError &error) {
        return error.message();
    }
    return QString();
}

#ifdef Q_OS_LINUX
// Runs `call` with files limited to `bytes`: a write past the limit fails with EFBIG instead of
// raising SIGXFSZ. The old limit and signal handling come back afterwards.
template <typename F> QString fileErrorUnderSizeLimit(rlim_t bytes, F &&call)
{
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    const QString error = fileErrorOf(call);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    return error;
}

// What a name can be besides a file, made at `path`; false where this user may not make it.
enum class Thing { Fifo, Socket, Device };

inline bool make(Thing thing, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (thing) {
    case Thing::Fifo:
        return ::mkfifo(name.constData(), 0644) == 0;
    case Thing::Device: // a null device of its own, so that a failing test harms no real one
        return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    case Thing::Socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd < 0 || std::size_t(name.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        ::close(fd);
        return bound;
    }
    }
    return false;
}

// The file type bits of what `path` names, links not followed (0 when nothing is there).
inline mode_t typeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// Runs `call` in a child process as a user who owns nothing here (when the test runs as root,
// whom permissions do not stop) and returns its result; -1 when the child could not become that
// user. The child's result is its exit status, so `call` returns 0 to 125.
inline int asAnotherUser(const std::function<int()> &call)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(126);
        ::_exit(call());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status) == 126 ? -1 : WEXITSTATUS(status);
}
#endif

} // namespace kmdtest
