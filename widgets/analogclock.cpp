#include "widgets/analogclock.h"

#include "widgets/rotation.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTime>
#include <QTimerEvent>

#include <cmath>

namespace widgets {

namespace {

constexpr int BevelWidth = 1;

// Fires just after the next full second, so the display never shows a second twice or skips
// one the way a free-running 1000 ms timer drifting across the second boundary would.
int startSecondTimer(QObject *owner)
{
    return owner->startTimer(1000 - QTime::currentTime().msec() + 5, Qt::PreciseTimer);
}

// Raised inner and lowered outer bevel, one pixel each, in the palette's 3-D colours.
void drawBevels(QPainter &p, const QWidget *w)
{
    const QPalette &pal = w->palette();
    QRect r = w->rect();
    auto bevel = [&p](const QRect &rc, const QColor &topLeft, const QColor &bottomRight) {
        p.setPen(topLeft);
        p.drawLine(rc.topLeft(), rc.topRight());
        p.drawLine(rc.topLeft(), rc.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(rc.bottomLeft(), rc.bottomRight());
        p.drawLine(rc.topRight(), rc.bottomRight());
    };
    // Lowered outer: shadow on top and left.
    bevel(r, pal.color(QPalette::Dark), pal.color(QPalette::Light));
    r.adjust(BevelWidth, BevelWidth, -BevelWidth, -BevelWidth);
    // Raised inner: light on top and left.
    bevel(r, pal.color(QPalette::Light), pal.color(QPalette::Dark));
}

QRect faceRect(const QWidget *w)
{
    return w->rect().adjusted(2 * BevelWidth, 2 * BevelWidth, -2 * BevelWidth, -2 * BevelWidth);
}

} // namespace

ClockFace::ClockFace(QPalette::ColorRole faceRole, QWidget *parent)
    : QWidget(parent)
    , m_face(palette().color(faceRole))
{
    // The bevels and the face cover every pixel, so what lies beneath is never painted for the
    // face's sake: without this, each tick repainted the picture under the clock as well.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClockFace::setFaceColour(const QColor &c)
{
    m_face = c;
    update();
}

QRect ClockFace::paintFace(QPainter &p) const
{
    const QRect face = faceRect(this);
    p.fillRect(face, m_face);
    drawBevels(p, this);
    return face;
}

void ClockFace::showEvent(QShowEvent *)
{
    if (!m_timer)
        m_timer = startSecondTimer(this);
    update();
}

void ClockFace::hideEvent(QHideEvent *)
{
    if (m_timer) {
        killTimer(m_timer);
        m_timer = 0;
    }
}

void ClockFace::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer) {
        QWidget::timerEvent(event);
        return;
    }
    killTimer(m_timer);
    m_timer = startSecondTimer(this);
    update();
}

AnalogClock::AnalogClock(QWidget *parent)
    : ClockFace(QPalette::ToolTipBase, parent)
    , m_dots(128, 0, 0)
{}

void AnalogClock::setDotColour(const QColor &c)
{
    m_dots = c;
    update();
}

void AnalogClock::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect face = paintFace(p);
    drawDial(p, face, QTime::currentTime(), m_dots, palette().color(QPalette::WindowText),
             widgets::rotate);
}

void AnalogClock::drawDial(QPainter &p, const QRect &face, const QTime &time, const QColor &dots,
                           const QColor &hands, Turn turn)
{
    const int side = qMin(face.width(), face.height());
    if (side < 8)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(QRectF(face).center());
    // Work on a 200-unit face so the hand shapes do not depend on the widget's size.
    p.scale(side / 200.0, side / 200.0);

    p.setPen(Qt::NoPen);
    p.setBrush(dots);
    for (int i = 0; i < 12; ++i) {
        const qreal size = i % 3 == 0 ? 7.0 : 4.5;
        p.drawEllipse(QPointF(0, -86), size, size);
        turn(p, 30.0);
    }

    auto hand = [&p, turn](qreal degrees, qreal length, qreal width, const QColor &colour) {
        p.save();
        turn(p, degrees);
        QPainterPath path;
        path.moveTo(-width / 2, 10);
        path.lineTo(0, -length);
        path.lineTo(width / 2, 10);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(path);
        p.restore();
    };
    hand(30.0 * ((time.hour() % 12) + time.minute() / 60.0), 50, 12, hands);
    hand(6.0 * (time.minute() + time.second() / 60.0), 74, 8, hands);
    hand(6.0 * time.second(), 80, 2.5, dots);
    p.setBrush(hands);
    p.drawEllipse(QPointF(0, 0), 5, 5);
}

DigitalClock::DigitalClock(QWidget *parent)
    : ClockFace(QPalette::Light, parent)
    , m_text(palette().color(QPalette::WindowText))
{}

QString DigitalClock::text() const
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

void DigitalClock::setTextColour(const QColor &c)
{
    m_text = c;
    update();
}

void DigitalClock::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect face = paintFace(p);
    p.setFont(font());
    p.setPen(m_text);
    p.drawText(face, Qt::AlignCenter, text());
}

} // namespace widgets
