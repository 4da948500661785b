#include "platform/display.h"

namespace platform {

// A desktop is there for every program a user starts.
bool displayConfigured()
{
    return true;
}

} // namespace platform
