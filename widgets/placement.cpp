#include "widgets/placement.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <utility>

namespace widgets {

namespace {

QMargins ownFrame(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle && handle->isVisible() ? handle->frameMargins() : QMargins();
}

// Keeps the last frame the window manager gave a window, and redoes a placement asked for before
// the window had its own frame once the frame is there: the manager frames a window before it
// lets it appear, so the frame is known when the window is first exposed.
class FrameWatch : public QObject
{
    Q_OBJECT
public:
    explicit FrameWatch(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

    static FrameWatch *of(QWidget *window)
    {
        auto *watch = window->findChild<FrameWatch *>(QString(), Qt::FindDirectChildrenOnly);
        if (!watch)
            watch = new FrameWatch(window);
        watch->follow(window->windowHandle());
        return watch;
    }
    static const FrameWatch *find(const QWidget *window)
    {
        return window->findChild<FrameWatch *>(QString(), Qt::FindDirectChildrenOnly);
    }

    QMargins lastFrame() const { return m_lastFrame; }
    void centreLater() { m_centre = true; }
    void sizeLater(QSize outer) { m_outer = outer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Expose:
            // Not before: a window changed while the manager frames it may end up elsewhere.
            if (const QMargins frame = ownFrame(m_window);
                !frame.isNull() && m_handle && m_handle->isExposed()) {
                m_lastFrame = frame;
                placeNow();
            }
            break;
        case QEvent::Hide:
            // A placement left over from one showing must not move the window at the next.
            if (watched == m_window) {
                m_centre = false;
                m_outer.reset();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The platform window that the manager frames (a widget's may be made anew).
    void follow(QWindow *handle)
    {
        if (handle == m_handle)
            return;
        if (m_handle)
            m_handle->removeEventFilter(this);
        m_handle = handle;
        if (m_handle)
            m_handle->installEventFilter(this);
    }

    void placeNow()
    {
        const std::optional<QSize> outer = std::exchange(m_outer, std::nullopt);
        const bool centre = std::exchange(m_centre, false);
        if (outer)
            setOuterSize(m_window, *outer);
        if (centre)
            centreOnScreen(m_window);
    }

    QWidget *m_window;
    QPointer<QWindow> m_handle;
    QMargins m_lastFrame;
    bool m_centre = false;
    std::optional<QSize> m_outer;
};

bool frameIsOwn(const QWidget *window)
{
    return !ownFrame(window).isNull();
}

} // namespace

QMargins frameMargins(const QWidget *window)
{
    if (const QMargins own = ownFrame(window); !own.isNull())
        return own;
    if (const FrameWatch *watch = FrameWatch::find(window); watch && !watch->lastFrame().isNull())
        return watch->lastFrame();
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible()) {
            if (const QMargins frame = ownFrame(other); !frame.isNull())
                return frame;
        }
    }
    return {};
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QMargins frame = frameMargins(window);
    QRect outer(QPoint(), window->size().grownBy(frame));
    outer.moveCenter(screen->availableGeometry().center());
    // Placed by its client area, whose place within the frame is known here: a position given
    // for the frame is read against a frame that the window system may not have told Qt yet.
    window->setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), window->size()));
    if (!frameIsOwn(window))
        FrameWatch::of(window)->centreLater();
}

void setOuterSize(QWidget *window, QSize outer)
{
    window->resize(outer.shrunkBy(frameMargins(window)));
    if (!frameIsOwn(window))
        FrameWatch::of(window)->sizeLater(outer);
}

} // namespace widgets

#include "placement.moc"
