#include "platform/logonname.h"

#include <windows.h>
// after windows.h, which it builds on
#include <lmcons.h>

namespace platform {

QString logonName()
{
    wchar_t buffer[UNLEN + 1];
    DWORD size = UNLEN + 1;
    if (GetUserNameW(buffer, &size) && size > 1)
        return QString::fromWCharArray(buffer, int(size) - 1);
    return qEnvironmentVariable("USERNAME");
}

} // namespace platform
