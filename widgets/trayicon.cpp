#include "widgets/trayicon.h"

#include <QEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace widgets {

TrayIcon::TrayIcon(QWidget *window, std::function<QIcon()> icon, const QString &toolTip,
                   QMenu *menu, Desktop desktop)
    : QObject(window)
    , m_window(window)
    , m_picture(std::move(icon))
    , m_toolTip(toolTip)
    , m_menu(menu)
    , m_desktop(desktop)
{
    if (window)
        window->installEventFilter(this);
}

TrayIcon::TrayIcon(QWidget *window, const QIcon &icon, const QString &toolTip, QMenu *menu,
                   Desktop desktop)
    : TrayIcon(
        window, [icon] { return icon; }, toolTip, menu, desktop)
{}

QSystemTrayIcon *TrayIcon::systemTrayIcon()
{
    if (m_icon)
        return m_icon;
    m_icon = new QSystemTrayIcon(m_picture ? m_picture() : QIcon(), this);
    m_icon->setToolTip(m_toolTip);
    if (m_menu)
        m_icon->setContextMenu(m_menu);
    // A notification-item host on D-Bus reports a click (its "activate") as a trigger and has
    // no double-click; that click is what brings the window back there.
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::DoubleClick
            || (r == QSystemTrayIcon::Trigger && m_desktop.clickActivates
                && m_desktop.clickActivates()))
            emit doubleClicked();
    });
    return m_icon;
}

void TrayIcon::minimise()
{
    if (!m_window)
        return;
    // Already in the tray: showMinimized() would bring the hidden window back as an icon on the
    // task bar.
    if (!m_window->isVisible() && isIconShown())
        return;
    // Straight into the tray, not by way of the window system's minimise: a Wayland compositor
    // minimises a window without telling it, so the state change that hides the window below
    // would never come, and a window manager asked to minimise first would be left with a
    // request for a window that is gone by the time it carries it out.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_window->hide();
        systemTrayIcon()->show();
        return;
    }
    m_window->showMinimized();
}

void TrayIcon::restore()
{
    if (!m_window)
        return;
    // On X11, Qt maps a window it still holds for minimised before it renews the window's hints,
    // and a window manager quick enough to read the old ones minimises the window again as it
    // comes back. Until the window is on the screen, such a minimise is answered by asking once
    // more (see eventFilter()), not by a return to the tray.
    if (!m_window->isVisible() && (m_restoring = m_window->windowHandle()))
        m_restoring->installEventFilter(this);
    m_window->showNormal();
    m_window->raise();
    // Where windows cannot ask to be activated (Wayland), the compositor activates the window
    // it maps by its own rules.
    if (m_desktop.windowMayAskToBeActive && m_desktop.windowMayAskToBeActive())
        m_window->activateWindow();
}

bool TrayIcon::isIconShown() const
{
    return m_icon && m_icon->isVisible();
}

bool TrayIcon::canNotify()
{
    return QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages();
}

bool TrayIcon::notify(const QString &title, const QString &text, int msecs)
{
    if (!canNotify())
        return false;
    QSystemTrayIcon *icon = systemTrayIcon();
    if (!icon->isVisible() || (m_messageShown && m_messageShown->isActive())) {
        if (!m_messageShown) {
            m_messageShown = new QTimer(this);
            m_messageShown->setSingleShot(true);
            connect(m_messageShown, &QTimer::timeout, this, &TrayIcon::hideAfterMessage);
        }
        icon->show();
        m_messageShown->start(msecs);
    }
    // The title is the summary, plain text to every notification server; the body is read as
    // markup where the server says it does, so a subject such as <a href="…"> would become a
    // link there.
    const bool markup = m_desktop.messagesReadMarkup && m_desktop.messagesReadMarkup();
    icon->showMessage(title, markup ? text.toHtmlEscaped() : text, QSystemTrayIcon::Information,
                      msecs);
    return true;
}

bool TrayIcon::isIconShownForMessage() const
{
    return m_messageShown && m_messageShown->isActive();
}

void TrayIcon::hideAfterMessage()
{
    // A hidden window is in the notification area, where its icon stays.
    if (m_window && m_window->isVisible() && m_icon)
        m_icon->hide();
}

bool TrayIcon::eventFilter(QObject *watched, QEvent *event)
{
    // The window went to the notification area, by whatever road: an icon shown for a message
    // stays from now on.
    if (watched == m_window && event->type() == QEvent::Hide && m_messageShown)
        m_messageShown->stop();
    if (watched == m_restoring && event->type() == QEvent::Expose && m_restoring->isExposed())
        endRestoring();
    if (watched == m_window && event->type() == QEvent::WindowStateChange && m_window->isMinimized()
        && m_window->isVisible() && m_restoring) {
        // Once: by the time of the second request Qt has renewed the hints.
        endRestoring();
        QTimer::singleShot(0, this, [this] {
            if (m_window && m_window->isMinimized() && m_window->isVisible())
                m_window->showNormal();
        });
    } else if (watched == m_window && event->type() == QEvent::WindowStateChange
               && m_window->isMinimized() && m_window->isVisible()
               && QSystemTrayIcon::isSystemTrayAvailable()) {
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

void TrayIcon::endRestoring()
{
    m_restoring->removeEventFilter(this);
    m_restoring = nullptr;
}

void TrayIcon::hideToTray()
{
    if (!m_window || !m_window->isMinimized() || !m_window->isVisible())
        return;
    m_window->hide();
    systemTrayIcon()->show();
}

} // namespace widgets
