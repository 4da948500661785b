#pragma once
// The system's reasons for a failed file operation, in the program's language: the rest of the
// program speaks Russian whatever the locale, and the system's own wording (English here, the
// installed language on Windows) would break into the middle of its messages. The codes are
// errno values on Linux and GetLastError() values on Windows; a code the table does not know is
// named by its number.

#include <QString>

#include <span>

namespace platform {

// The reason for the system error `code`, lower case first, without a full stop
// ("доступ запрещён").
QString systemErrorText(int code);

// The reason for the error that the system's last failed call left behind (errno, or
// GetLastError() on Windows): for a failure that Qt's file classes met and described in English.
QString lastSystemErrorText();

// One entry of a side's table; `systemErrorText` looks a code up in `systemReasons()`, which each
// side (platform/linux, platform/windows) defines with the codes its system has.
struct SystemReason
{
    unsigned code;
    const char *text; // UTF-8
};
std::span<const SystemReason> systemReasons();

} // namespace platform
