// The file writer and reader that every file of the program goes through: what a name may be,
// links, permissions, a folder that takes no new file, and the messages of each refusal.

#include "filecalls.h"
#include "filefaults.h"
#include "platform/safefile.h"
#include "platform/systemerror.h"
#include "testfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <cerrno>

using kmdtest::fileErrorOf;
#ifdef Q_OS_LINUX
using kmdtest::Thing;
#endif

namespace {

// These are 11 bytes against the 5 of OldBytes, so the size limit of 8 in respectsPermissions
// falls between them: the old content fits and the new does not. The "\r\n" would also show up a
// line end translated on the way.
const QByteArray NewBytes = "new bytes\r\n";
const QByteArray OldBytes = "old\r\n";

QStringList entries(const QString &folder)
{
    // QDir leaves out FIFOs, sockets, devices and links to nothing unless System is given, and
    // names with a leading dot unless Hidden is. Without them a stray temporary file could go
    // unnoticed. The names come back sorted, which the comparisons with sorted lists rely on.
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden
                                  | QDir::NoDotAndDotDot);
}

QByteArray linkTarget(const QString &path)
{
    // Empty for a name that is no link, so comparing it before and after a write also catches a
    // plain file that became a link.
    return QFile::encodeName(QFileInfo(path).symLinkTarget());
}

#ifdef Q_OS_LINUX
struct stat statOf(const QString &path)
{
    // The fields start at zero, so a failed stat leaves zeros behind and not whatever was on the
    // stack. stat follows links: asked about a link, it describes the file at its end.
    struct stat info
    {
    };
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

bool isFlushOf(const kmdtest::FileCall &call, const struct stat &info)
{
    // Inode numbers repeat between file systems, so the device has to match too. The name cannot
    // be used, because the new file is flushed before it has its final one.
    return call.kind == kmdtest::FileCall::Flush && call.device == info.st_dev
        && call.inode == info.st_ino;
}

// What the write asked of the system, against what must reach the disk for the replacement to
// survive a power cut: the new file's bytes before the rename that puts it under the name, the
// folder holding the name after it. Written in place, the file's bytes before the write ends.
// Empty when all of it was asked in that order, else what is missing.
QString missingFromTheDisk(const QList<kmdtest::FileCall> &calls, const QString &file, bool inPlace)
{
    // Looked up after the write, when the name already leads to the new file. A rename keeps the
    // inode, so this is also the inode that was flushed earlier under the temporary name.
    const struct stat written = statOf(file);
    const struct stat folder = statOf(QFileInfo(file).absolutePath());
    const QByteArray name = QFile::encodeName(file);
    qsizetype renamed = -1;
    for (qsizetype i = 0; i < calls.size(); ++i) {
        // The target is compared byte for byte with the full path, so a rename given a relative or
        // differently spelled path counts as none. The loop does not stop at a match: of several
        // renames onto the name, the last one sets the position.
        if (calls[i].kind == kmdtest::FileCall::Rename && calls[i].succeeded && calls[i].to == name)
            renamed = i;
    }
    if (inPlace) {
        if (renamed >= 0)
            return QStringLiteral("a rename, though the folder takes no new file");
        // With no rename there is no order to check, and one successful flush of this inode
        // anywhere in the log is enough.
        for (const kmdtest::FileCall &call : calls) {
            if (isFlushOf(call, written))
                return {};
        }
        return QStringLiteral("no flush of the file");
    }
    if (renamed < 0)
        return QStringLiteral("no rename onto ") + file;
    bool fileFirst = false, folderAfter = false;
    // For the log "flush file, rename, flush folder" renamed is 1: index 0 sets fileFirst and
    // index 2 sets folderAfter. Were the folder flushed at index 0 as well, it would not count,
    // since that flush cannot cover a rename that comes later.
    for (qsizetype i = 0; i < calls.size(); ++i) {
        if (i < renamed && isFlushOf(calls[i], written) && !calls[i].folder)
            fileFirst = true;
        if (i > renamed && isFlushOf(calls[i], folder) && calls[i].folder)
            folderAfter = true;
    }
    if (!fileFirst)
        return QStringLiteral("no flush of the new file before the rename");
    if (!folderAfter)
        return QStringLiteral("no flush of the folder after the rename");
    return {};
}
#endif

} // namespace

