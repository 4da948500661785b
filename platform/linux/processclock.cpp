#include "platform/processclock.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

// The kernel counts the process start in clock ticks since boot (field 22 of /proc/self/stat),
// which CLOCK_BOOTTIME measures on the same scale. The file is read with plain system calls so
// that measuring touches no code the program itself would not run.
double msSinceProcessStart()
{
    char text[1024];
    const int fd = open("/proc/self/stat", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const ssize_t size = read(fd, text, sizeof text - 1);
    close(fd);
    if (size <= 0)
        return -1;
    text[size] = '\0';
    // The command name in parentheses may hold blanks; the fields after it do not.
    const char *field = std::strrchr(text, ')');
    if (!field)
        return -1;
    // After ") " comes field 3 (state); field 22 is 19 blanks further on.
    for (int i = 0; i < 20 && field; ++i)
        field = std::strchr(field + 1, ' ');
    if (!field)
        return -1;
    const double startTicks = std::strtod(field + 1, nullptr);
    const double ticksPerSecond = double(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
    return nowMs - startTicks * 1000.0 / ticksPerSecond;
}

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

long long peakRssKb()
{
    // getrusage allocates nothing and touches no new code, so reading the peak does not raise
    // it. Linux gives it in KiB.
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    return usage.ru_maxrss;
}

} // namespace platform
