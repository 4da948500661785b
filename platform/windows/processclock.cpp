#include "platform/processclock.h"

#include <windows.h>
// after windows.h, which it builds on
#include <psapi.h>

namespace platform {

double msSinceProcessStart()
{
    FILETIME created, exited, kernel, user, now;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return -1;
    GetSystemTimeAsFileTime(&now);
    const auto toTicks
        = [](const FILETIME &t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return double(toTicks(now) - toTicks(created)) / 10000.0; // 100 ns units
}

long long monotonicNs()
{
    return -1;
}

long long peakRssKb()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return (long long)(counters.PeakWorkingSetSize / 1024);
}

} // namespace platform
