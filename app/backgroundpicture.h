#pragma once
// The main window's background picture, which the editor shows too.

#include <QPixmap>

// 800 x 600 in 256 colours: a soft diagonal gradient from warm paper to pale sky under a faint
// lattice of diagonal lines, light throughout so that black and green texts stay readable.
QPixmap drawBackgroundPicture();

// Starts drawing the picture on a thread of its own, so that it is ready when the main window
// asks for it; drawBackgroundPicture() then takes that drawing instead of drawing again. Call
// from the main thread, before the first drawBackgroundPicture().
void startDrawingBackgroundPicture();
