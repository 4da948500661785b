#include "widgets/effectlabels.h"

#include "widgets/rotation.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>

namespace widgets {

namespace {

// How far the darker copy lies behind the face of the rotated text, in pixels on the screen.
constexpr int DepthOffset = 2;

} // namespace

RotoLabel::RotoLabel(QWidget *parent)
    : QWidget(parent)
{
    // Whatever lies behind (the panel, the background picture) shows through around the text.
    setAutoFillBackground(false);
}

void RotoLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void RotoLabel::setAngle(int degrees)
{
    if (degrees == m_angle)
        return;
    m_angle = degrees;
    update();
}

void RotoLabel::setColour(const QColor &c)
{
    m_colour = c;
    update();
}

void RotoLabel::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    const QFontMetricsF fm(font());
    const QRectF box(-fm.horizontalAdvance(m_text) / 2.0, -fm.height() / 2.0,
                     fm.horizontalAdvance(m_text), fm.height());
    const QPointF centre = QRectF(rect()).center();

    auto drawAt = [&](const QPointF &origin, const QColor &colour) {
        p.save();
        p.translate(origin);
        // Qt turns clockwise for positive angles on screen; the angle counts counter-clockwise.
        widgets::rotate(p, -m_angle);
        p.setPen(colour);
        p.drawText(box, Qt::AlignCenter, m_text);
        p.restore();
    };
    // The depth is stacked one pixel at a time so the sides look solid rather than doubled.
    const QColor depth = m_colour.darker(250);
    for (int i = DepthOffset; i > 0; --i)
        drawAt(centre + QPointF(i, i), depth);
    drawAt(centre, m_colour);
}

ShadowLabel::ShadowLabel(QWidget *parent)
    : QLabel(parent)
    , m_shadow(palette().color(QPalette::Light))
{
    // Room for the shadow above and left of the text, also when the label sizes itself.
    setContentsMargins(1, 1, 0, 0);
}

void ShadowLabel::setShadowColour(const QColor &c)
{
    m_shadow = c;
    update();
}

void ShadowLabel::paintEvent(QPaintEvent *event)
{
    const bool rich = textFormat() == Qt::RichText
        || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
    // Pictures, movies and rich text keep the ordinary drawing; the shadow is for plain text.
    if (text().isEmpty() || rich) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int flags = int(QStyle::visualAlignment(layoutDirection(), alignment()));
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    p.setFont(font());
    p.setPen(m_shadow);
    p.drawText(area.translated(-1, -1), flags, text());
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    p.drawText(area, flags, text());
}

} // namespace widgets
