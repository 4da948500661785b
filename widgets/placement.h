#pragma once
// Where the program's windows are placed on the screen, and how big they are with their frame.
//
// The frame is the window manager's. On X11 it is known only once the manager has framed the
// window, after its first showing: until then the frame of another of the program's windows on
// screen stands in, and the window is placed (and sized) again as soon as its own frame is known.

#include <QMargins>
#include <QSize>

class QWidget;

namespace widgets {

// The frame around `window`: its own where known, else that of another framed window of the
// program, else none.
QMargins frameMargins(const QWidget *window);

// Moves `window` so that its frame stands in the middle of its screen's available area.
void centreOnScreen(QWidget *window);

// Sizes `window` so that it measures `outer` with its frame.
void setOuterSize(QWidget *window, QSize outer);

} // namespace widgets
