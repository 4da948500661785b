#pragma once
// Texts that come from a file or from the system are shown as they stand, never read as markup:
// Qt takes a text that looks like HTML for rich text in hints and labels, so a subject such as
// "<i>" or "&amp;" would be drawn formatted, and a link in it would open when clicked.

#include <QString>

class QPoint;
class QWidget;

namespace widgets {

// The hint of `widget` (its toolTip()) is shown as plain text from now on.
void showHintAsPlainText(QWidget *widget);

// Shows `text` as a hint at `pos` (screen coordinates) for `widget`, as plain text.
void showPlainHint(const QPoint &pos, const QString &text, QWidget *widget);

} // namespace widgets
