#pragma once
// The program's only ways to touch a file: reading opens nothing but a regular file, and writing
// replaces nothing but a regular file. Every failure throws platform::FileError whose text names
// the file and gives the system's description ("/home/u/kmd.kmd: Permission denied").
//
// Writing, in order:
// - what the name points to is looked up first; a symbolic link is followed to the file it names,
//   which is the one replaced, so the link stays a link;
// - a regular file, or a name that does not exist yet, is written; a directory, a device, a FIFO
//   or a socket is refused and nothing is written;
// - the new bytes go into a temporary file beside the target, which then replaces the target in
//   one rename, after which the folder is flushed as well: a crash, a kill or a full disk leaves
//   the old file whole or the new one complete;
// - where no file can be made beside the target (a folder the user may not write, holding a file
//   the user may), the target is written in place instead: its room is reserved first, so a full
//   disk or a size limit stops the write before a byte of the old file changes, but a failure
//   during the write itself (an I/O error, a kill, a power cut) leaves the file part new, part old.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QFile;

namespace platform {

// "<full path>: <why>", the form of every file error, the path isolated (platform/isolated.h).
QString fileErrorText(const QString &path, const QString &why);

// Opens `file` on `path` for reading when it is a regular file of at most `maxSize` bytes;
// anything else (missing, a directory, a FIFO, a device, larger) throws FileError at once,
// without waiting for a writer or reading a byte.
void openRegularFile(QFile &file, const QString &path, qint64 maxSize);

// The whole of `path` when it is a regular file of at most `maxSize` bytes; nothing when no file
// is there under the name; FileError for anything else, as openRegularFile().
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxSize);

// One atomic replacement of a file, written in pieces as they are made.
class SafeFile
{
public:
    explicit SafeFile(const QString &path);
    ~SafeFile(); // discards what was not committed
    SafeFile(const SafeFile &) = delete;
    SafeFile &operator=(const SafeFile &) = delete;

    // Checks what the name points to and makes the temporary file.
    void open();
    void write(QByteArrayView bytes);
    // Sends what is gathered so far into the temporary file, as commit() does first.
    void flush();
    // Replaces the target with what was written and waits until it is on the disk.
    void commit();
    // As commit(), but asks `stillWanted` once the new bytes are on the disk, right before they
    // replace the target (for a file written in place: before the first byte changes); when it
    // says no, the target stays as it is, the new bytes are dropped and the answer is false.
    bool commitIf(const std::function<bool()> &stillWanted);
    // Leaves the target as it was and removes the temporary file.
    void discard();

    struct Native; // the operating system's side

private:
    void writeNative(const char *data, qsizetype size);

    QString m_path;
    std::unique_ptr<Native> m_native;
    QByteArray m_buffer;
};

// Keeps other copies of this program from replacing the file at `path` while it is held, so that
// a read, a change and the replacement of the file make one step among them (Linux: an advisory
// lock on the file's folder, which only they take; Windows: none). Waits a short while for the
// lock and goes on without it rather than stop the program for a copy that is stuck.
class FileUpdateLock
{
public:
    explicit FileUpdateLock(const QString &path);
    ~FileUpdateLock();
    FileUpdateLock(const FileUpdateLock &) = delete;
    FileUpdateLock &operator=(const FileUpdateLock &) = delete;

private:
    qintptr m_handle = -1;
};

// Replaces `path` with `bytes` as SafeFile does.
void writeFileAtomically(const QString &path, QByteArrayView bytes);

// Does everything writeFileAtomically() does up to replacing the file, then keeps the file as it
// is: for a write that would leave the same bytes, it fails exactly where that write would fail
// (a folder that cannot be written, a full disk, something that is not a file) without replacing
// the file and waiting for the disk.
void checkFileWritable(const QString &path, QByteArrayView bytes);

// Makes an empty file (0 bytes) under `path` where nothing is there yet; a file that is there is
// left as it is, whatever it holds.
void createEmptyFile(const QString &path);

} // namespace platform
