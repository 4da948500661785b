// The program: the main window first, whose start-up runs inside its creation, then the
// windows that take its icon and picture.

#include "about/tform3.h"
#include "app/programsetup.h"
#include "app/tform1.h"
#include "editor/tform2.h"
#include "export/tform5.h"
#include "platform/firstpaint.h"

int main(int argc, char *argv[])
{
    const auto app = makeApplication(argc, argv);

    TForm1 form1;
    TForm2 form2(form1.windowIcon(), form1.backgroundPicture());
    TForm3 form3(form1.windowIcon());
    TForm5 form5(form1.windowIcon());
    form1.setWindows(&form2, &form3, &form5);
    QObject::connect(&form1, &TForm1::closed, app.get(), &QCoreApplication::quit,
                     Qt::QueuedConnection);

    platform::installFirstPaintProbe(&form1);
    form1.show();
    return QApplication::exec();
}
