#pragma once
// Helpers for the error paths of the file writers: the text of the FileError a call throws, and a
// file size limit that cuts writes short the way a full disk does, whoever runs the test.

#include "timetable/fileerror.h"

#include <QString>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

namespace kmdtest {

// The message of the kmd::FileError that `call` throws, or an empty text when it throws none.
template <typename F> QString fileErrorOf(F &&call)
{
    try {
        call();
    } catch (const kmd::FileError &error) {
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
#endif

} // namespace kmdtest
