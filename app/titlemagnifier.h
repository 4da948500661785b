#pragma once
// The ten title letters that swell under the pointer, the pointer readout in the status bar, and
// dragging the main window by any free spot of its surface.

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QMouseEvent;
class QWidget;
class QWindow;

class TitleMagnifier : public QObject
{
    Q_OBJECT
public:
    // The rows of the magnifier's profile: the hovered letter, its neighbours at distance 1 to 5,
    // and the rest state.
    static constexpr int ProfileRows = 7;

    // What the magnifier needs of the window it serves, and nothing more.
    struct Seam
    {
        QWidget *window = nullptr;          // the window whose surface drags it
        QWidget *client = nullptr;          // its client area, which holds the letters
        std::array<QLabel *, 10> letters{}; // Label23 ... Label45, left to right
        std::function<QPoint()> pointer;    // where the pointer is, on the screen
        std::function<int()> titleTop;      // the letters' resting top in the client area
        std::function<void(const QString &)> showPointer; // the status bar's pointer readout
        std::function<void()> repaint;                    // draws the whole window again, at once
    };

    // The letters must exist, in their design look.
    explicit TitleMagnifier(Seam seam);

    // Call once all controls of the window exist: binds the common mouse-move handling to every
    // control that has it and the letter handlers to the letters.
    void bindControls();

    // The letter handlers, h = 0 (Label23) ... 9 (Label45).
    void letterMouseMove(int h);
    // The common mouse-move handler of the window.
    void FormMouseMove();

    // For the window's nativeEvent() (the system's hit test, where it asks one); false when not
    // handled.
    bool handleNativeEvent(const QByteArray &eventType, void *message, qintptr *result);

    // Starts the window manager's move of the window once the pointer moves with the left button
    // held after a press on a free spot; true when the move was started. Replaceable, since a test
    // display has no window manager to do it.
    static std::function<bool(QWindow *)> startSystemMove;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Kind { Bound, Unbound, Letter };

    int pixelSize(int row);
    int letterIndex(const QObject *w) const;
    Kind kindOf(const QWidget *w) const;
    bool isDragSpot(const QWidget *w) const;
    QPoint pointer() const;
    // Whether `position` in `w` (the window or one of its controls) lies in the letter zone.
    bool inZone(const QWidget *w, QPointF position) const;
    void spaceEvenly();
    void apply(int i, int row);
    static void fitToCell(QLabel *label, int row);
    static bool passedOnFromChild(QWidget *w, const QMouseEvent *e);

    Seam m_seam;
    bool m_refreshOnce = true;
    // What each letter shows now (profile row, top), so a move that changes nothing costs
    // nothing; -1 until the letter first leaves its design look.
    std::array<int, 10> m_shownRow{};
    std::array<int, 10> m_shownTop{};
    // The pixel size of each profile row, worked out for the letters' font when the row is
    // first shown (0 until then): measuring every row would lengthen the window's start.
    QFont m_letterFont;
    std::array<int, ProfileRows> m_pixelSizes{};
    // Where on the screen the left button went down on a free spot, until the pointer has moved
    // far enough for a drag or the button is up.
    std::optional<QPoint> m_dragFrom;
};
