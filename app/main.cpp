// The program: the main window first, whose start-up runs inside its creation, then the
// windows that take its icon and picture.

#include "about/tform3.h"
#include "app/programsetup.h"
#include "app/tform1.h"
#include "editor/tform2.h"
#include "export/tform5.h"
#include "widgets/firstpaint.h"
#include "widgets/startupprobe.h"

#include <memory>

int main(int argc, char *argv[])
{
    const auto app = makeApplication(argc, argv);

    TForm1 form1;
    // The other windows are hidden dialogs that nothing on the main window's first screen needs:
    // they are made as soon as it is there.
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<TForm5> form5;
    widgets::afterFirstPaint(&form1, [&] {
        form2 = std::make_unique<TForm2>(form1.windowIcon(), form1.backgroundPicture());
        form3 = std::make_unique<TForm3>(form1.windowIcon());
        form5 = std::make_unique<TForm5>(form1.windowIcon());
        form1.setWindows(form2.get(), form3.get(), form5.get());
    });
    QObject::connect(&form1, &TForm1::closed, app.get(), &QCoreApplication::quit,
                     Qt::QueuedConnection);

    widgets::installStartupProbe(&form1);
    form1.show();
    return QApplication::exec();
}
