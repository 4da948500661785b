#pragma once
// The frame that the window system will put around a window, learnt before the window first
// shows, so that a window placed by its frame appears where it was put instead of moving once
// its frame is known. Where a window manager adds the frame (X11), it is asked for it; where the
// system draws it itself (Windows), the frame is known as soon as the window is made; where the
// compositor places every window itself (Wayland), there is nothing to learn.

#include <QMargins>

#include <chrono>
#include <optional>

class QWindow;

namespace platform {

// Gets ready to ask for frames, fetching on the side what asking needs; returns at once. True
// where the answer to askForFrame() takes a while to come, so that a window that is to show
// quickly is best made and asked about well before it shows. Optional: asking does what it
// needs itself where this was not done.
bool prepareFrameQuestions();

// Asks for the frame that `window` (a top-level window made in the window system, not shown
// yet, its flags and size limits set) will get when it shows. Returns at once; the answer comes
// later. False where there is nobody to ask.
bool askForFrame(QWindow *window);

// Sends for the answer to askForFrame() for `window` now, without waiting for it, so that
// answeredFrame() finds it in instead of asking the window system then. For a window asked about
// a while before it shows; returns at once, and may be left out.
void fetchAnswer(QWindow *window);

// The answer to askForFrame() for `window`, waiting for it until `deadline` at most; none where
// nobody answers or the answer has not come by then.
std::optional<QMargins> answeredFrame(QWindow *window,
                                      std::chrono::steady_clock::time_point deadline);

} // namespace platform
