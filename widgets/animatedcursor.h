#pragma once
// The program's animated arrow cursor: 23 frames, a sixth of a second each, drawn from the
// pictures in :/cursor/. Windows attached to it show the current frame as their own cursor; the
// frame timer runs only while an attached window is visible, so a hidden program never wakes
// for it. Child controls keep cursors of their own (the text cursor in edit boxes, the hand on
// links).

#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QVector>
#include <optional>

class QWidget;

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

    void attach(QWidget *window);
    void detach(QWidget *window);
    int frameIndex() const { return m_frame; }
    QCursor currentFrame() const;
    bool isRunning() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *) override;

private:
    AnimatedCursor();
    void updateTimer();
    static QString framePath(int i);
    mutable QVector<std::optional<QCursor>> m_frames; // read at first showing
    QVector<QPointer<QWidget>> m_windows;
    int m_frame = 0;
    int m_timer = 0;
};

} // namespace widgets
