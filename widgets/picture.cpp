#include "widgets/picture.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace widgets {

Picture::Picture(const QPixmap &pixels)
    : m_size(pixels.size())
    , m_pixels(pixels)
{}

Picture::Picture(QSize size, DrawPart draw)
    : m_size(draw ? size : QSize())
    , m_draw(draw)
{}

bool Picture::isOpaque() const
{
    return m_draw || (!m_pixels.isNull() && !m_pixels.hasAlphaChannel());
}

void Picture::paint(QPainter &painter, const QRegion &area) const
{
    if (isNull())
        return;
    painter.save();
    // Part by part, each clipped to itself: a copy into a plain rectangle goes straight to the
    // screen's pixels, while one into a region cut up by the controls above it goes through
    // Qt's general path, which hands the copy out to a pool of threads.
    for (const QRect &rect : area &QRect(QPoint(), m_size)) {
        painter.setClipRect(rect);
        if (m_draw)
            m_draw(painter, rect);
        else
            painter.drawPixmap(rect.topLeft(), m_pixels, rect);
    }
    painter.restore();
}

QImage Picture::toImage() const
{
    if (!m_draw)
        return m_pixels.toImage();
    QImage image(m_size, QImage::Format_RGB32);
    QPainter painter(&image);
    m_draw(painter, image.rect());
    return image;
}

PictureLabel::PictureLabel(QWidget *parent)
    : QLabel(parent)
{}

void PictureLabel::setPicture(const Picture &picture)
{
    m_picture = picture;
    updateOpacity();
    update();
}

void PictureLabel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    m_picture.paint(painter, event->region());
}

void PictureLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateOpacity();
}

// Covered by an opaque picture, the label hides what lies beneath it, which Qt then leaves
// unpainted.
void PictureLabel::updateOpacity()
{
    setAttribute(Qt::WA_OpaquePaintEvent,
                 m_picture.isOpaque() && QRect(QPoint(), m_picture.size()).contains(rect()));
}

} // namespace widgets
