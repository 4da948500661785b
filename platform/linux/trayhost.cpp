#include "platform/trayhost.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QStringList>
#include <QVariant>

namespace platform {

// The same question Qt asks before it makes its tray icon a notification item: is there a
// watcher of such items on the session bus, and has a host registered with it.
bool trayIconActivatesOnClick()
{
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()
        || !bus.interface()->isServiceRegistered(watcher).value())
        return false;
    QDBusInterface properties(watcher, QStringLiteral("/StatusNotifierWatcher"), watcher, bus);
    return properties.property("IsStatusNotifierHostRegistered").toBool();
}

// Qt sends the messages of a notification item to the notification server as they are given, and
// shows them in a balloon of its own, as plain text, where the icon is docked.
bool trayMessagesReadMarkup()
{
    if (!trayIconActivatesOnClick())
        return false;
    const QString server = QStringLiteral("org.freedesktop.Notifications");
    QDBusInterface notifications(server, QStringLiteral("/org/freedesktop/Notifications"), server,
                                 QDBusConnection::sessionBus());
    // A server that does not answer soon is taken to read markup: an escaped text shown by one
    // that does not is only less pretty, a text read as markup may be a link or a picture.
    notifications.setTimeout(1000);
    const QDBusReply<QStringList> capabilities
        = notifications.call(QStringLiteral("GetCapabilities"));
    return !capabilities.isValid() || capabilities.value().contains(QStringLiteral("body-markup"));
}

} // namespace platform
