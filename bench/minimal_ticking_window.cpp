// The yardstick of the idle benchmark: the least a Qt Widgets window of the main window's size
// does when its contents change once a second. The program's digital clock face alone shows the
// time, repainted just after each full second, so it sends one frame a second and no more. It
// connects to the display as the program does: what it costs at idle is Qt's own price of that
// frame on the display; what the program costs beyond it is the program's.

#include "platform/displayconnection.h"
#include "widgets/analogclock.h"
#include "widgets/startupprobe.h"

#include <QApplication>

#include <memory>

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
    // The program's own digital face: its timer and its one repaint a second, nothing else.
    auto *face = new widgets::DigitalClock(&window);
    face->setGeometry(640, 8, 72, 22);
    widgets::installStartupProbe(&window);
    window.show();
    return app->exec();
}
