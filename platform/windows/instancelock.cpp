#include "platform/instancelock.h"

#include "platform/logonname.h"

#include <windows.h>

namespace platform {

QString desktopSessionName()
{
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    return QStringLiteral("user %1 session %2").arg(logonName()).arg(session);
}

struct InstanceLock::Native
{
    HANDLE mutex = nullptr;
};

// A named mutex in the session's own namespace; the system closes it with the process.
InstanceLock::InstanceLock(const QString &key)
    : m_native(std::make_unique<Native>())
{
    const std::wstring name = (QStringLiteral("Local\\") + key).toStdWString();
    m_native->mutex = CreateMutexW(nullptr, TRUE, name.c_str());
    if (!m_native->mutex)
        return;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(m_native->mutex);
        m_native->mutex = nullptr;
        m_state = State::Elsewhere;
        return;
    }
    m_state = State::Held;
}

InstanceLock::~InstanceLock()
{
    if (m_native && m_native->mutex) {
        ReleaseMutex(m_native->mutex);
        CloseHandle(m_native->mutex);
    }
}

// A pipe name; the server lets only this user in (windows/localchannel.cpp).
QString localServerName(const QString &key)
{
    return key;
}

} // namespace platform
