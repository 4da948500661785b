#include "platform/linux/sides.h"

#include <QRegion>
#include <QWindow>

namespace platform::wayland {

// A window's mask is its input region on Wayland, and painting is not clipped by it. An empty
// mask means none at all, so the region holds one pixel outside the window, which the
// compositor cuts away.
void letPointerThrough(QWindow *window)
{
    if (window)
        window->setMask(QRegion(-1, -1, 1, 1));
}

} // namespace platform::wayland
