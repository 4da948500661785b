// The settings file class on a real file holding any bytes: the name of the timetable file as
// start-up reads it (UTF-8 or Windows-1251, cut at 2047 characters, behind a byte-order mark),
// and one write (a text, refused when it holds a line break, or a number), which must
// change the file exactly as the ini rules say and keep everything else. The folder is in memory
// (/dev/shm) where there is one, so that the disk is not waited for.
//
// Input: the last byte picks the write; the rest is the file.

#include "platform/fileerror.h"
#include "timetable/cp1251.h"
#include "timetable/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString &path()
{
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/fuzz_settingsfile-XXXXXX")
                                    : QDir::tempPath()
                                        + QStringLiteral("/fuzz_settingsfile-XXXXXX"));
    static const QString file = folder.filePath(QStringLiteral("kmd1.ini"));
    return file;
}

const char *systemPath()
{
    static const QByteArray name = QFile::encodeName(path());
    return name.constData();
}

// The file through the system alone, not through the code under test.
void put(const QByteArray &bytes)
{
    const int fd = ::open(systemPath(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), std::size_t(bytes.size())) != bytes.size())
        abort();
    ::close(fd);
}

// Whether the file, read through the system alone, holds exactly `expected`.
bool holds(const QByteArray &expected)
{
    const int fd = ::open(systemPath(), O_RDONLY);
    if (fd < 0)
        abort();
    // One byte more than expected, to see a longer file; a regular file gives what it has in one
    // read.
    static QByteArray bytes;
    bytes.resize(expected.size() + 1);
    const ssize_t got = ::read(fd, bytes.data(), std::size_t(bytes.size()));
    ::close(fd);
    if (got < 0)
        abort();
    return got == expected.size()
        && std::memcmp(bytes.constData(), expected.constData(), std::size_t(got)) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size) - 1);
    const uint8_t choice = data[size - 1];
    put(text);
    const kmd::SettingsFile settings(path());
    const QString &section = kmd::OptionsSection;

    // The name as start-up reads it: whole, or cut to its first 2047 characters, one fewer where
    // the cut would split a pair of surrogates.
    const kmd::SettingText name = settings.readText(kmd::settings::FileName);
    const auto stored = kmd::ini::findValue(text, section, QStringLiteral("Fname"));
    const QString whole = stored ? kmd::ini::decodeText(*stored) : QStringLiteral("kmd.kmd");
    const bool cut = whole.size() > kmd::MaxSettingTextLength;
    const qsizetype kept = !cut                                  ? whole.size()
        : whole[kmd::MaxSettingTextLength - 1].isHighSurrogate() ? kmd::MaxSettingTextLength - 1
                                                                 : kmd::MaxSettingTextLength;
    if (name.cut != cut || name.text != QStringView(whole).first(kept))
        abort();

    // One write: a text made of the file's first bytes as Windows-1251 (line breaks and all), or
    // a number.
    const bool writeText = choice & 1;
    const QString value = kmd::cp1251::decode(text.left(choice >> 1));
    QString refusal;
    try {
        if (writeText)
            settings.writeText(kmd::settings::FileName, value);
        else
            settings.writeNumber(kmd::settings::LessonsPerDay, choice);
    } catch (const platform::FileError &error) {
        refusal = error.message();
    }
    const bool hasBreak
        = writeText && (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')));
    if (hasBreak != !refusal.isEmpty())
        abort();
    if (hasBreak) {
        if (!holds(text) || !refusal.contains(QStringLiteral("перевод строки")))
            abort();
        return 0;
    }
    const QByteArray written = writeText ? value.toLocal8Bit() : QByteArray::number(choice);
    const QString key = QLatin1String(writeText ? kmd::settings::FileName.writtenName
                                                : kmd::settings::LessonsPerDay.writtenName);
    if (!holds(kmd::ini::setValue(text, section, key, written)))
        abort();
    return 0;
}
