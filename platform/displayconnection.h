#pragma once
// How the program's connection to the display is made: what Qt must be told before the
// application object connects, and no longer once it has.

namespace platform {

// Made just before the application object and ended just after it is made, so that programs
// started from this one (the shell's opener, a browser) connect the system's own way.
class DisplayConnectionSettings
{
public:
    DisplayConnectionSettings();
    ~DisplayConnectionSettings();

    DisplayConnectionSettings(const DisplayConnectionSettings &) = delete;
    DisplayConnectionSettings &operator=(const DisplayConnectionSettings &) = delete;

private:
    bool m_set = false;
};

} // namespace platform
