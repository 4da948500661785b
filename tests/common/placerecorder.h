#pragma once
// Where windows stand on the X server from the moment they appear, as the user sees them: the
// outermost window that holds each one (the window manager's frame, or the window itself on a
// bare display), watched through a connection of the test's own, so that a move right after a
// window appears is seen however quickly it follows.
//
// A window placed by its frame can stand still from the start only where the window manager
// told the frame before the window was shown. A manager kept busy (a loaded machine) may tell it
// only afterwards; the program then places the window again, once, as it should. A window that
// the recorder watches from before its showing tells which of the two happened, from the order
// in which the server saw the program's last size hints before the window went up (X sets them
// at every placing and showing) and the manager's answer (_NET_FRAME_EXTENTS).

#include <QList>
#include <QRect>

#include <map>

class QWidget;
struct _XDisplay;
union _XEvent;

namespace kmdtest {

class PlaceRecorder
{
public:
    // Watches from now on: make it before the windows it is to see are first shown.
    PlaceRecorder();
    ~PlaceRecorder();
    PlaceRecorder(const PlaceRecorder &) = delete;
    PlaceRecorder &operator=(const PlaceRecorder &) = delete;

    // The places (position and size) that the window holding `window` has taken, in order, since
    // it was mapped; one where it appeared and stayed.
    QList<QRect> placesOf(const QWidget *window);

    // Watches what the program and the window manager tell about `window` (made in the window
    // system now, if it was not yet): call it before the window shows.
    void watch(QWidget *window);
    // For a watched window: the manager told the frame of its last showing only after the
    // program had put the window up.
    bool frameToldLate(const QWidget *window);

private:
    struct Track
    {
        QRect rect;
        bool mapped = false;
        QList<QRect> shown;
    };
    // One watched window's showing, in the order of the server's events.
    struct Showing
    {
        long lastHints = -1;    // the program's last size hints
        long firstExtents = -1; // the manager's first answer on the frame
        bool toldLate = false;  // settled as the window went up
    };

    void readEvents();
    void readOwnEvent(const _XEvent &event);
    unsigned long outermost(unsigned long window) const;

    _XDisplay *m_display = nullptr;
    std::map<unsigned long, Track> m_windows;
    std::map<unsigned long, Showing> m_watched;
    unsigned long m_hintsAtom = 0;
    unsigned long m_extentsAtom = 0;
    long m_events = 0;
};

// For a test: fails unless `window` has stood in one place, at one size, since it appeared. A
// watched window whose frame the manager told late may have been placed again (and sized) once
// its frame was known; where it ended up is for the test to check.
void verifyAppearedInPlace(PlaceRecorder &recorder, const QWidget *window);

} // namespace kmdtest
