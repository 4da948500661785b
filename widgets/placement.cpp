#include "widgets/placement.h"

#include "platform/windowframe.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <optional>
#include <utility>

namespace widgets {

namespace {

using Clock = std::chrono::steady_clock;

// How long a window about to show waits for the window system to announce its frame. The answer
// takes a millisecond or two, and the wait ends as it comes.
constexpr std::chrono::milliseconds AnnouncementWait(100);

QMargins ownFrame(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle && handle->isVisible() ? handle->frameMargins() : QMargins();
}

bool frameIsOwn(const QWidget *window)
{
    return !ownFrame(window).isNull();
}

// Besides the window's flags, whose change makes the window anew, what a window manager frames a
// window by: whether the user may resize it, across and down.
std::pair<bool, bool> fixedAxes(const QWidget *window)
{
    return {window->minimumWidth() == window->maximumWidth(),
            window->minimumHeight() == window->maximumHeight()};
}

// One window's frame: asks the window system for the frame of the showing to come as soon as the
// window is made, keeps the last frame the window had, and places the window again where it was
// placed by a frame other than its own: just before it shows, where it was placed before it was
// made, and once its frame is known, where that frame turns out to differ.
class FrameWatch : public QObject
{
    Q_OBJECT
public:
    explicit FrameWatch(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
        follow(window->windowHandle());
    }

    static FrameWatch *of(QWidget *window)
    {
        FrameWatch *watch = find(window);
        return watch ? watch : new FrameWatch(window);
    }
    static FrameWatch *find(const QWidget *window)
    {
        return window->findChild<FrameWatch *>(QString(), Qt::FindDirectChildrenOnly);
    }

    QMargins lastFrame() const { return m_lastFrame; }

    // The frame announced for the showing to come; asked for now where it was not asked for when
    // the window was made, or the window has become resizable or fixed since.
    std::optional<QMargins> announcedFrame()
    {
        follow(m_window->windowHandle());
        if (!m_handle || !m_handle->handle())
            return std::nullopt;
        if (m_askedFor != m_handle->winId() || m_askedFixed != fixedAxes(m_window))
            ask();
        if (std::exchange(m_answerDue, false))
            m_announced = platform::answeredFrame(m_handle, m_askedAt + AnnouncementWait);
        return m_announced;
    }

    // Has the answer to the question asked when the window was made fetched ahead of the
    // showing.
    void fetchAnswer()
    {
        follow(m_window->windowHandle());
        if (m_answerDue && m_handle && m_handle->handle() && m_askedFor == m_handle->winId()
            && m_askedFixed == fixedAxes(m_window))
            platform::fetchAnswer(m_handle);
    }

    void centreLater(QMargins frame)
    {
        m_centre = true;
        m_placedBy = frame;
    }
    void sizeLater(QSize outer, QMargins frame)
    {
        m_outer = outer;
        m_placedBy = frame;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::WinIdChange:
            // Made (not unmade) in the window system, its flags and size limits set.
            if (watched == m_window && m_window->internalWinId()) {
                follow(m_window->windowHandle());
                ask();
            }
            break;
        case QEvent::Show:
            // Made now, so its frame can be asked for; the window appears right after this.
            if (watched == m_window)
                placeAgain();
            break;
        case QEvent::Expose:
            // Not before: a window changed while the manager frames it may end up elsewhere.
            if (const QMargins frame = ownFrame(m_window);
                !frame.isNull() && m_handle && m_handle->isExposed()) {
                m_lastFrame = frame;
                if (frame != m_placedBy)
                    placeAgain();
                forgetPlacement();
            }
            break;
        case QEvent::Hide:
            // A placement left over from one showing must not move the window at the next, and
            // the next showing asks for its frame anew.
            if (watched == m_window) {
                forgetPlacement();
                m_askedFor = 0;
                m_answerDue = false;
                m_announced.reset();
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

    void ask()
    {
        if (!m_handle || !m_handle->handle())
            return;
        m_askedFor = m_handle->winId();
        m_askedFixed = fixedAxes(m_window);
        m_askedAt = Clock::now();
        m_announced.reset();
        m_answerDue = platform::askForFrame(m_handle);
    }

    void placeAgain()
    {
        const std::optional<QSize> outer = std::exchange(m_outer, std::nullopt);
        const bool centre = std::exchange(m_centre, false);
        if (outer)
            setOuterSize(m_window, *outer);
        if (centre)
            centreOnScreen(m_window);
    }

    void forgetPlacement()
    {
        m_centre = false;
        m_outer.reset();
    }

    QWidget *m_window;
    QPointer<QWindow> m_handle;
    QMargins m_lastFrame;

    WId m_askedFor = 0;
    std::pair<bool, bool> m_askedFixed;
    Clock::time_point m_askedAt;
    bool m_answerDue = false;
    std::optional<QMargins> m_announced;

    bool m_centre = false;
    std::optional<QSize> m_outer;
    QMargins m_placedBy;
};

} // namespace

void askFrameEarly(QWidget *window)
{
    FrameWatch::of(window);
    // Made now, the window is asked about at once, and the answer comes while the program goes
    // on making it ready.
    if (platform::prepareFrameQuestions())
        window->winId();
}

void fetchFrameAnswer(QWidget *window)
{
    FrameWatch::of(window)->fetchAnswer();
}

QMargins frameMargins(QWidget *window)
{
    if (const QMargins own = ownFrame(window); !own.isNull())
        return own;
    FrameWatch *watch = FrameWatch::of(window);
    if (!watch->lastFrame().isNull())
        return watch->lastFrame();
    if (const std::optional<QMargins> announced = watch->announcedFrame())
        return *announced;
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
        FrameWatch::of(window)->centreLater(frame);
}

void setOuterSize(QWidget *window, QSize outer)
{
    const QMargins frame = frameMargins(window);
    window->resize(outer.shrunkBy(frame));
    if (!frameIsOwn(window))
        FrameWatch::of(window)->sizeLater(outer, frame);
}

} // namespace widgets

#include "placement.moc"
