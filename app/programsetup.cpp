#include "app/programsetup.h"

#include "app/backgroundpicture.h"
#include "platform/fontwarmup.h"
#include "widgets/qttexts.h"

std::unique_ptr<QApplication> makeApplication(int &argc, char **argv)
{
    // The font configuration is read and the background picture drawn on the side while the
    // application object connects to the display; both are done before the main window needs them.
    platform::FontConfigurationWarmUp fonts;
    startDrawingBackgroundPicture();
    auto app = std::make_unique<QApplication>(argc, argv);
    widgets::installRussianQtTexts();
    fonts.wait();

    // Every picture the program reads is PNG, which Qt reads by itself. With the plugin folders out
    // of the search path once the platform and its style are up (the style is a plugin on
    // Windows), the first picture no longer loads every image plugin (and the SVG library behind
    // one of them) only to find that out: a tenth of the program's start.
    QApplication::style();
    QCoreApplication::setLibraryPaths({});
    // The other windows are hidden dialogs; the program ends exactly when the main window closes,
    // also when it is closed from the tray while hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    return app;
}
