#include "platform/fontwarmup.h"

namespace platform {

// The system's font list is ready before the program starts: there is nothing to read early.
FontConfigurationWarmUp::FontConfigurationWarmUp() = default;

FontConfigurationWarmUp::~FontConfigurationWarmUp() = default;

void FontConfigurationWarmUp::wait() {}

} // namespace platform
