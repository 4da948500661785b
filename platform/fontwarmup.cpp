#include "platform/fontwarmup.h"

#include <system_error>

#ifdef KMD_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace platform {

FontConfigurationWarmUp::FontConfigurationWarmUp()
{
#ifdef KMD_HAVE_FONTCONFIG
    // Qt's font database calls FcInit() too; once the configuration is loaded that returns at
    // once. A thread that cannot start leaves the reading to Qt, as without this class.
    try {
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {}
#endif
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
