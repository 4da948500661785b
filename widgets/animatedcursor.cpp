#include "widgets/animatedcursor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPixmap>
#include <QTimerEvent>
#include <QWidget>

namespace widgets {

namespace {

bool isOnScreen(const QWidget *w)
{
    // A minimised window counts as away: the idle program must not wake for a cursor nobody sees.
    return w && w->isVisible() && !w->isMinimized();
}

} // namespace

AnimatedCursor &AnimatedCursor::arrow()
{
    // Owned by the application object so that its timer dies with the event loop it runs on, and
    // made again for a later application object (tests create several).
    static QPointer<AnimatedCursor> instance;
    if (!instance) {
        instance = new AnimatedCursor;
        instance->setParent(QCoreApplication::instance());
    }
    return *instance;
}

AnimatedCursor::AnimatedCursor()
{
    // Each frame is read when it is first shown: reading all 23 pictures up front would cost the
    // program's start a tenth of its time for frames nobody has seen yet.
    if (QFile::exists(framePath(0)))
        m_frames.resize(FrameCount);
    // Without the pictures (a build that did not link them) the plain arrow keeps the program
    // usable; there is nothing to animate then.
    else
        m_frames.append(QCursor(Qt::ArrowCursor));
}

QString AnimatedCursor::framePath(int i)
{
    return QStringLiteral(":/cursor/arrow-%1.png").arg(i, 2, 10, QLatin1Char('0'));
}

void AnimatedCursor::attach(QWidget *window)
{
    if (!window)
        return;
    if (!m_windows.contains(window)) {
        m_windows.append(window);
        window->installEventFilter(this);
    }
    window->setCursor(currentFrame());
    updateTimer();
}

void AnimatedCursor::detach(QWidget *window)
{
    if (!window)
        return;
    if (m_windows.removeAll(window) > 0)
        window->removeEventFilter(this);
    updateTimer();
}

QCursor AnimatedCursor::currentFrame() const
{
    std::optional<QCursor> &frame = m_frames[m_frame % m_frames.size()];
    if (!frame) {
        const QPixmap picture(framePath(m_frame % m_frames.size()));
        // The arrow's tip is the picture's top-left pixel.
        frame = picture.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(picture, 0, 0);
    }
    return *frame;
}

bool AnimatedCursor::isRunning() const
{
    return m_timer != 0;
}

bool AnimatedCursor::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (auto *w = qobject_cast<QWidget *>(watched))
            w->setCursor(currentFrame());
        updateTimer();
        break;
    case QEvent::Hide:
    case QEvent::WindowStateChange:
        updateTimer();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void AnimatedCursor::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer) {
        QObject::timerEvent(event);
        return;
    }
    m_frame = (m_frame + 1) % m_frames.size();
    const QCursor frame = currentFrame();
    for (const QPointer<QWidget> &w : std::as_const(m_windows)) {
        if (w)
            w->setCursor(frame);
    }
    updateTimer();
}

void AnimatedCursor::updateTimer()
{
    m_windows.removeAll(QPointer<QWidget>());
    bool wanted = false;
    if (m_frames.size() > 1) {
        for (const QPointer<QWidget> &w : std::as_const(m_windows))
            wanted = wanted || isOnScreen(w);
    }
    if (wanted && !m_timer)
        m_timer = startTimer(FrameMs);
    else if (!wanted && m_timer) {
        killTimer(m_timer);
        m_timer = 0;
    }
}

} // namespace widgets
