#pragma once
// Which part of the main window lies under a point, for dragging the window by its free surface.
// Pure functions, so the bounds can be checked without a window.

#include <QPoint>

// The rectangle around the title letters that keeps normal client behaviour, in the coordinates
// of the client area (below the menu bar): x from the first letter's left `label23Left` to 234
// pixels right of it, y from `titleTop` + 2 to `titleTop` + 47, all bounds inclusive. Counted
// from the client area, it covers the letters whatever frame the window system draws around it.
bool inLetterZone(QPoint clientPoint, int label23Left, int titleTop);

// The answer for a spot of the window's own surface: the system's answer inside the letter zone,
// elsewhere a client answer becomes a caption answer so a press there drags the window. Any other
// answer (frame, title bar, menu) is kept.
int kmdHitTest(QPoint clientPoint, int label23Left, int titleTop, int systemAnswer);
