#pragma once
// The program's message boxes: the toolkit's standard box, with its standard buttons.

#include <QMessageBox>
#include <QString>

class QWidget;

namespace widgets {

// Shows a modal message box over `parent` and returns the button pressed (NoButton when the box
// was closed without a choice). The text is always plain: it may hold a file name or the
// system's description of an error, which must never be read as markup. The box stands in the
// middle of the screen, its frame included.
QMessageBox::StandardButton showMessage(QWidget *parent, QMessageBox::Icon icon,
                                        const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);

} // namespace widgets
