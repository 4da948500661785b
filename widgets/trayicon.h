#pragma once
// Minimise to the notification area. While the desktop has a notification area, minimising the
// window by any means hides it and its task-bar entry and shows the icon, which then stays until
// the program ends. Without a notification area minimising stays an ordinary minimise, so the
// window can always be brought back.

#include <QIcon>
#include <QObject>
#include <QPointer>

#include <functional>

class QMenu;
class QSystemTrayIcon;
class QTimer;
class QWidget;
class QWindow;

namespace widgets {

class TrayIcon : public QObject
{
    Q_OBJECT
public:
    // Questions to the system, asked when their answer is needed; null answers false.
    struct Desktop
    {
        // The notification area reports the user's activation of the icon as a single click
        // (a notification-item host on D-Bus), not as a double-click.
        bool (*clickActivates)();
        // A restored window may ask to be made the active one.
        bool (*windowMayAskToBeActive)();
        // A message's body reaches a notification server that reads it as markup.
        bool (*messagesReadMarkup)();
    };

    // The system's icon, and the picture it shows, are made when first needed (or ready()):
    // making them asks the desktop over D-Bus whether it has a notification area.
    TrayIcon(QWidget *window, std::function<QIcon()> icon, const QString &toolTip, QMenu *menu,
             Desktop desktop = {});
    TrayIcon(QWidget *window, const QIcon &icon, const QString &toolTip, QMenu *menu,
             Desktop desktop = {});

    // Makes the system's icon now (hidden), so that it is ready when first shown.
    void ready() { systemTrayIcon(); }

    // Minimise the application (to the tray where there is one).
    void minimise();
    // Bring the minimised window back, in front and active.
    void restore();
    bool isIconShown() const;
    // True where the desktop has a notification area that shows messages.
    static bool canNotify();
    // Shows a message from the icon for `msecs`; an icon that is not in the notification area
    // yet is shown for the time of the message only. False, and nothing shown, where
    // canNotify() is false. Both texts arrive as written, whoever shows them.
    bool notify(const QString &title, const QString &text, int msecs = 10000);
    // True while the icon is in the notification area for a message only: it goes again when
    // the message does.
    bool isIconShownForMessage() const;
    QSystemTrayIcon *systemTrayIcon();

signals:
    void doubleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hideToTray();
    void endRestoring();
    void hideAfterMessage();
    QPointer<QWidget> m_window;
    std::function<QIcon()> m_picture;
    QString m_toolTip;
    QPointer<QMenu> m_menu;
    QSystemTrayIcon *m_icon = nullptr;
    Desktop m_desktop;
    QTimer *m_messageShown = nullptr; // runs while an icon shown for a message stays
    // The minimised window's platform window, while the window manager is taking it off the
    // screen.
    QPointer<QWindow> m_awaitingUnmap;
    // Brought back from the tray and not on the screen yet (see restore()).
    QPointer<QWindow> m_restoring;
};

} // namespace widgets
