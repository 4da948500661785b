#include "platform/display.h"

#include "platform/linux/session.h"
#include "platform/linux/sides.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

namespace platform {

bool displayConfigured()
{
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    // One of Qt's platforms that needs neither (offscreen, a VNC server of its own, ...).
    if (!chosen.isEmpty() && !chosen.startsWith("xcb") && !chosen.startsWith("wayland"))
        return true;
    if (!qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty())
        return true;
    // A Wayland client without a name takes the compositor's first socket.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return chosen.startsWith("wayland") && !runtime.isEmpty()
        && QFileInfo::exists(runtime + QStringLiteral("/wayland-0"));
}

void waitForDisplayServer()
{
    if (!session::onWayland())
        x11::waitForServer();
}

} // namespace platform
