#pragma once
// Work that a window does not need before it is first on the screen: the windows that it opens
// later, the tray icon, the larger sizes of its icon. Done once the first paint has gone to the
// screen, it no longer holds up the program's start.

#include <functional>

class QWidget;

namespace widgets {

// Runs `work` once, at the first turn of the event loop after `window`'s first paint and its
// flush to the screen, once the display server has taken the frame. Call it before the window is
// first shown; work given for one window runs in the order it was given. Nothing runs if the window
// goes before it is painted.
void afterFirstPaint(QWidget *window, std::function<void()> work);

} // namespace widgets
