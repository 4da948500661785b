/*
 * Hands the window to the Wayland side; on any other platform the call does nothing.
 */
#include "platform/pointerthrough.h"

#include "platform/linux/session.h"
#include "platform/linux/sides.h"

namespace platform {

void letPointerThrough(QWindow *window)
{
    if (session::onWayland())
        wayland::letPointerThrough(window);
}

} // namespace platform
