#pragma once
// How the desktop's notification area reports the user's activation of the program's icon, and
// how it reads the messages shown from it.

namespace platform {

// True where the icon is a notification item on D-Bus (a StatusNotifierItem, which Qt uses
// wherever a host for such items runs, on Wayland and on many X11 desktops): the host reports a
// click as the item's activation and has no double-click. False where the area reports clicks
// and double-clicks as they come (Windows, the X11 tray of docked windows).
bool trayIconActivatesOnClick();

// True where the icon's messages go to the desktop's notification server on D-Bus (as they do
// wherever the icon is a notification item) and that server reads a message's body as markup (it
// lists "body-markup" among its capabilities): a body is then escaped to arrive as written. False
// where the message is the toolkit's own balloon or the system's, which show text as it stands.
bool trayMessagesReadMarkup();

} // namespace platform
