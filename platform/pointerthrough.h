#pragma once
// Windows that the pointer goes through to whatever lies under them.

class QWindow;

namespace platform {

// Makes sure the pointer passes through `window`, which carries Qt::WindowTransparentForInput.
// Qt carries the flag out on X11 and Windows; on Wayland (Qt 6.4) it does not, and the window
// is given an input region that holds no pixel instead. Call once the window exists (winId()).
void letPointerThrough(QWindow *window);

} // namespace platform
