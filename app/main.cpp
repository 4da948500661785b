// The program: the main window first, whose start-up runs inside its creation, then the
// windows that take its icon and picture.

#include "about/tform3.h"
#include "app/tform1.h"
#include "editor/tform2.h"
#include "export/tform5.h"
#include "platform/firstpaint.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Every picture of the program is PNG, which Qt reads by itself. With the plugin folders out
    // of the search path once the platform and its style are up (the style is a plugin on
    // Windows), the first picture no longer loads every image plugin (and the SVG library behind
    // one of them) only to find that out: a tenth of the program's start.
    QApplication::style();
    QCoreApplication::setLibraryPaths({});
    // The other windows are hidden dialogs; the program ends exactly when the main window closes,
    // also when it is closed from the tray while hidden.
    QApplication::setQuitOnLastWindowClosed(false);

    TForm1 form1;
    TForm2 form2(form1.windowIcon(), form1.backgroundPicture());
    TForm3 form3(form1.windowIcon());
    TForm5 form5(form1.windowIcon());
    form1.setWindows(&form2, &form3, &form5);
    QObject::connect(&form1, &TForm1::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    platform::installFirstPaintProbe(&form1);
    form1.show();
    return app.exec();
}
