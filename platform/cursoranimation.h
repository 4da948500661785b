#pragma once
// An animated pointer that the system plays by itself. The frames are handed over once; from
// then on the program never wakes to change them, whether the pointer rests on its window or not.

#include <QImage>
#include <QList>
#include <QPoint>

#include <memory>

class QWindow;

namespace platform {

class CursorAnimation
{
public:
    // Hands `frames` (all of one size, with the hot spot at `hotSpot`) to the system, each shown
    // for its entry of `delaysMs`, the last followed by the first again. Where the system plays
    // no animation for a program (Wayland, the offscreen platform, an X server without animated
    // cursors) nothing is handed over and isValid() is false.
    CursorAnimation(const QList<QImage> &frames, QPoint hotSpot, const QList<int> &delaysMs);
    ~CursorAnimation();

    CursorAnimation(const CursorAnimation &) = delete;
    CursorAnimation &operator=(const CursorAnimation &) = delete;

    bool isValid() const;

    // Shows the animation as the pointer over `window` in place of the plain arrow that Qt
    // shows there, until Qt gives the window another pointer (another control's, an override).
    // Show it again after Qt has done so. Does nothing unless isValid().
    void showOn(QWindow *window) const;
    // Leaves `window` to the pointers that Qt gives it from the next one on.
    void release(QWindow *window) const;

private:
    struct Native;
    std::unique_ptr<Native> m_native;
};

} // namespace platform
