/*
 * Passes the question to the Wayland side, or to X11's on every other platform, offscreen
 * included.
 */
#include "platform/windowactivation.h"

#include "platform/linux/session.h"
#include "platform/linux/sides.h"

namespace platform {

bool windowMayAskToBeActive()
{
    return session::onWayland() ? wayland::windowMayAskToBeActive() : x11::windowMayAskToBeActive();
}

} // namespace platform
