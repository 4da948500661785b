#include "platform/processclock.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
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
    // The line "VmHWM:" of /proc/self/status, read with plain system calls into a buffer on the
    // stack, so that reading the peak does not raise it. getrusage's ru_maxrss is no substitute:
    // the kernel keeps the resident count in per-processor parts and takes the peak from their
    // approximate sum, which lags by the parts not yet folded in, more for a process whose threads
    // ran on more processors; the status file adds the parts up exactly.
    char text[4096];
    const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const ssize_t size = read(fd, text, sizeof text - 1);
    close(fd);
    if (size <= 0)
        return 0;
    text[size] = '\0';
    const char *line = std::strstr(text, "\nVmHWM:");
    return line ? std::strtoll(line + 7, nullptr, 10) : 0;
}

} // namespace platform
