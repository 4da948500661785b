#include "app/backgroundpicture.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <future>
#include <system_error>

namespace {

QImage drawImage()
{
    // Drawn rather than read from a file: decoding a stored picture of this size and converting
    // it for the screen took several times as long, at every start of the program.
    constexpr int width = 800;
    constexpr int height = 600;
    constexpr int levels = 128;     // gradient steps; each has a plain and a lattice shade
    constexpr int latticeStep = 40; // pixels between lattice lines, in both diagonal directions
    constexpr int shade = 9;        // how much darker the lattice is
    constexpr int top[3] = {250, 246, 233};
    constexpr int bottom[3] = {226, 236, 247};

    // Along each diagonal x + y = d the colour is the same, so one line of colours serves every
    // row, shifted by one pixel per row.
    constexpr int diagonals = width + height - 1;
    QRgb plain[diagonals];
    QRgb lattice[diagonals];
    for (int d = 0; d < diagonals; ++d) {
        const int level = d * (levels - 1) / (diagonals - 1);
        const double t = double(level) / (levels - 1);
        int c[3];
        for (int k = 0; k < 3; ++k)
            c[k] = int(std::nearbyint(top[k] + (bottom[k] - top[k]) * t));
        plain[d] = qRgb(c[0], c[1], c[2]);
        lattice[d]
            = qRgb(std::max(0, c[0] - shade), std::max(0, c[1] - shade), std::max(0, c[2] - shade));
    }

    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::copy_n(plain + y, width, line);
        // The lines where x + y and where x - y are multiples of the step.
        for (int x = (latticeStep - y % latticeStep) % latticeStep; x < width; x += latticeStep)
            line[x] = lattice[x + y];
        for (int x = y % latticeStep; x < width; x += latticeStep)
            line[x] = lattice[x + y];
    }
    return image;
}

// Only the main thread touches it; the drawing thread owns the image until get().
std::future<QImage> &startedDrawing()
{
    static std::future<QImage> drawing;
    return drawing;
}

} // namespace

void startDrawingBackgroundPicture()
{
    try {
        startedDrawing() = std::async(std::launch::async, drawImage);
    } catch (const std::system_error &) {
        // No thread to be had: the picture is drawn when it is asked for.
    }
}

QPixmap drawBackgroundPicture()
{
    std::future<QImage> &drawing = startedDrawing();
    // A QImage is drawn anywhere; the pixmap is made here, on the main thread, without a copy.
    return QPixmap::fromImage(drawing.valid() ? drawing.get() : drawImage());
}
