#include "platform/clockwatch.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <windows.h>

namespace platform {

// Windows tells every top-level window: WM_TIMECHANGE when the time or the time zone was set,
// WM_POWERBROADCAST when the computer resumed from sleep.
struct ClockWatch::Listener : QAbstractNativeEventFilter
{
    ClockWatch *watch = nullptr;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        const bool resumed = msg->message == WM_POWERBROADCAST
            && (msg->wParam == PBT_APMRESUMEAUTOMATIC || msg->wParam == PBT_APMRESUMESUSPEND);
        if (msg->message == WM_TIMECHANGE || resumed)
            emit watch->clockChanged();
        return false; // others may want the message too
    }
};

ClockWatch::ClockWatch(QObject *parent)
    : QObject(parent)
{}

ClockWatch::~ClockWatch()
{
    if (m_listener && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_listener.get());
}

bool ClockWatch::start()
{
    if (m_listener)
        return true;
    if (!QCoreApplication::instance())
        return false;
    m_listener = std::make_unique<Listener>();
    m_listener->watch = this;
    QCoreApplication::instance()->installNativeEventFilter(m_listener.get());
    return true;
}

} // namespace platform
