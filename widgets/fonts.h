#pragma once
// The windows' fonts. The layout names Windows faces ("MS Sans Serif", "Comic Sans MS", "Impact",
// "Verdana", "Arial", "Tahoma"); where one of them is not installed, its closest installed
// stand-in takes its place: one that has Cyrillic letters and fits the windows' captions.

#include <QFont>
#include <QString>

class QWidget;

namespace widgets {

// The installed family that shows `family`: the family itself where it is installed (Windows,
// or a system with those fonts), otherwise the first installed of its stand-ins, otherwise the
// family itself, which Qt then replaces by its own choice. Needs the application object.
QString layoutFamily(const char *family);

// A font of the layout: `family` as resolved above, `pixels` pixels high, bold or not (a stand-in
// whose bold cut matches the family's regular one is bold either way).
QFont pixelFont(const char *family, int pixels, bool bold = false);

// Loads the font of every text that `window` shows (its labels, buttons, group boxes and digital
// clocks that are not hidden), lays each text out and makes the images of its letters, and has the
// style draw each push button's face once, for the first paint to find them all ready. Qt does each
// of these at its first use, which is otherwise the first paint: between the window's appearing
// on the screen and its first frame. Call it just before the window is first shown.
void prepareFirstPaint(QWidget *window);

} // namespace widgets
