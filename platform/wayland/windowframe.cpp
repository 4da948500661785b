#include "platform/linux/sides.h"

namespace platform::wayland {

// The compositor places every window itself and tells a client no position, so a frame known
// in advance would place nothing.
bool askForFrame(QWindow *)
{
    return false;
}

std::optional<QMargins> answeredFrame(QWindow *, std::chrono::steady_clock::time_point)
{
    return std::nullopt;
}

} // namespace platform::wayland
