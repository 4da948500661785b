#include "platform/linux/sides.h"

namespace platform::x11 {

// The window manager decides, but a program may ask (_NET_ACTIVE_WINDOW).
bool windowMayAskToBeActive()
{
    return true;
}

} // namespace platform::x11
