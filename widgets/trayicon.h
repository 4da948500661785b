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
class QWindow;

namespace widgets {

class TrayIcon : public QObject
{
    Q_OBJECT
public:
    TrayIcon(QWidget *window, const QIcon &icon, const QString &toolTip, QMenu *menu);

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
    // The minimised window's platform window, while the window manager is taking it off the
    // screen.
    QPointer<QWindow> m_awaitingUnmap;
};

} // namespace widgets
