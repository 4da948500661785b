#include "platform/linux/sides.h"
#include "platform/x11/x11display.h"

#include <QGuiApplication>
#include <QScreen>

#include <string>
#include <vector>

namespace platform::x11 {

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

// XWayland is an X server inside a Wayland compositor: it names its outputs XWAYLAND0 and up,
// and newer ones also announce an extension of that name.
bool isXWayland(Display *display)
{
    int opcode = 0, event = 0, error = 0;
    if (XQueryExtension(display, "XWAYLAND", &opcode, &event, &error))
        return true;
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen->name().startsWith(QLatin1String("XWAYLAND")))
            return true;
    return false;
}

// A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs.
bool isComposited(Display *display)
{
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
    const Atom selection = XInternAtom(display, name.c_str(), False);
    return selection != None && XGetSelectionOwner(display, selection) != None;
}
} // namespace

// Drawing on the root window shows over the other windows only where the X server itself makes
// the screen's picture. Under XWayland or a compositing manager the screen is made from each
// window's own picture, and the root window's is hidden under them: the drawing would be lost.
bool canPaintOnScreen()
{
    Display *const connection = display();
    return connection && !isXWayland(connection) && !isComposited(connection);
}

void paintOnScreen(const QVector<QRect> &rects, const QColor &colour)
{
    Display *const display = x11::display();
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

} // namespace platform::x11