// Qt Test calls a slot once for each row of its _data slot, and each call makes a TestFolder of
// its own, so no row depends on what an earlier one left.
class TestSafeFile : public QObject
{
    Q_OBJECT
private slots:
    void writesOnlyFiles_data();
    void writesOnlyFiles();
    void keepsPermissionsAndLeavesNothing();
    void respectsPermissions_data();
    void respectsPermissions();
    void readsOnlyFiles_data();
    void readsOnlyFiles();
    void replacementReachesTheDiskInOrder_data();
    void replacementReachesTheDiskInOrder();
    void reasonsInRussian_data();
    void reasonsInRussian();
};

// What the name "t" in the folder is before the write.
void TestSafeFile::writesOnlyFiles_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("written"); // the file that gets the new bytes; empty: refused
    QTest::addColumn<QString>("why");     // the refusal's reason

    QTest::newRow("new name") << ""
                              << "t"
                              << "";
    QTest::newRow("regular file") << "file"
                                  << "t"
                                  << "";
    QTest::newRow("link to a file") << "link real"
                                    << "real"
                                    << "";
    QTest::newRow("link to a link to a file in another folder") << "chain"
                                                                << "sub/real"
                                                                << "";
    // The write has to create the file the link names. Putting a new file under "t" itself would
    // turn the link into a regular file, which the type check after the write catches.
    QTest::newRow("link to nothing yet") << "dangling"
                                         << "later"
                                         << "";
    // The reason is taken from systemErrorText here, so this row checks which error is reported;
    // the wording itself is pinned down in reasonsInRussian.
    QTest::newRow("folder") << "folder"
                            << "" << platform::systemErrorText(EISDIR);
    QTest::newRow("FIFO") << "fifo"
                          << ""
                          << "это канал (FIFO), а не файл";
    QTest::newRow("device") << "device"
                            << ""
                            << "это устройство, а не файл";
    QTest::newRow("socket") << "socket"
                            << ""
                            << "это сокет, а не файл";
    QTest::newRow("link to a FIFO") << "link fifo"
                                    << ""
                                    << "это канал (FIFO), а не файл";
    QTest::newRow("link to a folder") << "link folder"
                                      << "" << platform::systemErrorText(EISDIR);
}

