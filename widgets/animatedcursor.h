#pragma once
// The program's animated arrow cursor: 23 frames, a sixth of a second each, drawn from the
// pictures in :/cursor/. Windows attached to it show it as their pointer. Where the system plays
// an animated pointer by itself (X11) the frames are handed to it once and the program never
// wakes for them; elsewhere (Wayland, offscreen) the program steps through the frames itself,
// only while the pointer is over an attached window on the screen. The frames are made after the
// first paint of an attached window, so that the start does not wait for them. Child controls keep
// cursors of their own (the text cursor in edit boxes, the hand on links).

#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QVector>

#include <memory>
#include <optional>

class QWidget;
class QWindow;

namespace platform {
class CursorAnimation;
}

namespace widgets {

class AnimatedCursor : public QObject
{
    Q_OBJECT
public:
    static constexpr int FrameCount = 23;
    static constexpr int FrameMs = 1000 / 6;

    // The one animated arrow of the program (number 1 of the main window's cursor list; numbers
    // 2 and 3 are the same arrow).
    static AnimatedCursor &arrow();
    ~AnimatedCursor() override;

    void attach(QWidget *window);
    void detach(QWidget *window);

    // True once the frames are made (after the first paint of an attached window).
    bool isReady() const { return m_ready; }
    // True when the system plays the animation; the program then never steps the frames.
    bool isPlayedBySystem() const;
    // True while the program steps through the frames itself: where the system does not play
    // them, while the pointer is over an attached window that is on the screen.
    bool isRunning() const;
    int frameIndex() const { return m_frame; }
    QCursor currentFrame() const;

    // How long each of the 23 frames shows, in milliseconds: a sixth of a second, rounded so that
    // every six frames take exactly one second.
    static QList<int> frameDelays();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *) override;

private:
    struct Attached
    {
        QPointer<QWidget> widget;
        QPointer<QWindow> window; // the widget's window whose cursor changes are watched
        bool pointerOver = false; // between the widget's enter and leave events
    };

    AnimatedCursor();
    void prepare();
    void showOn(QWidget *window);
    void watchWindowOf(Attached &entry);
    Attached *entryFor(const QObject *widgetOrWindow);
    void setPointerOver(QWidget *window, bool over);
    void updateTimer();
    static QString framePath(int i);

    int m_frameCount = 1; // 1 without the pictures: the plain arrow, nothing to animate
    mutable QVector<std::optional<QCursor>> m_frames; // the program's own frames, read at need
    std::unique_ptr<platform::CursorAnimation> m_system;
    QVector<Attached> m_windows;
    bool m_ready = false;
    int m_frame = 0;
    int m_timer = 0;
};

} // namespace widgets
