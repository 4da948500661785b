#pragma once
// Minimise to the notification area. While the desktop has a notification area, minimising the
// window by any means hides it and its task-bar entry and shows the icon, which then stays until
// the program ends. Without a notification area minimising stays an ordinary minimise, so the
// window can always be brought back.

#include <QIcon>
#include <QObject>
#include <QPointer>

class QMenu;
class QSystemTrayIcon;
class QWidget;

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
    };

    TrayIcon(QWidget *window, const QIcon &icon, const QString &toolTip, QMenu *menu,
             Desktop desktop = {});

    // Minimise the application (to the tray where there is one).
    void minimise();
    // Bring the minimised window back, in front and active.
    void restore();
    bool isIconShown() const;
    QSystemTrayIcon *systemTrayIcon() const { return m_icon; }

signals:
    void doubleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hideToTray();
    QPointer<QWidget> m_window;
    QSystemTrayIcon *m_icon;
    Desktop m_desktop;
};

} // namespace widgets
