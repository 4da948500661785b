#pragma once
// The log-on name of the user running the program.

#include <QString>

namespace platform {

QString logonName();

} // namespace platform
