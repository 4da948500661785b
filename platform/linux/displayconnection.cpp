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
