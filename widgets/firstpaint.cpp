#include "widgets/firstpaint.h"

#include "platform/display.h"

#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace widgets {

namespace {

class FirstPaintWatch : public QObject
{
public:
    explicit FirstPaintWatch(QWidget *window)
        : QObject(window)
    {
        setObjectName(QStringLiteral("FirstPaintWatch"));
        window->installEventFilter(this);
    }

    void add(std::function<void()> work) { m_work.append(std::move(work)); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            watched->removeEventFilter(this);
            // The filter sees the paint before it happens; the work follows once the paint and
            // its flush to the screen are done.
            QTimer::singleShot(0, this, &FirstPaintWatch::run);
        }
        return false;
    }

private:
    void run()
    {
        // Once the display server has taken the frame: on X11 it reads the window's pixels from
        // the connection, and the work below would take the processor it needs for that.
        platform::waitForDisplayServer();
        // Work may give more work for the same window; it waits for nothing more.
        while (!m_work.isEmpty()) {
            const std::function<void()> work = m_work.takeFirst();
            const QPointer<FirstPaintWatch> alive(this);
            work();
            if (!alive)
                return;
        }
        // Work given from now on waits for a watch of its own.
        setObjectName(QString());
        deleteLater();
    }

    QList<std::function<void()>> m_work;
    bool m_painted = false;
};

} // namespace

void afterFirstPaint(QWidget *window, std::function<void()> work)
{
    if (!window || !work)
        return;
    auto *watch = window->findChild<FirstPaintWatch *>(QStringLiteral("FirstPaintWatch"),
                                                       Qt::FindDirectChildrenOnly);
    if (!watch)
        watch = new FirstPaintWatch(window);
    watch->add(std::move(work));
}

} // namespace widgets
