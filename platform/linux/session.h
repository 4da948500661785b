#pragma once
// Which display system the program talks to on Linux. Qt decides it when the application object
// is made (WAYLAND_DISPLAY, DISPLAY, QT_QPA_PLATFORM), so the sides of X11 and Wayland are chosen
// at run time, not when the program is built.

namespace platform::session {

// True on a Wayland compositor ("wayland", "wayland-egl"); false on X11 (XWayland included),
// the offscreen platform and before the application object exists.
bool onWayland();

} // namespace platform::session
