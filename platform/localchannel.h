#pragma once
// A channel between the processes of one user in one session: a server that listens under a
// name (localServerName, instancelock.h) and answers each request line with a line, and the call
// that asks it. Lines are short and carry no newline of their own; the channel ends them.
//
// The server waits on the event loop, never on a thread or a timer of its own, and a peer that
// says nothing, says too much or goes away early costs the running program nothing but its
// connection.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

class LocalChannelServer
{
public:
    // What the server answers to a request line; nothing sends no answer.
    using Answer = std::function<std::optional<QByteArray>(const QByteArray &request)>;

    explicit LocalChannelServer(Answer answer);
    ~LocalChannelServer();
    LocalChannelServer(const LocalChannelServer &) = delete;
    LocalChannelServer &operator=(const LocalChannelServer &) = delete;

    // Listens under `name`, taking the place of what an ended server left there: only the
    // holder of the instance lock listens, so nothing else can be listening. False where the
    // system refuses.
    bool listen(const QString &name);

    struct Native;

private:
    std::unique_ptr<Native> m_native;
};

// Sends `request` to the server under `name` and waits for its answer line, trying again while
// nothing listens yet (the server may be starting). Blocks the calling thread until the answer
// or the deadline; nothing where none came by then.
std::optional<QByteArray> askLocalChannel(const QString &name, const QByteArray &request,
                                          int waitMs);

} // namespace platform
