#include "platform/logonname.h"

#include <pwd.h>
#include <unistd.h>

namespace platform {

QString logonName()
{
    if (const passwd *entry = getpwuid(geteuid()); entry && entry->pw_name && *entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    // A user without a password-database entry (a container, a stripped system) still has a name
    // in the environment.
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
    return name;
}

} // namespace platform
