#pragma once
// Where the program's windows are placed on the screen.

class QWidget;

namespace widgets {

// Moves `window` so that it stands in the middle of its screen's available area.
void centreOnScreen(QWidget *window);

} // namespace widgets
