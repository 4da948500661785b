// The yardsticks for the start-up benchmark: the least a Qt Widgets program does to show a window
// of the main window's size, measured by the same first-paint probe as the program; built also
// with one line of text, and with a menu bar above the text: that is the floor that the
// program's start-up is judged against. Built last with the floor's line once in each face and
// size that the main window's first screen draws, it tells what those fonts alone cost.

#include "widgets/startupprobe.h"
#ifdef KMD_MINIMAL_WITH_FACES
#include "widgets/fonts.h"
#endif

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
#ifdef KMD_MINIMAL_WITH_FACES
    // The faces and pixel sizes of the main window's first screen, named as its layout names them
    // (the title letters at rest are 23 pixels high).
    struct Face
    {
        const char *family;
        int pixels;
        bool bold;
    };
    constexpr Face faces[]
        = {{"MS Sans Serif", 11, false}, {"MS Sans Serif", 19, false}, {"Comic Sans MS", 16, false},
           {"Comic Sans MS", 16, true},  {"Comic Sans MS", 23, false}, {"Verdana", 13, true},
           {"Impact", 32, false},        {"Arial", 13, true},          {"Arial", 16, true}};
    int top = 140;
    for (const Face &face : faces) {
        auto *line = new QLabel(label->text(), client);
        line->setFont(widgets::pixelFont(face.family, face.pixels, face.bold));
        line->move(128, top);
        top += line->sizeHint().height() + 2;
    }
#endif
#else
    Q_UNUSED(client);
#endif
    widgets::installStartupProbe(&window);
    window.show();
    return app.exec();
}
