#include "platform/instancelock.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

// The user's private run-time folder (XDG_RUNTIME_DIR, mode 0700, emptied at logout), or a
// private folder that Qt makes in its place.
QString runtimeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

// ":0.0" and ":0" are one display.
QString displayWithoutScreen(QString display)
{
    const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
    const qsizetype dot = display.indexOf(QLatin1Char('.'), colon + 1);
    if (colon >= 0 && dot > colon)
        display.truncate(dot);
    return display;
}

} // namespace

QString desktopSessionName()
{
    return QStringLiteral("uid %1 x11 %2 wayland %3")
        .arg(::geteuid())
        .arg(displayWithoutScreen(qEnvironmentVariable("DISPLAY")),
             qEnvironmentVariable("WAYLAND_DISPLAY"));
}

struct InstanceLock::Native
{
    int fd = -1;
};

InstanceLock::InstanceLock(const QString &key)
    : m_native(std::make_unique<Native>())
{
    const QString folder = runtimeFolder();
    if (folder.isEmpty())
        return;
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + key + ".lock");
    // flock() belongs to the open file, which the kernel closes when the process ends: a killed
    // holder leaves the file, never the lock.
    m_native->fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_native->fd < 0)
        return;
    if (::flock(m_native->fd, LOCK_EX | LOCK_NB) == 0) {
        m_state = State::Held;
        return;
    }
    m_state = errno == EWOULDBLOCK ? State::Elsewhere : State::Unusable;
    ::close(m_native->fd);
    m_native->fd = -1;
}

InstanceLock::~InstanceLock()
{
    if (m_native && m_native->fd >= 0)
        ::close(m_native->fd);
}

QString localServerName(const QString &key)
{
    const QString folder = runtimeFolder();
    return folder.isEmpty() ? QString()
                            : folder + QLatin1Char('/') + key + QStringLiteral(".socket");
}

} // namespace platform
