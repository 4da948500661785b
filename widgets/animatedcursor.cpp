#include "widgets/animatedcursor.h"

#include "platform/cursoranimation.h"
#include "widgets/firstpaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>
#include <QWindow>

namespace widgets {

namespace {

// The arrow's tip is the pictures' top-left pixel.
const QPoint HotSpot(0, 0);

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
    // Without the pictures (a build that did not link them) the plain arrow keeps the program
    // usable; there is nothing to animate then.
    if (QFile::exists(framePath(0)))
        m_frameCount = FrameCount;
    m_frames.resize(m_frameCount);
}

AnimatedCursor::~AnimatedCursor() = default;

QString AnimatedCursor::framePath(int i)
{
    return QStringLiteral(":/cursor/arrow-%1.png").arg(i, 2, 10, QLatin1Char('0'));
}

QList<int> AnimatedCursor::frameDelays()
{
    QList<int> delays;
    for (int i = 0; i < FrameCount; ++i)
        delays.append((i + 1) * 1000 / 6 - i * 1000 / 6);
    return delays;
}

void AnimatedCursor::attach(QWidget *window)
{
    if (!window || entryFor(window))
        return;
    m_windows.append({window, nullptr});
    window->installEventFilter(this);
    if (m_ready) {
        showOn(window);
        return;
    }
    // The frames are made after the first paint of an attached window, once the paint is on the
    // screen.
    afterFirstPaint(window, [self = QPointer<AnimatedCursor>(this), w = QPointer<QWidget>(window)] {
        if (self && w && self->entryFor(w))
            self->prepare();
    });
}

void AnimatedCursor::detach(QWidget *window)
{
    Attached *entry = entryFor(window);
    if (!entry)
        return;
    window->removeEventFilter(this);
    const QPointer<QWindow> watched = entry->window;
    m_windows.erase(m_windows.begin() + (entry - m_windows.data()));
    if (watched) {
        watched->removeEventFilter(this);
        if (isPlayedBySystem() && watched->handle()) {
            m_system->release(watched);
            // Qt gives the window its own pointer again only when that pointer changes.
            const QCursor own = watched->cursor();
            watched->setCursor(Qt::BlankCursor);
            watched->setCursor(own);
        }
    }
    updateTimer();
}

AnimatedCursor::Attached *AnimatedCursor::entryFor(const QObject *widgetOrWindow)
{
    for (Attached &entry : m_windows) {
        if (entry.widget == widgetOrWindow || (entry.window && entry.window == widgetOrWindow))
            return &entry;
    }
    return nullptr;
}

bool AnimatedCursor::isPlayedBySystem() const
{
    return m_system && m_system->isValid();
}

bool AnimatedCursor::isRunning() const
{
    return m_timer != 0;
}

QCursor AnimatedCursor::currentFrame() const
{
    const int i = m_frame % m_frameCount;
    std::optional<QCursor> &frame = m_frames[i];
    if (!frame) {
        const QPixmap picture(framePath(i));
        frame = picture.isNull() ? QCursor(Qt::ArrowCursor)
                                 : QCursor(picture, HotSpot.x(), HotSpot.y());
    }
    return *frame;
}

// Made after the first paint: reading the 23 pictures and handing them over would otherwise
// hold up the program's start.
void AnimatedCursor::prepare()
{
    if (m_ready)
        return;
    m_ready = true;
    if (m_frameCount > 1) {
        QList<QImage> frames;
        for (int i = 0; i < m_frameCount; ++i)
            frames.append(QImage(framePath(i)));
        m_system = std::make_unique<platform::CursorAnimation>(frames, HotSpot, frameDelays());
        if (!m_system->isValid())
            m_system.reset();
    }
    for (const Attached &entry : std::as_const(m_windows))
        showOn(entry.widget);
    updateTimer();
}

void AnimatedCursor::watchWindowOf(Attached &entry)
{
    QWindow *window = entry.widget ? entry.widget->windowHandle() : nullptr;
    if (window == entry.window)
        return;
    if (entry.window)
        entry.window->removeEventFilter(this);
    entry.window = window;
    if (window)
        window->installEventFilter(this);
}

void AnimatedCursor::showOn(QWidget *window)
{
    if (!m_ready || !window || !window->isVisible())
        return;
    if (!isPlayedBySystem()) {
        window->setCursor(currentFrame());
        return;
    }
    Attached *entry = entryFor(window);
    if (!entry)
        return;
    watchWindowOf(*entry);
    QWindow *handle = entry->window;
    // The animation stands for the window's plain arrow only: a control's own pointer (the text
    // cursor of an edit box) and a pointer the program puts over everything stay as Qt shows them.
    if (!handle || QGuiApplication::overrideCursor() || handle->cursor().shape() != Qt::ArrowCursor)
        return;
    m_system->showOn(handle);
}

bool AnimatedCursor::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::Show:
        // Qt sets the pointer of a window while it makes it; the animation follows once the show
        // is done.
        if (widget)
            QTimer::singleShot(0, widget, [this, widget] { showOn(widget); });
        updateTimer();
        break;
    case QEvent::Enter:
        if (widget)
            setPointerOver(widget, true);
        // Back from a pointer that the program put over everything (a colour pick, a hidden
        // pointer), Qt shows the window's plain arrow again.
        if (widget && isPlayedBySystem())
            showOn(widget);
        break;
    case QEvent::Leave:
        if (widget)
            setPointerOver(widget, false);
        break;
    case QEvent::CursorChange:
        // Qt put its own pointer on the window: back from a control's own cursor, the plain
        // arrow.
        if (qobject_cast<QWindow *>(watched) && isPlayedBySystem()) {
            if (Attached *entry = entryFor(watched))
                showOn(entry->widget);
        }
        break;
    case QEvent::Hide:
        // A window that goes away under the pointer gets no leave; the next show brings an enter
        // if the pointer is there.
        if (widget)
            setPointerOver(widget, false);
        updateTimer();
        break;
    case QEvent::WindowStateChange:
        updateTimer();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void AnimatedCursor::setPointerOver(QWidget *window, bool over)
{
    Attached *entry = entryFor(window);
    if (!entry || entry->widget != window || entry->pointerOver == over)
        return;
    entry->pointerOver = over;
    updateTimer();
}

void AnimatedCursor::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer) {
        QObject::timerEvent(event);
        return;
    }
    m_frame = (m_frame + 1) % m_frameCount;
    const QCursor frame = currentFrame();
    for (const Attached &entry : std::as_const(m_windows)) {
        if (entry.widget)
            entry.widget->setCursor(frame);
    }
    updateTimer();
}

void AnimatedCursor::updateTimer()
{
    m_windows.removeIf([](const Attached &entry) { return !entry.widget; });
    bool wanted = false;
    // The program steps the frames only where the system does not play them, and only while
    // they can be seen: over none of the windows the pointer is not this arrow, and the idle
    // program must not wake six times a second for frames nobody sees.
    if (m_ready && m_frameCount > 1 && !isPlayedBySystem()) {
        for (const Attached &entry : std::as_const(m_windows))
            wanted = wanted || (entry.pointerOver && isOnScreen(entry.widget));
    }
    if (wanted && !m_timer)
        m_timer = startTimer(FrameMs);
    else if (!wanted && m_timer) {
        killTimer(m_timer);
        m_timer = 0;
    }
}

} // namespace widgets
