#pragma once
// Whether the program runs installed, from a folder of the system's or of another user's, or as a
// portable copy from a folder of the user's own (unpacked there, or built there).

#include <QString>

namespace platform {

// True for the folder of an installed program: one of the system's program folders (Linux: a
// bin folder of a /usr tree, also inside a chroot or an unpacked package, /bin and /sbin, the
// user's ~/.local/bin, anything under /opt, /snap or /nix; Windows: under "Program Files" or the
// Windows folder), or a folder the user running the program does not own (Windows: may not
// write). The system's folders count as installed also for the administrator, who owns them.
bool isInstalledProgramFolder(const QString &folder);

// True where two file names that differ only in letter case name one file (Windows).
bool fileNamesIgnoreCase();

} // namespace platform
