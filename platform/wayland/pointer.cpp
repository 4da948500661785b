#include "platform/linux/sides.h"

namespace platform::wayland {

// A Wayland compositor takes input only from its devices, never from a client.
void sendPointerButton(PointerButton, bool) {}

} // namespace platform::wayland
