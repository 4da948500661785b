#include "platform/windowframe.h"

#include <QWindow>

namespace platform {

// The system draws the frame from the window's style, so Qt knows it from the moment the window
// is made; there is nobody to ask and nothing to wait for.
bool prepareFrameQuestions()
{
    return false;
}

bool askForFrame(QWindow *window)
{
    return window && window->handle();
}

void fetchAnswer(QWindow *) {}

std::optional<QMargins> answeredFrame(QWindow *window, std::chrono::steady_clock::time_point)
{
    if (!window || !window->handle())
        return std::nullopt;
    return window->frameMargins();
}

} // namespace platform
