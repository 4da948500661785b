#include "platform/cursoranimation.h"

// Qt's headers before the X11 ones, whose macros (None, Cursor) would clash with Qt's names.
#include <QWindow>

#include "platform/x11/x11display.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrender.h>

#include <vector>

namespace platform {

// The RENDER extension's animated cursor: the server steps through the frames by itself.
struct CursorAnimation::Native
{
    Display *display = nullptr;
    Cursor cursor = None;
};

namespace {

// One frame as a cursor of its own; None where the server refuses it.
Cursor makeFrame(Display *display, XRenderPictFormat *format, const QImage &frame, QPoint hotSpot)
{
    // ARGB32 premultiplied is the pixel layout of a 32-bit RENDER picture in the client's byte
    // order, which XPutImage converts where the server's differs.
    QImage pixels = frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const Window root = DefaultRootWindow(display);
    const Pixmap pixmap = XCreatePixmap(display, root, pixels.width(), pixels.height(), 32);
    XImage *image = XCreateImage(display, DefaultVisual(display, DefaultScreen(display)), 32,
                                 ZPixmap, 0, reinterpret_cast<char *>(pixels.bits()),
                                 pixels.width(), pixels.height(), 32, int(pixels.bytesPerLine()));
    if (!image) {
        XFreePixmap(display, pixmap);
        return None;
    }
    const GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, pixels.width(), pixels.height());
    XFreeGC(display, gc);
    image->data = nullptr; // the pixels belong to the QImage
    XDestroyImage(image);

    const Picture picture = XRenderCreatePicture(display, pixmap, format, 0, nullptr);
    const Cursor cursor = XRenderCreateCursor(display, picture, hotSpot.x(), hotSpot.y());
    XRenderFreePicture(display, picture);
    XFreePixmap(display, pixmap);
    return cursor;
}

bool hasAnimatedCursors(Display *display)
{
    int event = 0, error = 0, major = 0, minor = 0;
    // Cursors from pictures came with RENDER 0.5, animated ones with 0.8.
    return XRenderQueryExtension(display, &event, &error)
        && XRenderQueryVersion(display, &major, &minor) && (major > 0 || minor >= 8);
}

} // namespace

CursorAnimation::CursorAnimation(const QList<QImage> &frames, QPoint hotSpot,
                                 const QList<int> &delaysMs)
{
    Display *display = x11::display();
    if (!display || frames.isEmpty() || frames.size() != delaysMs.size()
        || !hasAnimatedCursors(display))
        return;
    XRenderPictFormat *format = XRenderFindStandardFormat(display, PictStandardARGB32);
    if (!format)
        return;

    std::vector<XAnimCursor> steps;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const Cursor frame = makeFrame(display, format, frames[i], hotSpot);
        if (frame != None)
            steps.push_back({frame, static_cast<unsigned long>(delaysMs[i])});
    }
    if (steps.size() == std::size_t(frames.size())) {
        m_native = std::make_unique<Native>();
        m_native->display = display;
        m_native->cursor = XRenderCreateAnimCursor(display, int(steps.size()), steps.data());
    }
    // The animated cursor keeps its frames alive on the server.
    for (const XAnimCursor &step : steps)
        XFreeCursor(display, step.cursor);
    XFlush(display);
}

CursorAnimation::~CursorAnimation()
{
    // When the application object is already gone, so is the connection or it is about to close,
    // which frees the cursor on the server.
    if (m_native && x11::display() == m_native->display) {
        XFreeCursor(m_native->display, m_native->cursor);
        XFlush(m_native->display);
    }
}

bool CursorAnimation::isValid() const
{
    return m_native && m_native->cursor != None;
}

void CursorAnimation::showOn(QWindow *window) const
{
    if (!isValid() || !window || !window->handle())
        return;
    XDefineCursor(m_native->display, Window(window->winId()), m_native->cursor);
    XFlush(m_native->display);
}

// The server keeps a window's pointer until the next one is set; Qt sets its own the next time.
void CursorAnimation::release(QWindow *) const {}

} // namespace platform
