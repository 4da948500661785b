// The yardsticks for the start-up benchmark: the least a Qt Widgets program does to show a window
// of the main window's size, measured by the same first-paint probe as the program; built also
// with one line of text, and with a menu bar above the text: the last is the floor that the
// program's start-up is judged against.

#include "platform/firstpaint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
#ifdef KMD_MINIMAL_WITH_MENU
    QMainWindow window;
    auto *client = new QWidget;
    client->setFixedSize(781, 507);
    window.setCentralWidget(client);
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("Файл"));
    file->addAction(QStringLiteral("Выход"));
    window.menuBar()->addMenu(QStringLiteral("Настройка"));
    window.menuBar()->addMenu(QStringLiteral("Помощь"));
#else
    QWidget window;
    window.resize(781, 507);
    QWidget *client = &window;
#endif
    window.setWindowTitle(QStringLiteral("minimal"));
#if defined(KMD_MINIMAL_WITH_TEXT) || defined(KMD_MINIMAL_WITH_MENU)
    auto *label = new QLabel(QStringLiteral("Вы лицезреете расписание на"), client);
    label->move(128, 112);
#else
    Q_UNUSED(client);
#endif
    platform::installFirstPaintProbe(&window);
    window.show();
    return app.exec();
}
