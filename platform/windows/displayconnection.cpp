#include "platform/displayconnection.h"

namespace platform {

// Windows connects to its display in one way only.
DisplayConnectionSettings::DisplayConnectionSettings() {}
DisplayConnectionSettings::~DisplayConnectionSettings() {}

} // namespace platform
