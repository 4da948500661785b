#include "platform/windowactivation.h"

namespace platform {

// The system lets the program's own windows come forward while it is the one in front, and a
// restored window is that.
bool windowMayAskToBeActive()
{
    return true;
}

} // namespace platform
