#include "platform/linux/sides.h"
#include "platform/x11/x11display.h"

namespace platform::x11 {

void waitForServer()
{
    if (Display *d = display())
        XSync(d, False);
}

} // namespace platform::x11
