#include "platform/heap.h"

namespace platform {

// The process heap is shared by all threads already.
void shareOneHeap() {}

} // namespace platform
