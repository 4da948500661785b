#include "widgets/trayicon.h"

#include <QEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace widgets {

TrayIcon::TrayIcon(QWidget *window, const QIcon &icon, const QString &toolTip, QMenu *menu)
    : QObject(window)
    , m_window(window)
    , m_icon(new QSystemTrayIcon(icon, this))
{
    m_icon->setToolTip(toolTip);
    if (menu)
        m_icon->setContextMenu(menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::DoubleClick)
            emit doubleClicked();
    });
    if (window)
        window->installEventFilter(this);
}

void TrayIcon::minimise()
{
    if (!m_window)
        return;
    // Already in the tray: showMinimized() would bring the hidden window back as an icon on the
    // task bar.
    if (!m_window->isVisible() && isIconShown())
        return;
    // Straight into the tray: asking the window manager to minimise first would leave it with a
    // request for a window that is gone by the time it carries it out, and it might carry it out
    // on the window brought back.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_window->hide();
        m_icon->show();
        return;
    }
    m_window->showMinimized();
}

void TrayIcon::restore()
{
    if (!m_window)
        return;
    m_window->showNormal();
    m_window->raise();
    m_window->activateWindow();
}

bool TrayIcon::isIconShown() const
{
    return m_icon->isVisible();
}

bool TrayIcon::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::WindowStateChange && m_window->isMinimized()
        && m_window->isVisible() && QSystemTrayIcon::isSystemTrayAvailable()) {
        // Hiding from inside the state change would cut the window system's own handling of it
        // short; the hide follows as soon as the event has been delivered. A window manager
        // minimises a framed window by taking it off the screen: the hide waits until it has
        // (see below), or the manager would still be minimising a window that is gone.
        QWindow *handle = m_window->windowHandle();
        if (handle && handle->isExposed() && !handle->frameMargins().isNull()) {
            m_awaitingUnmap = handle;
            handle->installEventFilter(this);
        } else
            QTimer::singleShot(0, this, &TrayIcon::hideToTray);
    }
    if (watched == m_awaitingUnmap && event->type() == QEvent::Expose
        && !m_awaitingUnmap->isExposed()) {
        m_awaitingUnmap->removeEventFilter(this);
        m_awaitingUnmap = nullptr;
        QTimer::singleShot(0, this, &TrayIcon::hideToTray);
    }
    return QObject::eventFilter(watched, event);
}

void TrayIcon::hideToTray()
{
    if (!m_window || !m_window->isMinimized() || !m_window->isVisible())
        return;
    m_window->hide();
    m_icon->show();
}

} // namespace widgets
