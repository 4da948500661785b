#include "platform/display.h"

namespace platform {

// A desktop is there for every program a user starts.
bool displayConfigured()
{
    return true;
}

// The window's pixels stay in the program's memory until the system copies them.
void waitForDisplayServer() {}

} // namespace platform
