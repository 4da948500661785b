#include "platform/pointer.h"

#include "platform/x11/x11display.h"

#include <X11/extensions/XTest.h>

namespace platform {

void sendPointerButton(PointerButton button, bool down)
{
    Display *display = x11::display();
    if (!display)
        return;
    XTestFakeButtonEvent(display, button == PointerButton::Left ? 1 : 3, down ? True : False,
                         CurrentTime);
    XFlush(display);
}

} // namespace platform
