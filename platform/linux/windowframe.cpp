/*
 * Routes the questions about a window's frame to the X11 or the Wayland side, chosen anew at each
 * call.
 */
#include "platform/windowframe.h"

#include "platform/linux/session.h"
#include "platform/linux/sides.h"

namespace platform {

bool prepareFrameQuestions()
{
    // On Wayland this is false without the X11 side being called.
    return !session::onWayland() && x11::prepareFrameQuestions();
}

bool askForFrame(QWindow *window)
{
    return session::onWayland() ? wayland::askForFrame(window) : x11::askForFrame(window);
}

void fetchAnswer(QWindow *window)
{
    // The Wayland side declares no fetch step, so there this does nothing.
    if (!session::onWayland())
        x11::fetchAnswer(window);
}

std::optional<QMargins> answeredFrame(QWindow *window,
                                      std::chrono::steady_clock::time_point deadline)
{
    return session::onWayland() ? wayland::answeredFrame(window, deadline)
                                : x11::answeredFrame(window, deadline);
}

} // namespace platform
