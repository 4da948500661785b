/*
 * Records where windows stand on the screen while they are shown, over an X connection of its own,
 * apart from Qt's. The root window reports its children's creation, moves and showing, and
 * readEvents() files these by window id; a query first reads what is pending, then climbs from the
 * Qt window to its frame. m_events numbers the events, which puts a watched window's property
 * changes in order. The recorder has to exist, and watch() has to be called, before the window is
 * shown.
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
    m_hintsAtom = XInternAtom(m_display, "WM_NORMAL_HINTS", False);
    m_extentsAtom = XInternAtom(m_display, "_NET_FRAME_EXTENTS", False);
    XSync(m_display, False);
}

void PlaceRecorder::watch(QWidget *window)
{
    if (!m_display)
        return;
    const unsigned long id = window->winId();
    // Earlier events are read before the record is made, so they cannot count towards the new
    // watch.
    readEvents();
    m_watched[id] = Showing();
    XSelectInput(m_display, id, PropertyChangeMask | StructureNotifyMask);
    XSync(m_display, False);
}

bool PlaceRecorder::frameToldLate(const QWidget *window)
{
    if (!m_display)
        return false;
    readEvents();
    const auto found = m_watched.find(window->winId());
    return found != m_watched.end() && found->second.toldLate;
}

// An event of a watched window itself (not of the root's children).
void PlaceRecorder::readOwnEvent(const XEvent &event)
{
    const auto found = m_watched.find(event.xany.window);
    if (found == m_watched.end())
        return;
    Showing &showing = found->second;
    switch (event.type) {
    case PropertyNotify:
        if (event.xproperty.atom == m_hintsAtom)
            showing.lastHints = m_events;
        else if (event.xproperty.atom == m_extentsAtom && showing.firstExtents < 0)
            showing.firstExtents = m_events;
        break;
    case MapNotify:
        // Answered before the watch began (none seen) or before the program's last placing and
        // showing: the program could know its frame.
        showing.toldLate = showing.firstExtents > showing.lastHints;
        break;
    case UnmapNotify:
        // The next showing is judged afresh, while the verdict on the last one can still be asked
        // for.
        showing = Showing{-1, -1, showing.toldLate};
        break;
    default:
        break;
    }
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
        ++m_events;
        // Events selected on the root carry the root here and name the child in another field; a
        // watched window's own events carry that window.
        if (event.xany.window != DefaultRootWindow(m_display)) {
            readOwnEvent(event);
            continue;
        }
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
            // Each showing starts a new list, so moves made while hidden leave no trace but the
            // final place.
            track.shown = {track.rect};
            break;
        }
        case UnmapNotify:
            m_windows[event.xunmap.window].mapped = false;
            break;
        case DestroyNotify:
            // The server may give the id to a later window, which must not inherit these places.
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
        // A window manager may nest the window several levels deep; only the outermost one, a
        // child of the root, has its places recorded.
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
    // Several places are excused only when the program could not have known its frame in time. No
    // place at all, as without a display or for a window never seen to appear, fails below.
    if (places.size() > 1 && recorder.frameToldLate(window)) {
        qInfo("the window manager told the frame only after the window was shown, which was "
              "placed again: %s",
              qPrintable(story.join(QStringLiteral(", then "))));
        return;
    }
    QVERIFY2(places.size() == 1,
             qPrintable(QStringLiteral("since it appeared, the window stood at ")
                        + story.join(QStringLiteral(", then at "))));
}

} // namespace kmdtest
