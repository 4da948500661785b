#pragma once
// The system's word that the wall clock moved otherwise than by running on: set by hand or by
// the network, or the computer woke from sleep. It costs no wake-up of its own: the system
// wakes the program only when it has something to say.

#include <QObject>
#include <memory>

namespace platform {

class ClockWatch : public QObject
{
    Q_OBJECT
public:
    explicit ClockWatch(QObject *parent = nullptr);
    ~ClockWatch() override;

    // Begins to listen; false where the system gives no such word, and nothing is then said.
    bool start();

signals:
    void clockChanged();

private:
    struct Listener;
    std::unique_ptr<Listener> m_listener;
};

} // namespace platform
