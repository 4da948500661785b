/*
 * Asks Qt afresh at each call, so a false given before qApp exists can become true later.
 */
#include "platform/linux/session.h"

#include <QGuiApplication>

namespace platform::session {

bool onWayland()
{
    return qApp && QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace platform::session
