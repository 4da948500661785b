#include "displayedcursor.h"

// Qt's headers before the X11 ones, whose macros would clash with Qt's names.
#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace kmdtest {

QImage displayedCursor()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return {};
    XFixesCursorImage *cursor = XFixesGetCursorImage(display);
    if (!cursor)
        return {};
    QImage image(cursor->width, cursor->height, QImage::Format_ARGB32_Premultiplied);
    // The pixels come as one unsigned long each, whatever its width.
    for (int y = 0; y < cursor->height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < cursor->width; ++x)
            line[x] = QRgb(cursor->pixels[y * cursor->width + x]);
    }
    XFree(cursor);
    return image;
}

} // namespace kmdtest
