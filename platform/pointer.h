#pragma once
// Input on behalf of the user: pointer-button presses sent to the system as if the user made them.

namespace platform {

enum class PointerButton { Left, Right };

// Sends the system the press (down) or the release of `button`. Does nothing where the system
// takes no such input from a program (Wayland, the offscreen platform).
void sendPointerButton(PointerButton button, bool down);

} // namespace platform
