#include "platform/trayhost.h"

namespace platform {

// The notification area sends the icon its clicks and double-clicks as they come.
bool trayIconActivatesOnClick()
{
    return false;
}

// The shell's balloons show their text as it stands.
bool trayMessagesReadMarkup()
{
    return false;
}

} // namespace platform
