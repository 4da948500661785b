// The yardstick of the idle benchmark: the least a Qt Widgets window of the main window's size
// does when its contents change once a second. One small face shows the time, repainted by a
// timer that fires just after each full second, as the program's clocks do; so it sends one frame
// a second and no more. It connects to the display as the program does, so what it costs at idle
// is Qt's own price of that frame on the display; what the program costs beyond it is the
// program's.

#include "platform/displayconnection.h"
#include "widgets/startupprobe.h"

#include <QApplication>
#include <QPainter>
#include <QTime>
#include <QTimerEvent>
#include <QWidget>

#include <memory>

namespace {

// Fires just after the next full second, like the program's clock faces.
int startSecondTimer(QObject *owner)
{
    return owner->startTimer(1000 - QTime::currentTime().msec() + 5, Qt::PreciseTimer);
}

class TickingFace : public QWidget
{
public:
    explicit TickingFace(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_timer = startSecondTimer(this);
    }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() != m_timer) {
            QWidget::timerEvent(event);
            return;
        }
        killTimer(m_timer);
        m_timer = startSecondTimer(this);
        update();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Light));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignCenter,
                   QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    }

private:
    int m_timer = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    std::unique_ptr<QApplication> app;
    {
        const platform::DisplayConnectionSettings connection;
        app = std::make_unique<QApplication>(argc, argv);
    }
    QWidget window;
    window.resize(781, 507);
    window.setWindowTitle(QStringLiteral("minimal ticking"));
    auto *face = new TickingFace(&window);
    face->setGeometry(640, 8, 72, 22);
    widgets::installStartupProbe(&window);
    window.show();
    return app->exec();
}
