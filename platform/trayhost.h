#pragma once
// How the desktop's notification area reports the user's activation of the program's icon.

namespace platform {

// True where the icon is a notification item on D-Bus (a StatusNotifierItem, which Qt uses
// wherever a host for such items runs, on Wayland and on many X11 desktops): the host reports a
// click as the item's activation and has no double-click. False where the area reports clicks
// and double-clicks as they come (Windows, the X11 tray of docked windows).
bool trayIconActivatesOnClick();

} // namespace platform
