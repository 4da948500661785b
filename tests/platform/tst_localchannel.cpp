// The channel through which a later start reaches the running copy: it answers requests, and no
// peer that misbehaves stops it from answering the next one.

#include "platform/localchannel.h"
#include "testfolder.h"

#include <QFile>
#include <QTest>

#include <cstring>
#include <future>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// A peer that speaks to the server by hand, as no well-behaved client would.
class RawPeer
{
public:
    explicit RawPeer(const QString &name)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(name);
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        m_connected
            = ::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    }
    ~RawPeer() { close(); }
    RawPeer(const RawPeer &) = delete;
    RawPeer &operator=(const RawPeer &) = delete;

    bool connected() const { return m_connected; }
    bool send(const QByteArray &bytes)
    {
        return ::send(m_fd, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL)
            == bytes.size();
    }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    // What the server sent, once it has closed its end; empty until then.
    std::optional<QByteArray> allReceived()
    {
        char buffer[512];
        for (;;) {
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0)
                m_received.append(buffer, n);
            else if (n == 0)
                return m_received;
            else
                return std::nullopt;
        }
    }

private:
    int m_fd;
    bool m_connected = false;
    QByteArray m_received;
};

// A server under a name in a folder of the test's own, which answers "ping" with "pong" and
// keeps every request it was given.
struct PingServer
{
    kmdtest::TestFolder folder;
    QString name = folder.filePath(QStringLiteral("channel.socket"));
    QByteArrayList requests;
    platform::LocalChannelServer server{
        [this](const QByteArray &request) -> std::optional<QByteArray> {
            requests.append(request);
            if (request != "ping")
                return std::nullopt;
            return QByteArray("pong");
        }};
};

std::future<std::optional<QByteArray>> ask(const QString &name, const QByteArray &request,
                                           int waitMs = 10000)
{
    return std::async(std::launch::async,
                      [=] { return platform::askLocalChannel(name, request, waitMs); });
}

bool ready(const std::future<std::optional<QByteArray>> &future)
{
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

QByteArray shown(const std::optional<QByteArray> &answer)
{
    return answer.value_or("(no answer)");
}

} // namespace

class TestLocalChannel : public QObject
{
    Q_OBJECT
private slots:
    void answersAfterAPeerThatMisbehaves_data();
    void answersAfterAPeerThatMisbehaves();
    void aRequestInPiecesIsOneRequest();
    void listensInPlaceOfAnEndedServer();
    void askingEndsByTheDeadline_data();
    void askingEndsByTheDeadline();
};

// Each peer connects and sends its bytes, closes its end where `closes` says so, and is still
// there otherwise while a real request is asked and answered.
void TestLocalChannel::answersAfterAPeerThatMisbehaves_data()
{
    QTest::addColumn<int>("peers");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QByteArrayList>("requests"); // what reaches the answer before "ping"
    QTest::newRow("silent") << 1 << QByteArray() << false << QByteArrayList();
    QTest::newRow("more silent ones than the queue holds")
        << 40 << QByteArray() << false << QByteArrayList();
    QTest::newRow("gone at once") << 1 << QByteArray() << true << QByteArrayList();
    QTest::newRow("gone inside a line") << 1 << QByteArray("pi") << true << QByteArrayList();
    QTest::newRow("a long line without its end")
        << 1 << QByteArray(4096, 'x') << false << QByteArrayList();
    QTest::newRow("binary") << 1 << QByteArray("\0\xff\x01\n", 4) << false
                            << QByteArrayList{QByteArray("\0\xff\x01", 3)};
    QTest::newRow("asks and goes before the answer")
        << 3 << QByteArray("ping\n") << true << QByteArrayList{"ping", "ping", "ping"};
}

