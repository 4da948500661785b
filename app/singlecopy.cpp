/*
 * Derives one key from session and settings path, and builds both the lock and the channel name on
 * it, so a later start reaches the copy holding the lock. That copy answers in listen(). The later
 * one asks through handOver(), where only the exact reply counts as success.
 */
#include "app/singlecopy.h"

#include "platform/localchannel.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace {

const QByteArray ShowWish = "show";
const QByteArray Shown = "shown";

// Short enough for the socket path's limit, and the same for every start in one session with
// one settings file.
QString keyFor(const QString &settingsPath)
{
    const QByteArray what = (platform::desktopSessionName() + QLatin1Char('\n')
                             + QFileInfo(settingsPath).absoluteFilePath())
                                .toUtf8();
    // 16 hex digits keep 64 bits of the hash; with the 11-character prefix the key is always 27
    // characters, however long the path.
    return QStringLiteral("kortelmund-")
        + QString::fromLatin1(
               QCryptographicHash::hash(what, QCryptographicHash::Sha256).toHex().left(16));
}

} // namespace

SingleCopy::SingleCopy(const QString &settingsPath, QObject *parent)
    : QObject(parent)
    , m_key(keyFor(settingsPath))
    , m_lock(m_key)
{}

// Defined here because the header only forward-declares LocalChannelServer, and unique_ptr needs
// the complete type to delete it.
SingleCopy::~SingleCopy() = default;

// Does nothing without a held lock, even where isFirst() is true because no lock could be had; a
// repeated call keeps the existing server.
void SingleCopy::listen()
{
    const QString name = platform::localServerName(m_key);
    if (m_lock.state() != platform::InstanceLock::State::Held || name.isEmpty() || m_server)
        return;
    m_server = std::make_unique<platform::LocalChannelServer>(
        [this](const QByteArray &request) -> std::optional<QByteArray> {
            if (request != ShowWish)
                return std::nullopt;
            emit showRequested();
            return Shown;
        });
    m_server->listen(name);
}

bool SingleCopy::handOver(int waitMs)
{
    const QString name = platform::localServerName(m_key);
    return !name.isEmpty() && platform::askLocalChannel(name, ShowWish, waitMs) == Shown;
}
