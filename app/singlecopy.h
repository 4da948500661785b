#pragma once
// One copy of the program per user, desktop session and settings file. The first start holds the
// lock (platform/instancelock.h) and listens; a later start hands its wish to it, the running
// copy brings its window to the front, and the later start ends.

#include "platform/instancelock.h"

#include <QObject>
#include <QString>
#include <memory>

namespace platform {
class LocalChannelServer;
}

class SingleCopy : public QObject
{
    Q_OBJECT
public:
    // Decides, at once, whether this is the first copy for `settingsPath`.
    explicit SingleCopy(const QString &settingsPath, QObject *parent = nullptr);
    ~SingleCopy() override;

    // True where this process goes on: the first copy, or where no lock can be had (the program
    // then runs as it would without this rule).
    bool isFirst() const { return m_lock.state() != platform::InstanceLock::State::Elsewhere; }

    // The first copy: from now on, a later start is answered (also from inside a message box of
    // the start-up).
    void listen();

    // A later start: asks the running copy to show its window. True once it has answered; false
    // when it did not within `waitMs` (it may be stuck).
    bool handOver(int waitMs = 10000);

signals:
    // A later start asked for the window.
    void showRequested();

private:
    QString m_key;
    platform::InstanceLock m_lock;
    // After the lock, so that it goes first: its socket is removed while the lock still says
    // that this copy runs.
    std::unique_ptr<platform::LocalChannelServer> m_server;
};
