#pragma once
// What the system knows of the running process: when it began and how much memory it has
// taken. Read by the first-paint probe.

namespace platform {

// Milliseconds since the process began, or a negative value where the system does not say.
double msSinceProcessStart();
// A monotonic clock in nanoseconds that other processes can read too (a benchmark harness
// compares against it), or a negative value where there is none.
long long monotonicNs();
// Peak resident memory in KiB, or 0 where the system does not say.
long long peakRssKb();

} // namespace platform
