#include "platform/linux/sides.h"
#include "platform/x11/x11display.h"

#include <QtGlobal>

#include <X11/extensions/XTest.h>
#include <dlfcn.h>

namespace platform::x11 {

namespace {

using FakeButtonEvent = decltype(&XTestFakeButtonEvent);

// The test extension's library is loaded at the first press rather than with the program: only
// these presses use it, and the start does not wait for it. Null where it is not installed.
FakeButtonEvent fakeButtonEvent()
{
    static const FakeButtonEvent function = []() -> FakeButtonEvent {
        void *library = dlopen("libXtst.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (!library) {
            qWarning("Pointer presses are not sent: %s", dlerror());
            return nullptr;
        }
        return reinterpret_cast<FakeButtonEvent>(dlsym(library, "XTestFakeButtonEvent"));
    }();
    return function;
}

} // namespace

void sendPointerButton(PointerButton button, bool down)
{
    Display *const connection = display();
    if (!connection)
        return;
    const FakeButtonEvent fake = fakeButtonEvent();
    if (!fake)
        return;
    fake(connection, button == PointerButton::Left ? 1 : 3, down ? True : False, CurrentTime);
    XFlush(connection);
}

} // namespace platform::x11
