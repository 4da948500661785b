#pragma once
// The calls that reach the disk, as the process makes them to the C library: this test program
// puts its own fsync, fdatasync, rename and linkat in front of the library's (an executable's
// own definitions come first), logs each one while a log is open and passes it on unchanged.
// A test reads from the log in what order a writer asked the system for what, on the real calls.

#include <QByteArray>
#include <QList>

#include <sys/types.h>

namespace kmdtest {

struct FileCall
{
    enum Kind { Flush, Rename, Link };
    Kind kind = Flush;
    // A flush: the file or folder flushed, told by its inode.
    dev_t device = 0;
    ino_t inode = 0;
    bool folder = false;
    // A rename or link: from and to, as the caller named them.
    QByteArray from;
    QByteArray to;
    bool succeeded = false;
};

// Logs the calls from now on, dropping what was logged before.
void startFileCallLog();
// Ends the log and returns it, in the order the calls were made.
QList<FileCall> stopFileCallLog();

} // namespace kmdtest
