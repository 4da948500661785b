#include "widgets/groupbox.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace widgets {

namespace {
constexpr int CaptionLeft = 8; // the caption's gap in the top line starts here
constexpr int CaptionPad = 2;  // blank on either side of the caption within the gap
} // namespace

GroupBox::GroupBox(const QString &title, QWidget *parent)
    : QGroupBox(title, parent)
{}

QRect GroupBox::captionRect() const
{
    const QFontMetrics metrics = fontMetrics();
    return {CaptionLeft, 0, metrics.horizontalAdvance(title()) + 2 * CaptionPad, metrics.height()};
}

void GroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect caption = captionRect();
    QRect frame = rect();
    frame.setTop(caption.height() / 2);
    painter.save();
    if (!title().isEmpty())
        painter.setClipRegion(QRegion(rect()).subtracted(caption));
    qDrawShadeRect(&painter, frame, palette(), true, 1, 0);
    painter.restore();
    style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), title(), QPalette::WindowText);
}

} // namespace widgets
