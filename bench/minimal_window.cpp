// The yardstick for the start-up benchmark: the least a Qt Widgets program does to show a window
// of the main window's size, measured by the same first-paint probe as the program.

#include "platform/firstpaint.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.resize(781, 507);
#ifdef KMD_MINIMAL_WITH_TEXT
    auto *label = new QLabel(QStringLiteral("Вы лицезреете расписание на"), &window);
    label->move(128, 112);
#endif
    platform::installFirstPaintProbe(&window);
    window.show();
    return app.exec();
}
