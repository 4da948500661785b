#include "platform/displayconnection.h"

#include <cstdlib>

namespace platform {

namespace {

// Read by Qt's X11 side when it connects (Wayland ignores it).
constexpr const char *NoSharedMemory = "QT_XCB_NO_MITSHM";

} // namespace

// On X11 the window's pixels go to the server through the connection, not through shared
// memory. With shared memory, Qt waits for the server (a round trip) before it paints again over
// pixels it has handed over, so every tick of the clocks woke the main thread a second time and
// Qt's event reader a third; sent through the connection, a tick's two small faces cost no more
// than the one wake-up of the tick, and the first frame goes out as fast.
//
// Wayland's frame-callback check (QT_WAYLAND_FRAME_CALLBACK_TIMEOUT) stays as Qt has it. Turned
// off, it would save one wake-up of the main thread a tick (11 a second shown instead of 12 on
// weston), but Qt reads it as each window is made, not as it connects, so it could not end here
// and the programs started from this one would inherit it; and it is what lets a window that
// the compositor no longer draws (minimised, the screen asleep) stop painting its ticks: without
// it the program went on waking 6 to 7 times a second there instead of once.
DisplayConnectionSettings::DisplayConnectionSettings()
{
    if (std::getenv(NoSharedMemory))
        return; // the user's own choice stays
    m_set = setenv(NoSharedMemory, "1", 0) == 0;
}

DisplayConnectionSettings::~DisplayConnectionSettings()
{
    if (m_set)
        unsetenv(NoSharedMemory);
}

} // namespace platform
