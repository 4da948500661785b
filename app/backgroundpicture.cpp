#include "app/backgroundpicture.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace {

constexpr int Width = 800;
constexpr int Height = 600;
constexpr int Levels = 128;     // gradient steps; each has a plain and a lattice shade
constexpr int LatticeStep = 40; // pixels between lattice lines, in both diagonal directions
constexpr int Shade = 9;        // how much darker the lattice is
constexpr int Top[3] = {250, 246, 233};
constexpr int Bottom[3] = {226, 236, 247};

// `from` + (`to` - `from`) * level / (Levels - 1), rounded to the nearest whole number. Levels - 1
// is odd, so no level falls on a half.
constexpr int mix(int from, int to, int level)
{
    const int step = (to - from) * level;
    constexpr int half = (Levels - 1) / 2;
    return from + (step >= 0 ? (step + half) / (Levels - 1) : -((half - step) / (Levels - 1)));
}

// Along each diagonal x + y = d the colour is the same, so one line of colours serves every row,
// shifted by one pixel per row.
constexpr int Diagonals = Width + Height - 1;

struct Diagonal
{
    QRgb plain[Diagonals];
    QRgb lattice[Diagonals];
};

const Diagonal &diagonal()
{
    static const Diagonal colours = [] {
        Diagonal d{};
        for (int i = 0; i < Diagonals; ++i) {
            const int level = i * (Levels - 1) / (Diagonals - 1);
            int c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = mix(Top[k], Bottom[k], level);
            d.plain[i] = qRgb(c[0], c[1], c[2]);
            d.lattice[i] = qRgb(std::max(0, c[0] - Shade), std::max(0, c[1] - Shade),
                                std::max(0, c[2] - Shade));
        }
        return d;
    }();
    return colours;
}

// The first x at or after `left` with x = residue modulo the lattice step.
int firstFrom(int left, int residue)
{
    return left + ((residue - left) % LatticeStep + LatticeStep) % LatticeStep;
}

// Pixels `left` .. `left + width - 1` of row y.
void drawRow(QRgb *line, int y, int left, int width)
{
    const Diagonal &d = diagonal();
    std::copy_n(d.plain + y + left, width, line);
    // The lattice lines, where x + y and where x - y are multiples of the step.
    const int end = left + width;
    for (int x = firstFrom(left, LatticeStep - y % LatticeStep); x < end; x += LatticeStep)
        line[x - left] = d.lattice[x + y];
    for (int x = firstFrom(left, y % LatticeStep); x < end; x += LatticeStep)
        line[x - left] = d.lattice[x + y];
}

// A band of rows at a time, each band going to the painter's pixels in one plain copy.
void drawBands(QPainter &painter, const QRect &area)
{
    constexpr int BandRows = 32;
    QImage band(area.width(), std::min(BandRows, area.height()), QImage::Format_RGB32);
    for (int top = area.top(); top <= area.bottom(); top += BandRows) {
        const int rows = std::min(BandRows, area.bottom() + 1 - top);
        for (int i = 0; i < rows; ++i)
            drawRow(reinterpret_cast<QRgb *>(band.scanLine(i)), top + i, area.left(), area.width());
        // The band's first rows alone, over the same pixels.
        const QImage rowsDrawn(band.constBits(), band.width(), rows, band.bytesPerLine(),
                               band.format());
        painter.drawImage(QPoint(area.left(), top), rowsDrawn);
    }
}

// Where the painter paints into a plain image of 32-bit pixels, moved by whole pixels at most, and
// the part lies inside its clip, the part's pixels in that image; null otherwise. Opaque pixels
// are the same bits in each of the image formats taken, and a painter at full opacity that
// draws over them copies an opaque picture's pixels as they are.
QImage *directTarget(QPainter &painter, const QRect &area, QRect *target)
{
    QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    auto *image = static_cast<QImage *>(engine->paintDevice());
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
        && format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    const QTransform &move = painter.deviceTransform();
    if (move.type() > QTransform::TxTranslate || move.dx() != int(move.dx())
        || move.dy() != int(move.dy()))
        return nullptr;
    if (painter.opacity() != 1.0
        || (painter.compositionMode() != QPainter::CompositionMode_SourceOver
            && painter.compositionMode() != QPainter::CompositionMode_Source))
        return nullptr;
    if (painter.hasClipping() && painter.clipRegion().intersected(area) != QRegion(area))
        return nullptr;
    const QRect moved = area.translated(int(move.dx()), int(move.dy()));
    if (!image->rect().contains(moved))
        return nullptr;
    const QRegion systemClip = engine->systemClip();
    if (!systemClip.isEmpty() && systemClip.intersected(moved) != QRegion(moved))
        return nullptr;
    *target = moved;
    return image;
}

// Drawn straight into the pixels the painter paints, where it paints into an image; otherwise a
// band of rows at a time, each band copied in one drawImage: no more memory than a band takes.
void drawPart(QPainter &painter, const QRect &part)
{
    const QRect area = part & QRect(0, 0, Width, Height);
    if (area.isEmpty())
        return;
    QRect target;
    if (QImage *image = directTarget(painter, area, &target)) {
        // The painter's own pixels, which it writes without detaching the image either.
        uchar *bits = const_cast<uchar *>(image->constBits());
        const qsizetype stride = image->bytesPerLine();
        for (int i = 0; i < area.height(); ++i) {
            auto *line
                = reinterpret_cast<QRgb *>(bits + (target.top() + i) * stride) + target.left();
            drawRow(line, area.top() + i, area.left(), area.width());
        }
        return;
    }
    drawBands(painter, area);
}

} // namespace

widgets::Picture drawnBackgroundPicture()
{
    return widgets::Picture(QSize(Width, Height), drawPart);
}
