#pragma once
// Where the program's windows are placed on the screen, and how big they are with their frame.
//
// The frame is the window system's. A window about to show is placed by the frame it will get:
// its own from an earlier showing, else the one the window system announces for it
// (platform/windowframe.h), else, where nothing is announced, that of another of the program's
// windows on screen; in that last case the window is placed (and sized) again as soon as its own
// frame is known.

#include <QMargins>
#include <QSize>

class QWidget;

namespace widgets {

// Has the window system asked for `window`'s frame as soon as the window is made (at its first
// showing, a few milliseconds before it appears), so that placing it need not wait for the
// answer then. For a window whose showing must be quick; call it before the window first shows.
void askFrameEarly(QWidget *window);

// Has the answer to askFrameEarly() fetched now, without waiting for it, so that the showing
// takes it in without a round trip to the window system. Call it a while after askFrameEarly()
// (the answer takes a millisecond or two) and shortly before the window shows.
void fetchFrameAnswer(QWidget *window);

// The frame around `window`, or the one it will get when shown.
QMargins frameMargins(QWidget *window);

// Moves `window` so that its frame stands in the middle of its screen's available area.
void centreOnScreen(QWidget *window);

// Sizes `window` so that it measures `outer` with its frame.
void setOuterSize(QWidget *window, QSize outer);

} // namespace widgets