void TestSafeFile::writesOnlyFiles()
{
#ifdef Q_OS_LINUX
    QFETCH(QString, setup);
    QFETCH(QString, written);
    QFETCH(QString, why);
    kmdtest::TestFolder folder;
    const QString t = folder.filePath("t");
    const auto thing = [&](Thing kind, const QString &at) {
        if (!kmdtest::make(kind, at))
            QSKIP("this user may not make that here");
    };
    if (setup == "file") {
        folder.write("t", OldBytes);
    } else if (setup == "link real") {
        folder.write("real", OldBytes);
        QVERIFY(QFile::link("real", t));
    } else if (setup == "chain") {
        QVERIFY(QDir(folder.path()).mkdir("sub"));
        folder.write("sub/real", OldBytes);
        // A relative link target counts from the folder the link lies in. "t" leads to "sub/link",
        // and its "real" means "sub/real"; a writer that resolved it against the folder of "t"
        // would create a wrong file "real" there, and the list of entries would differ.
        QVERIFY(QFile::link("real", folder.filePath("sub/link")));
        QVERIFY(QFile::link("sub/link", t));
    } else if (setup == "dangling") {
        QVERIFY(QFile::link("later", t));
    } else if (setup == "folder") {
        QVERIFY(QDir(folder.path()).mkdir("t"));
    } else if (setup == "fifo") {
        thing(Thing::Fifo, t);
    } else if (setup == "device") {
        thing(Thing::Device, t);
    } else if (setup == "socket") {
        thing(Thing::Socket, t);
    } else if (setup == "link fifo") {
        thing(Thing::Fifo, folder.filePath("pipe"));
        QVERIFY(QFile::link("pipe", t));
    } else if (setup == "link folder") {
        QVERIFY(QDir(folder.path()).mkdir("dir"));
        QVERIFY(QFile::link("dir", t));
    }
    // What the name is has to be noted before the write, because both the refusals and the
    // successful writes are judged by what changed.
    const QStringList before = entries(folder.path());
    const mode_t typeBefore = kmdtest::typeOf(t);
    const QByteArray linkBefore = linkTarget(t);

    if (written.isEmpty()) {
        const QString expected = platform::fileErrorText(t, why);
        // The check made ahead and the write itself must refuse with the same message, so a caller
        // that asks first tells the user nothing different. After both, the folder must hold the
        // same entries and "t" must be of the same type.
        QCOMPARE(fileErrorOf([&] { platform::checkFileWritable(t, NewBytes); }), expected);
        QCOMPARE(fileErrorOf([&] { platform::writeFileAtomically(t, NewBytes); }), expected);
        QCOMPARE(entries(folder.path()), before);
        QCOMPARE(kmdtest::typeOf(t), typeBefore);
        return;
    }
    QCOMPARE(fileErrorOf([&] { platform::writeFileAtomically(t, NewBytes); }), QString());
    QCOMPARE(folder.read(written), NewBytes);
    // A link stays the link it was, and nothing else appears.
    QCOMPARE(kmdtest::typeOf(t), typeBefore ? typeBefore : mode_t(S_IFREG));
    QCOMPARE(linkTarget(t), linkBefore);
    QCOMPARE(kmdtest::typeOf(folder.filePath(written)), mode_t(S_IFREG));
    QStringList after = before;
    // A target in a subfolder is no entry of this folder, so "sub/real" adds nothing. For the link
    // to nothing yet, the list goes from "t" to "t", "later", and the sort brings it into the
    // order entries() gives.
    if (!after.contains(QFileInfo(written).fileName()) && !written.contains('/'))
        after << QFileInfo(written).fileName();
    after.sort();
    QCOMPARE(entries(folder.path()), after);
#else
    QSKIP("needs FIFOs, devices and sockets");
#endif
}

void TestSafeFile::keepsPermissionsAndLeavesNothing()
{
    kmdtest::TestFolder folder;
    folder.write("t", OldBytes);
    const QString t = folder.filePath("t");
    // This is mode 0640. Under the common umask of 022 a newly created file would get 0644, so a
    // replacement that did not take over the old permissions would be noticed.
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(t, permissions));

    // The check gets the same bytes as the write but must leave the old content as it is, which
    // the next line confirms before the real write.
    platform::checkFileWritable(t, NewBytes);
    QCOMPARE(folder.read("t"), OldBytes);
    platform::writeFileAtomically(t, NewBytes);
    QCOMPARE(folder.read("t"), NewBytes);
    // Qt also reports what the current user may do, as separate User flags. They were not part of
    // what was set, so they are masked out before comparing.
    QCOMPARE(QFile::permissions(t) & ~(QFile::ReadUser | QFile::WriteUser), permissions);
    QCOMPARE(entries(folder.path()), QStringList{"t"});
}

