#include "platform/linux/sides.h"

namespace platform::wayland {

// A Wayland client draws only on its own surfaces; the program's own overlay window stands in.
bool canPaintOnScreen()
{
    return false;
}

void paintOnScreen(const QVector<QRect> &, const QColor &) {}

} // namespace platform::wayland
