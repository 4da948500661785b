#pragma once
// What the X server shows as the pointer right now, read back through the XFIXES extension.

#include <QImage>

namespace kmdtest {

// The pointer's picture as the server shows it at this moment (premultiplied ARGB), or a null
// image where the program does not run on X11.
QImage displayedCursor();

} // namespace kmdtest
