#pragma once
// Small facts from the system.

#include <QString>

namespace platform {

// The log-on name of the user running the program.
QString logonName();

// Maps the layout's font families ("MS Sans Serif", "Comic Sans MS", "Impact", "Verdana",
// "Arial", "Tahoma") to installed fonts where they are missing. Call once after the
// application object exists.
void installFontSubstitutes();

} // namespace platform
