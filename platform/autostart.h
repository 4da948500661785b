#pragma once
// Starting the program when the user logs in: an XDG autostart entry in the user's
// ~/.config/autostart (Linux), a value of the user's Run key (Windows).

#include <QString>
#include <QStringList>

namespace platform {

struct LoginStart
{
    QString id;   // the entry's name: the program's desktop id
    QString name; // what the desktop's list of programs started at login shows
    QString program;
    QStringList arguments;
};

// True while the entry `id` is there and not switched off by the desktop's own settings.
bool startsAtLogin(const QString &id);

// Makes or removes the entry; throws FileError when that fails.
void setStartsAtLogin(const LoginStart &start, bool on);

} // namespace platform
