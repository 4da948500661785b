#pragma once
// Which part of the main window lies under a screen point, for dragging the window by its free
// surface. Pure functions, so the bounds can be checked without a window.

#include <QPoint>

// The rectangle around the title letters, in screen coordinates, that moves with the window and
// keeps normal client behaviour. `windowOuterTopLeft` is the window's top-left corner with its
// frame, `label23Left` the first letter's left within the client area. All bounds are inclusive.
bool inLetterZone(QPoint screenPoint, QPoint windowOuterTopLeft, int label23Left, int titleTop);

// The answer for a spot of the window's own surface: the system's answer inside the letter zone,
// elsewhere a client answer becomes a caption answer so a press there drags the window. Any other
// answer (frame, title bar, menu) is kept.
int kmdHitTest(QPoint screenPoint, QPoint windowOuterTopLeft, int label23Left, int titleTop,
               int systemAnswer);
