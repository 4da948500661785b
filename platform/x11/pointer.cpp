#include "platform/linux/sides.h"
#include "platform/x11/x11display.h"

#include <X11/extensions/XTest.h>

namespace platform::x11 {

void sendPointerButton(PointerButton button, bool down)
{
    Display *const connection = display();
    if (!connection)
        return;
    XTestFakeButtonEvent(connection, button == PointerButton::Left ? 1 : 3, down ? True : False,
                         CurrentTime);
    XFlush(connection);
}

} // namespace platform::x11
