#include "platform/trayhost.h"

namespace platform {

// The notification area sends the icon its clicks and double-clicks as they come.
bool trayIconActivatesOnClick()
{
    return false;
}

} // namespace platform
