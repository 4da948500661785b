#pragma once
// A picture shown at its natural size from the top-left corner of a label, either held as pixels
// or drawn where it shows. A drawn picture costs no memory for its pixels: each part is drawn
// when it comes into view, and a copy of it is a copy of the way to draw it.

#include <QLabel>
#include <QPixmap>
#include <QSize>

class QPainter;
class QRegion;

namespace widgets {

class Picture
{
public:
    // Draws the part `part` of the picture, in the picture's own pixels, with `painter`. Every
    // pixel of the part is painted, and opaquely.
    using DrawPart = void (*)(QPainter &painter, const QRect &part);

    Picture() = default;
    Picture(const QPixmap &pixels); // not explicit: a pixmap is a picture
    Picture(QSize size, DrawPart draw);

    bool isNull() const { return m_size.isEmpty(); }
    QSize size() const { return m_size; }
    // True where every pixel is painted opaquely: the picture hides whatever lies beneath it.
    bool isOpaque() const;

    // Paints the parts of the picture inside `area`, in the painter's coordinates, with the
    // picture's top-left corner at their origin.
    void paint(QPainter &painter, const QRegion &area) const;
    // The whole picture as pixels.
    QImage toImage() const;

private:
    QSize m_size;
    QPixmap m_pixels;
    DrawPart m_draw = nullptr;
};

// A label that shows a picture, unscaled, from its top-left corner.
class PictureLabel : public QLabel
{
    Q_OBJECT
public:
    explicit PictureLabel(QWidget *parent = nullptr);

    void setPicture(const Picture &picture);
    const Picture &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateOpacity();
    Picture m_picture;
};

} // namespace widgets
