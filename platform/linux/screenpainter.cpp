/*
 * Sends both calls to the Wayland or the X11 side by the same test, so the side that says it can
 * paint also paints.
 */
#include "platform/screenpainter.h"

#include "platform/linux/session.h"
#include "platform/linux/sides.h"

namespace platform {

bool canPaintOnScreen()
{
    return session::onWayland() ? wayland::canPaintOnScreen() : x11::canPaintOnScreen();
}

void paintOnScreen(const QVector<QRect> &rects, const QColor &colour)
{
    if (session::onWayland())
        wayland::paintOnScreen(rects, colour);
    else
        x11::paintOnScreen(rects, colour);
}

} // namespace platform