void TestLocalChannel::answersAfterAPeerThatMisbehaves()
{
    QFETCH(int, peers);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, closes);
    QFETCH(QByteArrayList, requests);
    PingServer ping;
    QVERIFY(ping.server.listen(ping.name));

    std::vector<std::unique_ptr<RawPeer>> raw;
    for (int i = 0; i < peers; ++i) {
        raw.push_back(std::make_unique<RawPeer>(ping.name));
        QVERIFY(raw.back()->connected());
        QVERIFY(raw.back()->send(bytes));
        if (closes)
            raw.back()->close();
        // The server takes the connection, so that the next connect finds room in its queue.
        QCoreApplication::processEvents();
    }
    QTRY_COMPARE(ping.requests, requests);

    auto answer = ask(ping.name, "ping");
    QTRY_VERIFY(ready(answer));
    QCOMPARE(shown(answer.get()), QByteArray("pong"));
    QCOMPARE(ping.requests, requests + QByteArrayList{"ping"});
}

// Whatever the pieces a line comes in, the server answers it once, when it is whole; a request it
// does not know gets no answer, only the end of the connection.
void TestLocalChannel::aRequestInPiecesIsOneRequest()
{
    PingServer ping;
    QVERIFY(ping.server.listen(ping.name));
    RawPeer peer(ping.name);
    QVERIFY(peer.connected());
    for (const char *piece : {"p", "i", "ng"}) {
        QVERIFY(peer.send(piece));
        QCoreApplication::processEvents();
    }
    QVERIFY(ping.requests.isEmpty());
    QVERIFY(peer.send("\n"));
    QTRY_VERIFY(peer.allReceived());
    QCOMPARE(*peer.allReceived(), QByteArray("pong\n"));

    RawPeer stranger(ping.name);
    QVERIFY(stranger.connected());
    QVERIFY(stranger.send("hello\n"));
    QTRY_VERIFY(stranger.allReceived());
    QCOMPARE(*stranger.allReceived(), QByteArray());
    QCOMPARE(ping.requests, (QByteArrayList{"ping", "hello"}));
}

// A killed copy leaves its socket file; the next one listens there, for this user alone, and
// takes the file away when it ends.
void TestLocalChannel::listensInPlaceOfAnEndedServer()
{
    kmdtest::TestFolder folder;
    const QString name = folder.filePath(QStringLiteral("channel.socket"));
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(name);
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QCOMPARE(::bind(left, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        ::close(left);
        QVERIFY(QFile::exists(name));
    }
    {
        platform::LocalChannelServer server(
            [](const QByteArray &) { return std::optional<QByteArray>("yes"); });
        QVERIFY(server.listen(name));
        struct stat info
        {
        };
        QCOMPARE(::stat(QFile::encodeName(name).constData(), &info), 0);
        QVERIFY(S_ISSOCK(info.st_mode));
        QCOMPARE(info.st_mode & 0777, 0600u);
        auto answer = ask(name, "anything");
        QTRY_VERIFY(ready(answer));
        QCOMPARE(shown(answer.get()), QByteArray("yes"));
    }
    QVERIFY(!QFile::exists(name));
}

// A name nobody listens under, and a server that takes connections and never answers: the
// question ends with nothing once its time is up.
void TestLocalChannel::askingEndsByTheDeadline_data()
{
    QTest::addColumn<bool>("listening");
    QTest::newRow("nobody listens") << false;
    QTest::newRow("never answers") << true;
}

void TestLocalChannel::askingEndsByTheDeadline()
{
    QFETCH(bool, listening);
    kmdtest::TestFolder folder;
    const QString name = folder.filePath(QStringLiteral("channel.socket"));
    int mute = -1;
    if (listening) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(name);
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        mute = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QCOMPARE(::bind(mute, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        QCOMPARE(::listen(mute, 4), 0);
    }
    QCOMPARE(shown(platform::askLocalChannel(name, "ping", 300)), QByteArray("(no answer)"));
    if (mute >= 0)
        ::close(mute);
}

QTEST_GUILESS_MAIN(TestLocalChannel)
#include "tst_localchannel.moc"
