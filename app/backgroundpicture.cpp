#include "app/backgroundpicture.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Width = 800;
constexpr int Height = 600;
constexpr int Levels = 128;     // gradient steps; each has a plain and a lattice shade
constexpr int LatticeStep = 40; // pixels between lattice lines, in both diagonal directions
constexpr int Shade = 9;        // how much darker the lattice is
constexpr int Top[3] = {250, 246, 233};
constexpr int Bottom[3] = {226, 236, 247};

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
            const double t = double(level) / (Levels - 1);
            int c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = int(std::nearbyint(Top[k] + (Bottom[k] - Top[k]) * t));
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

// A band of rows at a time: the picture is drawn where it shows with no more memory than a band
// takes, and each band goes to the screen's pixels in one plain copy.
void drawPart(QPainter &painter, const QRect &part)
{
    const QRect area = part & QRect(0, 0, Width, Height);
    if (area.isEmpty())
        return;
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

} // namespace

widgets::Picture drawnBackgroundPicture()
{
    return widgets::Picture(QSize(Width, Height), drawPart);
}
