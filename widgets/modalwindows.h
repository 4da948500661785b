#pragma once
// The program's modal windows (its editor, export and about windows, and every dialog and message
// box opened while it runs) kept within the user's reach.
//
// A modal window blocks the window it was opened over and that window's own owners, up to the
// main window, but not the notification area's icon and its menu, so the program can always be
// brought back from there. Minimising a modal window minimises the whole program, as minimising
// the main window does; bringing the program back, from the notification area, the task bar or
// by a click that activates the main window, brings every open modal window back with it, the
// last one opened in front and active. The toolkit's standard dialogs (colour, file, number)
// stand in the middle of the screen with their frame, as the program's windows do.

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;
class QWindow;

namespace widgets {

class ModalWindows : public QObject
{
    Q_OBJECT
public:
    struct Commands
    {
        std::function<void()> minimise; // minimises the program (to the notification area)
        std::function<void()> restore;  // brings the minimised program back
    };

    // Watches every window of the program from now on; owned by `mainWindow`.
    ModalWindows(QWidget *mainWindow, Commands commands);
    ~ModalWindows() override;

    // True while a modal window other than the main window is open.
    bool isModalWindowOpen() const;
    // Brings every open modal window back on the screen, the last one opened in front and
    // active.
    void bringBack();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeModalToOwner(QWidget *window);
    void modalStateChanged(QWidget *window);
    void focusWindowChanged(QWindow *focus);
    void modalExposed(QWindow *window);

    QPointer<QWidget> m_main;
    Commands m_commands;
};

} // namespace widgets
