#pragma once
// The first text a program draws makes the system read its font configuration (on Linux,
// fontconfig's files and caches): several milliseconds of the program's start. Begun before the
// application object exists, the reading runs on a thread of its own while the main thread
// connects to the display, and the first text finds it done.

#include <thread>

namespace platform {

class FontConfigurationWarmUp
{
public:
    FontConfigurationWarmUp();  // starts the reading where the system has such a configuration
    ~FontConfigurationWarmUp(); // waits for it

    FontConfigurationWarmUp(const FontConfigurationWarmUp &) = delete;
    FontConfigurationWarmUp &operator=(const FontConfigurationWarmUp &) = delete;

    // Waits until the configuration is read. Call before the first font is used, so that the
    // configuration is never read twice at once.
    void wait();

private:
    std::thread m_thread;
};

} // namespace platform
