#include "platform/screenpainter.h"

#include "platform/x11/x11display.h"

#include <vector>

namespace platform {

namespace {
unsigned long pixelFor(Display *display, const QColor &colour)
{
    const int screen = DefaultScreen(display);
    XColor xc{};
    xc.red = static_cast<unsigned short>(colour.red() * 257);
    xc.green = static_cast<unsigned short>(colour.green() * 257);
    xc.blue = static_cast<unsigned short>(colour.blue() * 257);
    xc.flags = DoRed | DoGreen | DoBlue;
    if (XAllocColor(display, DefaultColormap(display, screen), &xc))
        return xc.pixel;
    return colour == Qt::black ? BlackPixel(display, screen) : WhitePixel(display, screen);
}
} // namespace

// Only an X11 session lets a client draw on the root window over other windows. Wayland and the
// offscreen platform have no such surface, and a painted copy that nobody sees would only pretend.
bool canPaintOnScreen()
{
    return x11::display() != nullptr;
}

void paintOnScreen(const QVector<QRect> &rects, const QColor &colour)
{
    Display *display = x11::display();
    if (!display || rects.isEmpty())
        return;
    const Window root = DefaultRootWindow(display);
    XGCValues values{};
    // Without IncludeInferiors the root window's children (every top-level window) would clip
    // the drawing away, and it would only show on the bare background.
    values.subwindow_mode = IncludeInferiors;
    values.foreground = pixelFor(display, colour);
    values.fill_style = FillSolid;
    GC gc = XCreateGC(display, root, GCSubwindowMode | GCForeground | GCFillStyle, &values);
    if (!gc)
        return;
    std::vector<XRectangle> xrects;
    xrects.reserve(rects.size());
    for (const QRect &r : rects) {
        if (r.isEmpty())
            continue;
        xrects.push_back(XRectangle{static_cast<short>(r.x()), static_cast<short>(r.y()),
                                    static_cast<unsigned short>(r.width()),
                                    static_cast<unsigned short>(r.height())});
    }
    XFillRectangles(display, root, gc, xrects.data(), static_cast<int>(xrects.size()));
    XFreeGC(display, gc);
    XFlush(display);
}

} // namespace platform
