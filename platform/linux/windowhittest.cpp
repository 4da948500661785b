#include "platform/windowhittest.h"

namespace platform {

// Neither X11 nor Wayland asks a client about its own surface.
bool systemAsksHitTest()
{
    return false;
}

bool answerHitTest(const QByteArray &, void *, qintptr *, const HitTestAnswer &)
{
    return false;
}

} // namespace platform
