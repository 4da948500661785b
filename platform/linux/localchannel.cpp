#include "platform/localchannel.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <list>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// A request is one short word; anything longer without its newline is not one of ours.
constexpr qsizetype MaxLine = 256;
// Peers that connect and say nothing keep their connection only until this many newer ones
// wait: the oldest goes, so a real request is always heard.
constexpr std::size_t MaxPeers = 8;

bool addressFor(const QString &name, sockaddr_un &address)
{
    const QByteArray path = QFile::encodeName(name);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

void closeKeepingErrno(int fd)
{
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

// Sends all of `bytes` or fails; never raises SIGPIPE at a peer that went away.
bool sendAll(int fd, const QByteArray &bytes, const QDeadlineTimer *deadline)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, std::size_t(bytes.size() - sent),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && deadline) {
            pollfd p{fd, POLLOUT, 0};
            const int r = ::poll(&p, 1, int(deadline->remainingTime()));
            if (r > 0 || (r < 0 && errno == EINTR))
                continue;
        }
        return false;
    }
    return true;
}

} // namespace

struct LocalChannelServer::Native
{
    struct Peer
    {
        int fd = -1;
        QByteArray received;
        QSocketNotifier *notifier = nullptr;
    };

    Answer answer;
    int fd = -1;
    QByteArray path;
    QSocketNotifier *notifier = nullptr;
    std::list<Peer> peers;

    ~Native()
    {
        for (Peer &peer : peers) {
            delete peer.notifier;
            ::close(peer.fd);
        }
        if (fd >= 0) {
            delete notifier;
            ::close(fd);
            // The next copy would remove it anyway; a copy that ends well leaves nothing.
            ::unlink(path.constData());
        }
    }

    void drop(std::list<Peer>::iterator peer)
    {
        // The notifier may be the one whose signal is running: it goes once that is over.
        peer->notifier->setEnabled(false);
        peer->notifier->deleteLater();
        ::close(peer->fd);
        peers.erase(peer);
    }

    void accept()
    {
        for (;;) {
            const int peerFd = ::accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (peerFd < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                return; // EAGAIN: all taken; anything else: the next wake-up tries again
            }
            // The folder is the user's own; the peer's credentials say so once more.
            ucred credentials{};
            socklen_t size = sizeof credentials;
            if (::getsockopt(peerFd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0
                || credentials.uid != ::geteuid()) {
                ::close(peerFd);
                continue;
            }
            if (peers.size() >= MaxPeers)
                drop(peers.begin());
            peers.push_back({peerFd, {}, new QSocketNotifier(peerFd, QSocketNotifier::Read)});
            const auto peer = std::prev(peers.end());
            QObject::connect(peer->notifier, &QSocketNotifier::activated, peer->notifier,
                             [this, peer] { read(peer); });
        }
    }

    void read(std::list<Peer>::iterator peer)
    {
        char buffer[MaxLine];
        for (;;) {
            const ssize_t n = ::recv(peer->fd, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return; // the rest of the line comes later
            if (n <= 0) {
                drop(peer); // gone before a whole line, or broken
                return;
            }
            peer->received.append(buffer, n);
            const qsizetype end = peer->received.indexOf('\n');
            if (end >= 0) {
                const std::optional<QByteArray> reply = answer(peer->received.left(end));
                if (reply)
                    sendAll(peer->fd, *reply + '\n', nullptr);
                drop(peer);
                return;
            }
            if (peer->received.size() > MaxLine) {
                drop(peer);
                return;
            }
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
    sockaddr_un address;
    if (m_native->fd >= 0 || !addressFor(name, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // What a killed copy left under the name answers no one.
    ::unlink(address.sun_path);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::chmod(address.sun_path, 0600) != 0 || ::listen(fd, int(MaxPeers)) != 0) {
        closeKeepingErrno(fd);
        return false;
    }
    m_native->fd = fd;
    m_native->path = address.sun_path;
    m_native->notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    Native *native = m_native.get();
    QObject::connect(native->notifier, &QSocketNotifier::activated, native->notifier,
                     [native] { native->accept(); });
    return true;
}

std::optional<QByteArray> askLocalChannel(const QString &name, const QByteArray &request,
                                          int waitMs)
{
    sockaddr_un address;
    if (!addressFor(name, address) || request.contains('\n'))
        return std::nullopt;
    const QDeadlineTimer deadline(waitMs);
    int fd = -1;
    // The running copy listens right after taking the lock; a start at the same moment as it
    // may come in between, and a busy one may have its queue full for a moment.
    for (;;) {
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return std::nullopt;
        int r;
        do
            r = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        while (r != 0 && errno == EINTR);
        if (r == 0)
            break;
        const int error = errno;
        ::close(fd);
        if ((error != ENOENT && error != ECONNREFUSED && error != EAGAIN) || deadline.hasExpired())
            return std::nullopt;
        pollfd none{-1, 0, 0};
        ::poll(&none, 0, int(qMin<qint64>(20, deadline.remainingTime())));
    }

    std::optional<QByteArray> reply;
    if (sendAll(fd, request + '\n', &deadline)) {
        QByteArray received;
        char buffer[MaxLine];
        for (;;) {
            const qsizetype end = received.indexOf('\n');
            if (end >= 0) {
                reply = received.left(end);
                break;
            }
            if (received.size() > MaxLine)
                break;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                received.append(buffer, n);
                continue;
            }
            if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
                break;
            if (errno == EINTR)
                continue;
            pollfd p{fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, int(deadline.remainingTime()));
            if (ready == 0 || (ready < 0 && errno != EINTR))
                break;
        }
    }
    ::close(fd);
    return reply;
}

} // namespace platform
