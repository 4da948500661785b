#pragma once
// A window of the program's own over the whole screen: transparent, never taking the pointer or
// the keyboard, on which the program paints where the system does not let it paint on the screen
// itself (Wayland; an X server whose picture a compositor makes, XWayland among them).
//
// Drawn on the screen, a square vanishes when the window under it repaints. Here nothing under
// the overlay can paint over it, so the overlay lets squares go itself: it keeps those of the last
// few batches. On Wayland no window can ask to stay above the others: a window the user raises
// comes over the overlay, and the squares show around it, as over a window that repaints.

#include <QColor>
#include <QRect>
#include <QVector>
#include <QWidget>

#include <deque>

class QScreen;

namespace widgets {

class ScreenOverlay : public QWidget
{
    Q_OBJECT
public:
    // How many batches of squares stay on show; an older batch goes when a new one comes.
    static constexpr int KeptBatches = 10;

    explicit ScreenOverlay(QScreen *screen);

    // Shows the overlay over its screen, if it is not on show yet, and paints `rects` on it:
    // rectangles in the screen's own pixels, from its top-left corner.
    void paintRects(const QVector<QRect> &rects, const QColor &colour);
    // Takes every square away and hides the overlay.
    void clear();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Batch
    {
        QVector<QRect> rects; // in the overlay's own coordinates
        QColor colour;
    };
    QRect toLocal(const QRect &screenPixels) const;
    std::deque<Batch> m_batches;
};

} // namespace widgets
