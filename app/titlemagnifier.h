#pragma once
// The ten title letters that swell under the pointer, the pointer readout in the status bar, and
// dragging the main window by any free spot of its surface.

#include <QObject>
#include <QString>
#include <array>
#include <functional>

class QLabel;
class QWidget;
class QWindow;
class TMouseControl;

class TitleMagnifier : public QObject
{
    Q_OBJECT
public:
    // `form`: the main window; `client`: its client area (the widget the letters sit on);
    // `letters`: Label23 ... Label45 in order; `setReadout`: writes the status bar's third panel;
    // `titleTop`: the letters' resting top, read on every use.
    TitleMagnifier(QWidget *form, QWidget *client, std::array<QLabel *, 10> letters,
                   std::function<void(const QString &)> setReadout, TMouseControl *mouse,
                   const quint8 *titleTop);

    // Call once all controls of the window exist: binds the common mouse-move handling to every
    // control that has it and the letter handlers to the letters.
    void bindControls();

    // The letter handlers, h = 0 (Label23) ... 9 (Label45).
    void letterMouseMove(int h);
    // The common mouse-move handler of the window.
    void FormMouseMove();
    ~TitleMagnifier() override;

    // For the window's nativeEvent() (the system's hit test on Windows); false when not handled.
    bool handleNativeEvent(const QByteArray &eventType, void *message, qintptr *result);

    // Starts the window manager's move of the window after a press on a free spot; true when the
    // move was started. Replaceable, since a test display has no window manager to do it.
    static std::function<bool(QWindow *)> startSystemMove;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Private;
    Private *d;
};
