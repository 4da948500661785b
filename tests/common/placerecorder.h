#pragma once
// Where windows stand on the X server from the moment they appear, as the user sees them: the
// outermost window that holds each one (the window manager's frame, or the window itself on a
// bare display), watched through a connection of the test's own, so that a move right after a
// window appears is seen however quickly it follows.

#include <QList>
#include <QRect>

#include <map>

class QWidget;
struct _XDisplay;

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

private:
    struct Track
    {
        QRect rect;
        bool mapped = false;
        QList<QRect> shown;
    };

    void readEvents();
    unsigned long outermost(unsigned long window) const;

    _XDisplay *m_display = nullptr;
    std::map<unsigned long, Track> m_windows;
};

// For a test: fails unless `window` has stood in one place, at one size, since it appeared.
void verifyAppearedInPlace(PlaceRecorder &recorder, const QWidget *window);

} // namespace kmdtest
