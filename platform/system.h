#pragma once
// Small facts from the system.

#include <QString>

namespace platform {

// The log-on name of the user running the program.
QString logonName();

} // namespace platform
