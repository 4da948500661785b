#include "platform/windowhittest.h"

#include <windows.h>

namespace platform {

bool systemAsksHitTest()
{
    return true;
}

bool answerHitTest(const QByteArray &eventType, void *message, qintptr *result,
                   const HitTestAnswer &answer)
{
    if (eventType != "windows_generic_MSG" || !message || !result)
        return false;
    MSG *msg = static_cast<MSG *>(message);
    if (msg->message != WM_NCHITTEST)
        return false;
    const int systemAnswer = int(DefWindowProcW(msg->hwnd, msg->message, msg->wParam, msg->lParam));
    const std::optional<int> mine = answer(systemAnswer);
    if (!mine)
        return false;
    *result = *mine;
    return true;
}

} // namespace platform
