#include "app/programsetup.h"

#include "platform/displayconnection.h"
#include "platform/fontwarmup.h"
#include "platform/heap.h"
#include "widgets/qttexts.h"

#include <QtPlugin>

// Every picture, the program's and Qt's own, is read without loading the system's image plugins.
// The plugin folders themselves stay on Qt's search path: a platform loads parts of itself when
// the first window is made (Wayland its shell integration), and the desktop's theme may too.
Q_IMPORT_PLUGIN(PngReaderPlugin)

std::unique_ptr<QApplication> makeApplication(int &argc, char **argv)
{
    // Before the first thread: the threads below and Qt's take from the main heap.
    platform::shareOneHeap();
    // The font configuration is read on the side while the application object connects to the
    // display; it is done before the main window needs it.
    platform::FontConfigurationWarmUp fonts;
    std::unique_ptr<QApplication> app;
    {
        const platform::DisplayConnectionSettings connection;
        app = std::make_unique<QApplication>(argc, argv);
    }
    widgets::installRussianQtTexts();
    fonts.wait();
    // The name of its installed desktop file: a Wayland compositor takes the window's icon and
    // name from there.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.kortelmund.Kortelmund"));

    // The other windows are hidden dialogs; the program ends exactly when the main window closes,
    // also when it is closed from the tray while hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    return app;
}
