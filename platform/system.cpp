#include "platform/system.h"

#include <QFont>
#include <QStringList>
#include <QtGlobal>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <lmcons.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace platform {

QString logonName()
{
#ifdef Q_OS_WIN
    wchar_t buffer[UNLEN + 1];
    DWORD size = UNLEN + 1;
    if (GetUserNameW(buffer, &size) && size > 1)
        return QString::fromWCharArray(buffer, int(size) - 1);
#else
    if (const passwd *entry = getpwuid(geteuid()); entry && entry->pw_name && *entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
#endif
    // A user without a password-database entry (a container, a stripped system) still has a name
    // in the environment.
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    return name;
}

namespace {

struct Substitute {
    const char *family;
    QStringList candidates; // best match first
};

} // namespace

void installFontSubstitutes()
{
    // Best match first; Qt takes the first of them that is installed. Liberation Sans and Nimbus
    // Sans share Arial's widths, DejaVu Sans is of Verdana's design family, and its condensed cut
    // comes closest to Tahoma's and Impact's narrow letters. Only DejaVu is sure to be there.
    const Substitute table[] = {
        {"MS Sans Serif", {"Liberation Sans", "Nimbus Sans", "DejaVu Sans"}},
        {"Comic Sans MS", {"Comic Neue", "DejaVu Sans"}},
        {"Impact", {"DejaVu Sans Condensed", "Liberation Sans Narrow", "DejaVu Sans"}},
        {"Verdana", {"DejaVu Sans"}},
        {"Arial", {"Liberation Sans", "Nimbus Sans", "DejaVu Sans"}},
        {"Tahoma", {"DejaVu Sans Condensed", "DejaVu Sans"}},
    };
    // Qt tries a family's substitutes only after the family itself, so where the real family
    // exists (Windows, or a system with the fonts) it stays in use. Asking the font database
    // which families exist would only load it earlier, at the cost of the program's start.
    for (const Substitute &s : table)
        QFont::insertSubstitutions(QString::fromLatin1(s.family), s.candidates);
}

} // namespace platform
