#include "widgets/screenoverlay.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>

namespace widgets {

ScreenOverlay::ScreenOverlay(QScreen *screen)
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                  | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus
                  | Qt::X11BypassWindowManagerHint)
{
    setObjectName(QStringLiteral("ScreenOverlay"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    if (screen) {
        setScreen(screen);
        setGeometry(screen->geometry());
    }
}

void ScreenOverlay::paintRects(const QVector<QRect> &rects, const QColor &colour)
{
    QRegion changed;
    Batch batch{{}, colour};
    batch.rects.reserve(rects.size());
    for (const QRect &r : rects) {
        batch.rects.append(toLocal(r));
        changed += batch.rects.back();
    }
    m_batches.push_back(std::move(batch));
    while (m_batches.size() > std::size_t(KeptBatches)) {
        for (const QRect &r : m_batches.front().rects)
            changed += r;
        m_batches.pop_front();
    }
    if (!isVisible()) {
        // On Wayland the compositor places windows; maximised, the overlay covers the screen
        // but for the desktop's own panels. Full screen would be exact, but a compositor may
        // put a black curtain behind a full-screen window (weston does) and darken the whole
        // desktop. On X11 the window bypasses the window manager and has the screen's
        // geometry already, which maximising keeps.
        showMaximized();
        return;
    }
    update(changed);
}

void ScreenOverlay::clear()
{
    m_batches.clear();
    hide();
}

void ScreenOverlay::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(event->rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const Batch &batch : m_batches)
        for (const QRect &r : batch.rects)
            if (event->region().intersects(r))
                painter.fillRect(r, batch.colour);
}

// The squares are given in the screen's device pixels, as a drawing on the screen itself would
// take them; the overlay paints in Qt's scaled coordinates.
QRect ScreenOverlay::toLocal(const QRect &screenPixels) const
{
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1.0)
        return screenPixels;
    return QRectF(screenPixels.x() / ratio, screenPixels.y() / ratio, screenPixels.width() / ratio,
                  screenPixels.height() / ratio)
        .toAlignedRect();
}

} // namespace widgets
