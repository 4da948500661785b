#include "platform/heap.h"

#include <malloc.h>

namespace platform {

void shareOneHeap()
{
#ifdef M_ARENA_MAX
    // glibc's arenas: one for all threads, as for a program without threads. The program's
    // threads allocate little and seldom, so they hardly ever wait for one another.
    mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace platform