// Run as a user who owns nothing in the folder, so that the permissions bind whoever runs the
// tests.
void TestSafeFile::respectsPermissions_data()
{
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<int>("fileMode");  // -1: no file
    QTest::addColumn<int>("sizeLimit"); // 0: none
    QTest::addColumn<int>("error");     // 0: written
    QTest::addColumn<bool>("inPlace");

    // POSIX lets a rename replace a read-only file as long as the folder is writable, so this
    // refusal has to come from the writer's own look at the file.
    QTest::newRow("read-only file, writable folder") << true << 0444 << 0 << EACCES << false;
    QTest::newRow("writable file, read-only folder: written in place")
        << false << 0666 << 0 << 0 << true;
    // The 11 new bytes exceed the limit of 8. A write may still put down the first 8 before the
    // next one fails, and the test expects the 5 old bytes back all the same.
    QTest::newRow("in place, larger than the room: nothing changes")
        << false << 0666 << 8 << EFBIG << true;
    QTest::newRow("read-only folder, no file") << false << -1 << 0 << EACCES << false;
    QTest::newRow("read-only folder, read-only file") << false << 0444 << 0 << EACCES << false;
}

void TestSafeFile::respectsPermissions()
{
#ifdef Q_OS_LINUX
    QFETCH(bool, folderWritable);
    QFETCH(int, fileMode);
    QFETCH(int, sizeLimit);
    QFETCH(int, error);
    QFETCH(bool, inPlace);
    kmdtest::TestFolder folder;
    // Everyone may look into the test's folder; the folder written into is the one under test.
    ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
    QVERIFY(QDir(folder.path()).mkdir("in"));
    const QString t = folder.filePath("in/t");
    if (fileMode >= 0) {
        folder.write("in/t", OldBytes);
        ::chmod(QFile::encodeName(t).constData(), mode_t(fileMode));
    }
    ::chmod(QFile::encodeName(folder.filePath("in")).constData(), folderWritable ? 0777 : 0755);
    const auto inodeOf = [](const QString &path) {
        struct stat info;
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    // Taken before the write: a replacement by rename would bring another inode under the name,
    // while writing in place keeps this one.
    const ino_t inode = inodeOf(t);

    const QString expected
        = error ? platform::fileErrorText(t, platform::systemErrorText(error)) : QString();
    // Only a number comes back from the run as another user, so the message is compared inside: 0
    // means it was the expected one, 1 that it differed. A negative number means there was no such
    // run, and the row is skipped.
    const int result = kmdtest::asAnotherUser([&] {
        if (sizeLimit) {
            // By default this signal ends the process when a write passes the size limit. Ignored,
            // it lets the write fail with EFBIG, the error the row expects.
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit;
            getrlimit(RLIMIT_FSIZE, &limit);
            // Only the soft limit is lowered; it is the one the system enforces, and the hard
            // limit is handed back as it was read.
            limit.rlim_cur = rlim_t(sizeLimit);
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        return fileErrorOf([&] { platform::writeFileAtomically(t, NewBytes); }) == expected ? 0 : 1;
    });
    if (result < 0)
        QSKIP("no other user to run as");
    QCOMPARE(result, 0);
    // With no file before, the write was refused and there is nothing to read; after an error the
    // old bytes must still be there, otherwise the new ones.
    QCOMPARE(folder.read("in/t"), fileMode < 0 ? QByteArray() : error ? OldBytes : NewBytes);
    QCOMPARE(QFileInfo::exists(t), fileMode >= 0);
    if (inPlace)
        QCOMPARE(inodeOf(t), inode); // the same file, written where it lies
    QCOMPARE(entries(folder.filePath("in")), fileMode >= 0 ? QStringList{"t"} : QStringList());
#else
    QSKIP("needs another user and POSIX permissions");
#endif
}

void TestSafeFile::readsOnlyFiles_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("why"); // empty: read

    QTest::newRow("file") << "file"
                          << "";
    QTest::newRow("missing") << "" << platform::systemErrorText(ENOENT);
    QTest::newRow("folder") << "folder" << platform::systemErrorText(EISDIR);
    // An ordinary open of a FIFO for reading waits until someone opens it for writing, so a reader
    // that does not guard against this would hang the test here.
    QTest::newRow("FIFO, no writer") << "fifo"
                                     << "это канал (FIFO), а не файл";
    QTest::newRow("link to a device that never ends") << "zero"
                                                      << "это устройство, а не файл";
    QTest::newRow("larger than allowed") << "large"
                                         << "файл слишком велик: больше 1 МиБ";
}

void TestSafeFile::readsOnlyFiles()
{
#ifdef Q_OS_LINUX
    QFETCH(QString, setup);
    QFETCH(QString, why);
    kmdtest::TestFolder folder;
    const QString t = folder.filePath("t");
    // The limit is 1048576 bytes, and the "1 МиБ" in the expected message of the last row depends
    // on it.
    constexpr qint64 Limit = qint64(1) << 20;
    if (setup == "file") {
        folder.write("t", OldBytes);
    } else if (setup == "folder") {
        QVERIFY(QDir(folder.path()).mkdir("t"));
    } else if (setup == "fifo") {
        if (!kmdtest::make(Thing::Fifo, t))
            QSKIP("no FIFO here");
    } else if (setup == "zero") {
        // The device reports a size of 0, so a check of the size alone would let it through and
        // reading would never come to an end. The kind of file has to be checked after the link is
        // followed.
        QVERIFY(QFile::link("/dev/zero", t));
    } else if (setup == "large") {
        QFile large(t);
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(Limit + 1)); // sparse
    }

    QFile file;
    const QString error = fileErrorOf([&] { platform::openRegularFile(file, t, Limit); });
    if (why.isEmpty()) {
        QCOMPARE(error, QString());
        // openRegularFile must leave the file open and at its start, or the first bytes would be
        // missing here.
        QCOMPARE(file.readAll(), OldBytes);
        QCOMPARE(platform::readRegularFile(t, Limit), std::optional<QByteArray>(OldBytes));
        return;
    }
    QCOMPARE(error, platform::fileErrorText(t, why));
    // The two readers differ on a missing file: openRegularFile reports ENOENT, while
    // readRegularFile returns an empty optional. Every other refusal reads the same from both.
    if (setup.isEmpty())
        QCOMPARE(platform::readRegularFile(t, Limit), std::nullopt); // nothing there is no error
    else
        QCOMPARE(fileErrorOf([&] { platform::readRegularFile(t, Limit); }),
                 platform::fileErrorText(t, why));
#else
    QSKIP("needs FIFOs and devices");
#endif
}

