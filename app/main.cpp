// The program: its command line first, then one copy per user and session, then the main window,
// whose start-up runs inside its creation, then the windows that take its icon and picture.

#include "about/tform3.h"
#include "app/commandline.h"
#include "app/programsetup.h"
#include "app/singlecopy.h"
#include "app/tform1.h"
#include "editor/tform2.h"
#include "export/tform5.h"
#include "platform/display.h"
#include "timetable/settingsfile.h"
#include "widgets/firstpaint.h"
#include "widgets/fonts.h"
#include "widgets/qttexts.h"
#include "widgets/startupprobe.h"

#include <QAction>
#include <QPushButton>
#include <QSystemTrayIcon>

#include <memory>

namespace {

// A later start asked for the window: out of the tray or the task bar, to the front, and with
// it a dialog that is open in it.
void bringToFront(TForm1 *form1)
{
    if (auto *restore = form1->findChild<QAction *>(QStringLiteral("N15")))
        restore->trigger();
    if (QWidget *modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

int answer(const CommandLine &command)
{
    switch (command.action) {
    case CommandLine::Action::Help:
        writeOut(helpText());
        return 0;
    case CommandLine::Action::Version:
        writeOut(versionText());
        return 0;
    case CommandLine::Action::Refuse:
        writeError(refusalText(command.refused));
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    const CommandLine command = readCommandLine(argc, argv);
    if (const int status = answer(command); status >= 0)
        return status;
    if (!command.platformGiven && !platform::displayConfigured()) {
        writeError(noDisplayText());
        return 1;
    }

    const auto app = makeApplication(argc, argv);
    SingleCopy single(kmd::SettingsFile::defaultPath());
    if (!single.isFirst()) {
        if (single.handOver())
            return 0;
        writeError(QStringLiteral("kortelmund: программа уже запущена, но не отвечает\n"));
        return 1;
    }
    // Before the main window: a later start during this one's start-up messages brings them up.
    single.listen();

    TForm1 form1;
    QObject::connect(&single, &SingleCopy::showRequested, &form1,
                     [&form1] { bringToFront(&form1); });
    // The other windows are hidden dialogs that nothing on the main window's first screen needs:
    // they are made as soon as it is there.
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<TForm5> form5;
    const auto makeOtherWindows = [&] {
        // Qt's own texts first: the other windows' dialogs and buttons are made in Russian.
        widgets::installRussianQtTexts();
        form2 = std::make_unique<TForm2>(form1.windowIcon(), form1.backgroundPicture());
        form3 = std::make_unique<TForm3>(form1.windowIcon());
        form5 = std::make_unique<TForm5>(form1.windowIcon());
        form1.setWindows(form2.get(), form3.get(), form5.get());
    };
    QObject::connect(&form1, &TForm1::closed, app.get(), &QCoreApplication::quit,
                     Qt::QueuedConnection);

    // Started at login: straight to the tray where there is one, as "Свернуть" puts it there.
    auto *minimise = form1.findChild<QPushButton *>(QStringLiteral("Button11"));
    if (command.autostart && minimise && QSystemTrayIcon::isSystemTrayAvailable()) {
        makeOtherWindows();
        minimise->click();
    } else {
        widgets::afterFirstPaint(&form1, makeOtherWindows);
        widgets::installStartupProbe(&form1);
        // Its fonts, letters and button faces are made before the window shows, so that the
        // frame that appears on the screen is painted at once.
        widgets::prepareFirstPaint(&form1);
        form1.show();
    }
    return QApplication::exec();
}
