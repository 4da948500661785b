#pragma once
// Drawing straight onto the screen, over every window.

#include <QColor>
#include <QRect>
#include <QVector>

namespace platform {

// True when this platform lets the program draw on the whole screen.
bool canPaintOnScreen();
// Fills each rectangle (screen coordinates) with `colour` on the screen itself. Does nothing
// where canPaintOnScreen() is false.
void paintOnScreen(const QVector<QRect> &rects, const QColor &colour);

} // namespace platform
