#include "platform/linux/sides.h"

namespace platform::wayland {

// Qt asks for activation through xdg-activation only with a token from the user's own input;
// without one it can only warn. The compositor activates a window it maps again by itself.
bool windowMayAskToBeActive()
{
    return false;
}

} // namespace platform::wayland
