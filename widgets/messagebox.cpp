#include "widgets/messagebox.h"

#include "widgets/placement.h"
#include "widgets/qttexts.h"

#include <QShowEvent>

namespace widgets {

namespace {

// Qt places a box over the middle of its parent's client area, frame left out, and even where that
// parent is yet to appear: the box stands in the middle of the screen with its frame instead, as
// the program's windows do.
class MessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event); // the box takes its size here
        if (!event->spontaneous())
            centreOnScreen(this);
    }
};

} // namespace

QMessageBox::StandardButton showMessage(QWidget *parent, QMessageBox::Icon icon,
                                        const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons)
{
    // Its standard buttons are Qt's texts, which a message at start-up comes before.
    installRussianQtTexts();
    MessageBox box(icon, title, text, buttons, parent);
    // A message is answered, not minimised or maximised: its title bar has the close box alone.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return box.standardButton(box.clickedButton());
}

} // namespace widgets
