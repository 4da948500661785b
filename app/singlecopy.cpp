#include "app/singlecopy.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {

const QByteArray ShowWish = "show\n";
const QByteArray Shown = "shown\n";

// Short enough for the socket path's limit, and the same for every start in one session with
// one settings file.
QString keyFor(const QString &settingsPath)
{
    const QByteArray what = (platform::desktopSessionName() + QLatin1Char('\n')
                             + QFileInfo(settingsPath).absoluteFilePath())
                                .toUtf8();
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

SingleCopy::~SingleCopy() = default;

void SingleCopy::listen()
{
    const QString name = platform::localServerName(m_key);
    if (m_lock.state() != platform::InstanceLock::State::Held || name.isEmpty())
        return;
    // What a killed copy left under the name answers no one; the lock says no copy runs.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleCopy::answer);
    m_server->listen(name);
}

void SingleCopy::answer()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == ShowWish) {
                emit showRequested();
                socket->write(Shown);
            }
            socket->disconnectFromServer();
        });
    }
}

bool SingleCopy::handOver(int waitMs)
{
    const QString name = platform::localServerName(m_key);
    if (name.isEmpty())
        return false;
    QDeadlineTimer deadline(waitMs);
    QLocalSocket socket;
    // The running copy listens right after taking the lock; a start at the same moment as it
    // may come in between.
    for (;;) {
        socket.connectToServer(name);
        if (socket.waitForConnected(int(deadline.remainingTime())))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    socket.write(ShowWish);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    return socket.readLine() == Shown;
}
