#pragma once
// One running copy of the program per user and desktop session: a lock that one process holds at
// a time, and the name of the local channel through which a later start reaches that process.

#include <QString>
#include <memory>

namespace platform {

// Tells this user's desktop session (the display the program's windows go to) from every other
// session on the machine, the same for every start in it.
QString desktopSessionName();

class InstanceLock
{
public:
    enum class State {
        Held,      // this process holds it
        Elsewhere, // another process of the user does
        Unusable,  // no lock can be had here (no private folder for it)
    };

    // Tries once, without waiting. The system lets go of the lock when the holder ends, however
    // it ends (a kill included), so nothing a killed copy left behind stops the next start.
    explicit InstanceLock(const QString &key);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    State state() const { return m_state; }

    struct Native;

private:
    State m_state = State::Unusable;
    std::unique_ptr<Native> m_native;
};

// The name the running copy's local channel (localchannel.h) listens under for `key`, in a place
// only this user reaches; empty where there is none.
QString localServerName(const QString &key);

} // namespace platform
