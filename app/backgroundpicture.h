#pragma once
// The main window's background picture, which the editor shows too.

#include "widgets/picture.h"

// 800 x 600 in 256 colours: a soft diagonal gradient from warm paper to pale sky under a faint
// lattice of diagonal lines, light throughout so that black and green texts stay readable. It is
// drawn where it shows, never held whole as pixels.
widgets::Picture drawnBackgroundPicture();
