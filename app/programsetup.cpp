#include "app/programsetup.h"

#include "app/commandline.h"
#include "platform/displayconnection.h"
#include "platform/fontwarmup.h"
#include "platform/heap.h"
#include "widgets/qttexts.h"

#include <QList>
#include <QtPlugin>

#include <cstdlib>

// Every picture, the program's and Qt's own, is read without loading the system's image plugins.
// The plugin folders themselves stay on Qt's search path: a platform loads parts of itself when
// the first window is made (Wayland its shell integration), and the desktop's theme may too.
Q_IMPORT_PLUGIN(PngReaderPlugin)

namespace {

// What Qt says while it connects to the display, held back until it is known whether it could:
// where it cannot, it gives up with a fatal message and an abort, which the program turns into
// one line of its own and exit status 1.
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage> heldMessages;
QtMessageHandler passMessage = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        writeError(noDisplayText());
        std::_Exit(1);
    }
    heldMessages.append(
        {type, context.category ? QByteArray(context.category) : QByteArray(), text});
}

void passHeldMessages()
{
    qInstallMessageHandler(passMessage);
    for (const HeldMessage &held : std::as_const(heldMessages)) {
        const QMessageLogContext context(
            nullptr, 0, nullptr, held.category.isEmpty() ? nullptr : held.category.constData());
        qt_message_output(held.type, context, held.text);
    }
    heldMessages.clear();
}

} // namespace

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
        passMessage = qInstallMessageHandler(holdMessage);
        app = std::make_unique<QApplication>(argc, argv);
        passHeldMessages();
    }
    // Qt's texts themselves come after the first paint (main.cpp).
    widgets::useRussianLocale();
    fonts.wait();
    // The name of its installed desktop file: a Wayland compositor takes the window's icon and
    // name from there.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.kortelmund.Kortelmund"));

    // The other windows are hidden dialogs; the program ends exactly when the main window closes,
    // also when it is closed from the tray while hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    return app;
}
