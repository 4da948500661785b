#include "platform/pointerthrough.h"

namespace platform {

// Qt gives a window with Qt::WindowTransparentForInput the extended style WS_EX_TRANSPARENT.
void letPointerThrough(QWindow *) {}

} // namespace platform
