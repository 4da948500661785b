#include "platform/systemerror.h"

namespace platform {

QString systemErrorText(int code)
{
    for (const SystemReason &reason : systemReasons()) {
        if (reason.code == unsigned(code))
            return QString::fromUtf8(reason.text);
    }
    return QStringLiteral("системная ошибка %1").arg(code);
}

} // namespace platform
