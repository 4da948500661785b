#pragma once
// How the process's memory is handed out, set at the very start.

namespace platform {

// Lets every thread allocate from the one heap of the main thread. Call before any thread
// starts. Where the C library gives each thread that allocates a heap of its own (Linux), the
// threads of the start (the font configuration's reading, the display connection's reader) each
// keep pages of their own resident beside the main heap for a few allocations.
void shareOneHeap();

} // namespace platform
