#pragma once
// Whether a window of the program may ask the system to become the active one (to take the
// keyboard and come to the front), as a window brought back from the tray does.

namespace platform {

// False where the system gives that decision to its compositor alone (Wayland without an
// activation token, which only the user's own action hands out); the compositor then activates
// a window it maps by its own rules.
bool windowMayAskToBeActive();

} // namespace platform
