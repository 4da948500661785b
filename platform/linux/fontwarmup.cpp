#include "platform/fontwarmup.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace platform {

FontConfigurationWarmUp::FontConfigurationWarmUp()
{
    // Qt's font database calls FcInit() too; once the configuration is loaded that returns at
    // once. A thread that cannot start leaves the reading to Qt, as without this class.
    try {
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {}
}

FontConfigurationWarmUp::~FontConfigurationWarmUp()
{
    wait();
}

void FontConfigurationWarmUp::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
