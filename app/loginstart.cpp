// Starting at login: the check item of "Настройка" and the desktop's entry behind it. The entry
// itself is the setting: the item shows whether it is there, also after the user removed it
// through the desktop's own list.

#include "app/tform1.h"
#include "platform/autostart.h"
#include "widgets/errorreport.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>

namespace {

QString desktopId()
{
    const QString id = QGuiApplication::desktopFileName();
    return id.isEmpty() ? QStringLiteral("kortelmund") : id;
}

platform::LoginStart loginStart()
{
    // Started this way the program goes straight to the tray (main.cpp).
    return {desktopId(),
            QStringLiteral("Kortelmund"),
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--autostart")}};
}

} // namespace

void TForm1::showLoginStart()
{
    autostartItem->setChecked(platform::startsAtLogin(desktopId()));
}

void TForm1::autostartItemClick()
{
    widgets::runCommand(
        this, [this] { platform::setStartsAtLogin(loginStart(), autostartItem->isChecked()); });
    showLoginStart();
}
