/*
 * Hands a button press or release to the Wayland or X11 sender.
 */
#include "platform/pointer.h"

#include "platform/linux/session.h"
#include "platform/linux/sides.h"

namespace platform {

void sendPointerButton(PointerButton button, bool down)
{
    // Asked at each call, so no choice is kept here.
    if (session::onWayland())
        wayland::sendPointerButton(button, down);
    else
        x11::sendPointerButton(button, down);
}

} // namespace platform