void TestSafeFile::replacementReachesTheDiskInOrder_data()
{
    QTest::addColumn<QString>("before"); // what the name "t" is before the write
    QTest::addColumn<bool>("pieces");    // through SafeFile, written piece by piece

    QTest::newRow("a new file") << "nothing" << false;
    QTest::newRow("an old file replaced") << "file" << false;
    QTest::newRow("an old file replaced in pieces") << "file" << true;
    // The rename must go onto "in/real", the file at the end of the link; one onto "in/t" would
    // replace the link and count as missing.
    QTest::newRow("the file a link names") << "link" << false;
    QTest::newRow("a folder that takes no new file: in place") << "in place" << false;
}

void TestSafeFile::replacementReachesTheDiskInOrder()
{
#ifdef Q_OS_LINUX
    QFETCH(QString, before);
    QFETCH(bool, pieces);
    kmdtest::TestFolder folder;
    ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
    QVERIFY(QDir(folder.path()).mkdir("in"));
    const QString t = folder.filePath("in/t");
    QString written = t; // the file that ends up with the new bytes
    if (before == "file" || before == "in place")
        folder.write("in/t", OldBytes);
    if (before == "link") {
        folder.write("in/real", OldBytes);
        QVERIFY(QFile::link("real", t));
        written = folder.filePath("in/real");
    }
    const bool inPlace = before == "in place";
    // The log is opened after the files are prepared and ended right after the write, so it holds
    // none of the setup's calls. The result is empty when the write succeeded and its order was
    // right; otherwise it is the error or the missing step.
    const auto write = [&] {
        kmdtest::startFileCallLog();
        const QString error = fileErrorOf([&] {
            if (!pieces)
                return platform::writeFileAtomically(t, NewBytes);
            platform::SafeFile file(t);
            file.open();
            // The bytes are split into 4 and 7. The one flush before the rename has to come after
            // the last piece, and the content read back at the end shows that both pieces arrived
            // in order.
            file.write(NewBytes.left(4));
            file.write(NewBytes.mid(4));
            file.commit();
        });
        const QList<kmdtest::FileCall> calls = kmdtest::stopFileCallLog();
        return error.isEmpty() ? missingFromTheDisk(calls, written, inPlace) : error;
    };
    if (inPlace) {
        // Run as a user who owns nothing here, for whom the folder takes no new file.
        ::chmod(QFile::encodeName(t).constData(), 0666);
        // The log is started, ended and judged inside the run as the other user, and only 0 or 1
        // comes out, so a failure here does not say which step was missing.
        const int result = kmdtest::asAnotherUser([&] { return write().isEmpty() ? 0 : 1; });
        if (result < 0)
            QSKIP("no other user to run as");
        QCOMPARE(result, 0);
    } else {
        const QString missing = write();
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }
    QFile result(written);
    QVERIFY(result.open(QIODevice::ReadOnly));
    QCOMPARE(result.readAll(), NewBytes);
#else
    QSKIP("logs the C library's calls");
#endif
}

