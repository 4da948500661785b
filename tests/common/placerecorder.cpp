/*
 * Builds a history of window rectangles from X events and turns it into a test check. The
 * constructor subscribes to changes among the root's children, and the events then wait on this
 * connection until placesOf() has readEvents() drain them into m_windows. placesOf() climbs from
 * the widget's own window to the root's child that holds it and returns that entry's history.
 * verifyAppearedInPlace() passes only when the history holds exactly one rectangle.
 */
#include "placerecorder.h"

#include <QDebug>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <X11/Xlib.h>

namespace kmdtest {

PlaceRecorder::PlaceRecorder()
    : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        return;
    // The windows that appear are children of the root: frames, and unframed windows.
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    // Makes sure the server has the selection before the constructor returns. A window mapped
    // through Qt's own connection right afterwards could otherwise go unseen.
    XSync(m_display, False);
}

PlaceRecorder::~PlaceRecorder()
{
    if (m_display)
        XCloseDisplay(m_display);
}

void PlaceRecorder::readEvents()
{
    // Everything the server did before this, the test's own requests included.
    XSync(m_display, False);
    while (XPending(m_display)) {
        XEvent event;
        XNextEvent(m_display, &event);
        switch (event.type) {
        case CreateNotify: {
            const XCreateWindowEvent &e = event.xcreatewindow;
            m_windows[e.window].rect = QRect(e.x, e.y, e.width, e.height);
            break;
        }
        case ConfigureNotify: {
            const XConfigureEvent &e = event.xconfigure;
            Track &track = m_windows[e.window];
            track.rect = QRect(e.x, e.y, e.width, e.height);
            // Restacking alone configures a window too.
            if (track.mapped && track.shown.constLast() != track.rect)
                track.shown.append(track.rect);
            break;
        }
        case MapNotify: {
            Track &track = m_windows[event.xmap.window];
            track.mapped = true;
            // Each mapping starts the history afresh with the last known rectangle. The list is
            // therefore never empty while mapped is true, which constLast() above relies on.
            track.shown = {track.rect};
            break;
        }
        case UnmapNotify:
            m_windows[event.xunmap.window].mapped = false;
            break;
        case DestroyNotify:
            m_windows.erase(event.xdestroywindow.window);
            break;
        default:
            break;
        }
    }
}

unsigned long PlaceRecorder::outermost(unsigned long window) const
{
    for (;;) {
        Window root = 0, parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
            return window;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return window;
        window = parent;
    }
}

QList<QRect> PlaceRecorder::placesOf(const QWidget *window)
{
    if (!m_display)
        return {};
    readEvents();
    const auto found = m_windows.find(outermost(window->winId()));
    return found == m_windows.end() ? QList<QRect>() : found->second.shown;
}

void verifyAppearedInPlace(PlaceRecorder &recorder, const QWidget *window)
{
    const QList<QRect> places = recorder.placesOf(window);
    QStringList story;
    for (const QRect &place : places)
        story << QDebug::toString(place);
    // An empty history fails as well: no mapping of the window was seen.
    QVERIFY2(places.size() == 1,
             qPrintable(QStringLiteral("since it appeared, the window stood at ")
                        + story.join(QStringLiteral(", then at "))));
}

} // namespace kmdtest
