#pragma once
// Whether the session has a display for the program's windows, asked before Qt connects to one
// (where it finds none, Qt gives up with an abort).

namespace platform {

// False only where the environment names no display at all (Linux: neither X11 nor Wayland).
// A display that is named but does not answer is found when Qt connects to it.
bool displayConfigured();

// Returns once the display server has carried out everything the program has sent it so far: on
// X11, where a window's pixels go through the connection, a round trip; elsewhere the server
// takes the pixels from the program's memory, and this returns at once.
void waitForDisplayServer();

} // namespace platform
