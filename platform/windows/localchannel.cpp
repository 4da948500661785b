#include "platform/localchannel.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

// A named pipe through Qt's local sockets, which Windows has no lighter stand-in for.
namespace platform {

namespace {

// A request is one short word; anything longer without its newline is not one of ours.
constexpr qint64 MaxLine = 256;

} // namespace

struct LocalChannelServer::Native
{
    Answer answer;
    QLocalServer *server = nullptr;

    ~Native() { delete server; }

    void accept()
    {
        while (QLocalSocket *socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (!socket->canReadLine()) {
                    if (socket->bytesAvailable() > MaxLine)
                        socket->abort();
                    return;
                }
                const QByteArray line = socket->readLine(MaxLine + 1);
                if (line.endsWith('\n')) {
                    if (const std::optional<QByteArray> reply = answer(line.chopped(1)))
                        socket->write(*reply + '\n');
                }
                socket->disconnectFromServer();
            });
        }
    }
};

LocalChannelServer::LocalChannelServer(Answer answer)
    : m_native(std::make_unique<Native>())
{
    m_native->answer = std::move(answer);
}

LocalChannelServer::~LocalChannelServer() = default;

bool LocalChannelServer::listen(const QString &name)
{
    if (m_native->server || name.isEmpty())
        return false;
    QLocalServer::removeServer(name);
    m_native->server = new QLocalServer;
    // Only this user may open the pipe.
    m_native->server->setSocketOptions(QLocalServer::UserAccessOption);
    Native *native = m_native.get();
    QObject::connect(native->server, &QLocalServer::newConnection, native->server,
                     [native] { native->accept(); });
    return native->server->listen(name);
}

std::optional<QByteArray> askLocalChannel(const QString &name, const QByteArray &request,
                                          int waitMs)
{
    if (name.isEmpty() || request.contains('\n'))
        return std::nullopt;
    QDeadlineTimer deadline(waitMs);
    QLocalSocket socket;
    // The running copy listens right after taking the lock; a start at the same moment as it
    // may come in between.
    for (;;) {
        socket.connectToServer(name);
        if (socket.waitForConnected(int(deadline.remainingTime())))
            break;
        if (deadline.hasExpired())
            return std::nullopt;
        QThread::msleep(20);
    }
    socket.write(request + '\n');
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return std::nullopt;
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || socket.bytesAvailable() > MaxLine
            || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return std::nullopt;
    }
    const QByteArray line = socket.readLine(MaxLine + 1);
    if (!line.endsWith('\n'))
        return std::nullopt;
    return line.chopped(1);
}

} // namespace platform