// What the system says about each failure a save or a read meets, word for word, after the full
// path: the program's Russian, never the system's English.
void TestSafeFile::reasonsInRussian_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("name"); // under the test folder
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("shown");

    QTest::newRow("save onto a folder") << "folder"
                                        << "t" << true << "это папка, а не файл";
    QTest::newRow("save through a loop of links")
        << "loop"
        << "t" << true << "слишком много уровней символических ссылок";
    // Common file systems take at most 255 bytes in one name, so 300 letters are refused whatever
    // the folder holds.
    QTest::newRow("save under a name too long")
        << "" << QString(300, QLatin1Char('n')) << true << "слишком длинное имя файла";
    QTest::newRow("save into a missing folder") << ""
                                                << "gone/t" << true << "нет такого файла или папки";
    // "t" is a regular file here, so the path fails at its middle part and not at its last name;
    // the system tells this apart from a missing folder.
    QTest::newRow("save below a file") << "file"
                                       << "t/u" << true << "часть пути не является папкой";
    QTest::newRow("read a missing file") << ""
                                         << "t" << false << "нет такого файла или папки";
    QTest::newRow("read a folder") << "folder"
                                   << "t" << false << "это папка, а не файл";
    QTest::newRow("read through a loop of links")
        << "loop"
        << "t" << false << "слишком много уровней символических ссылок";
}

void TestSafeFile::reasonsInRussian()
{
    QFETCH(QString, setup);
    QFETCH(QString, name);
    QFETCH(bool, write);
    QFETCH(QString, shown);
    kmdtest::TestFolder folder;
    // For "loop" each of two links names the other: "t" leads to "u" and "u" back to "t". The
    // first is made while its target does not exist yet, which links allow.
    if (setup == "folder")
        QVERIFY(QDir(folder.path()).mkdir("t"));
    else if (setup == "file")
        folder.write("t", OldBytes);
    else if (setup == "loop")
        QVERIFY(QFile::link(folder.filePath("u"), folder.filePath("t"))
                && QFile::link(folder.filePath("t"), folder.filePath("u")));
    const QString path = folder.filePath(name);
    QFile file;
    const QString error = fileErrorOf([&] {
        if (write)
            platform::writeFileAtomically(path, NewBytes);
        else
            platform::openRegularFile(file, path, 1 << 20);
    });
    // The characters U+2068 and U+2069 isolate the path, so that a right-to-left name in it cannot
    // reorder the text around it. absoluteFilePath does not follow links, so the message names the
    // path that was asked for, even in the loop.
    QCOMPARE(error,
             QChar(0x2068) + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())
                 + QChar(0x2069) + QStringLiteral(": ") + shown);
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
