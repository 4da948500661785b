/*
 * Each wrapper finds the next definition of its function, calls it first and then hands the result
 * to logFlush or logNaming, which add to one shared list. Opening a log clears that list, and
 * ending it returns a copy. Flushes are kept only when they succeeded, renames and links with
 * their outcome either way.
 */
#include "filecalls.h"

#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace kmdtest {
namespace {

std::mutex logLock;
// Read and written only with logLock held, as is the list behind calls().
bool logging = false;
QList<FileCall> *calls()
{
    static QList<FileCall> log;
    return &log;
}

template <typename F> F real(const char *name)
{
    // RTLD_NEXT searches past this program's own definition; an ordinary lookup would find the
    // wrapper itself, which would then call itself without end.
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

void logFlush(int fd, int result)
{
    std::lock_guard<std::mutex> hold(logLock);
    if (!logging || result != 0)
        return;
    struct stat st;
    // A descriptor carries no name, but its inode stays the same through a later rename, so a
    // flush under a temporary name can be matched to the final file.
    if (::fstat(fd, &st) != 0)
        return;
    FileCall call;
    call.kind = FileCall::Flush;
    call.device = st.st_dev;
    call.inode = st.st_ino;
    call.folder = S_ISDIR(st.st_mode);
    call.succeeded = true;
    calls()->append(call);
}

void logNaming(FileCall::Kind kind, const char *from, const char *to, int result)
{
    std::lock_guard<std::mutex> hold(logLock);
    if (!logging)
        return;
    FileCall call;
    call.kind = kind;
    call.from = from;
    call.to = to;
    call.succeeded = result == 0;
    calls()->append(call);
}

} // namespace

void startFileCallLog()
{
    std::lock_guard<std::mutex> hold(logLock);
    calls()->clear();
    logging = true;
}

QList<FileCall> stopFileCallLog()
{
    std::lock_guard<std::mutex> hold(logLock);
    logging = false;
    return *calls();
}

} // namespace kmdtest

extern "C" {

int fsync(int fd)
{
    static const auto next = kmdtest::real<int (*)(int)>("fsync");
    const int result = next(fd);
    kmdtest::logFlush(fd, result);
    return result;
}

int fdatasync(int fd)
{
    static const auto next = kmdtest::real<int (*)(int)>("fdatasync");
    const int result = next(fd);
    kmdtest::logFlush(fd, result);
    return result;
}

int rename(const char *from, const char *to) noexcept
{
    static const auto next = kmdtest::real<int (*)(const char *, const char *)>("rename");
    const int result = next(from, to);
    kmdtest::logNaming(kmdtest::FileCall::Rename, from, to, result);
    return result;
}

int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags) noexcept
{
    static const auto next
        = kmdtest::real<int (*)(int, const char *, int, const char *, int)>("linkat");
    const int result = next(fromFolder, from, toFolder, to, flags);
    kmdtest::logNaming(kmdtest::FileCall::Link, from, to, result);
    return result;
}

} // extern "C"
