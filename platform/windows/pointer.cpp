#include "platform/pointer.h"

#include <windows.h>

namespace platform {

void sendPointerButton(PointerButton button, bool down)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    if (button == PointerButton::Left)
        input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    else
        input.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    SendInput(1, &input, sizeof(INPUT));
}

} // namespace platform
