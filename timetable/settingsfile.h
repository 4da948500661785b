#pragma once
// The settings file "kmd1.ini" (its place: timetable/programfiles.h), in the ini text form. Section
// and key names match without regard to case. Every call opens the file anew; nothing is cached.
// Reads never fail: a missing file, section or key, or an unreadable value, gives the default;
// so does anything that is not a regular file, or one larger than MaxSettingsFileSize.
// A write replaces the file atomically (platform/safefile.h), keeps every other section, key and
// line as it was, and throws platform::FileError("Unable to write to <full path>") when it fails.
// A UTF-8 byte-order mark at the start of the file (as Windows editors save it) is not part of
// the first line, and a write keeps it.
// Texts are UTF-8; a text that is not valid UTF-8 was written on Windows and reads as
// Windows-1251.

#include "timetable/settingskeys.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace kmd {

// Far above any real settings file (a few hundred bytes).
constexpr qint64 MaxSettingsFileSize = qint64(1) << 20;

// The longest text a read gives, as the ini routines of the platform the files come from.
constexpr qsizetype MaxSettingTextLength = 2047;

// A text as read, and whether it was longer than MaxSettingTextLength and has been cut.
struct SettingText
{
    QString text;
    bool cut = false;
};

class SettingsFile
{
public:
    explicit SettingsFile(QString path);

    // Where the program keeps its settings, decided once per run (timetable/programfiles.h):
    // beside the executable of a portable copy, in the user's configuration folder for an
    // installed program.
    static QString defaultPath();

    const QString &path() const { return m_path; }

    // The keys of the program, by their names as read and as written (timetable/settingskeys.h),
    // in section "options". A number reads in decimal with optional sign, or in hexadecimal after
    // "$" or "0x"; anything that is not a whole 32-bit integer gives the key's default. A text
    // with a line break is refused (it would end the entry early and turn the rest into entries
    // of their own); the error names the text.
    SettingText readText(const SettingKey &key) const;
    qint32 readNumber(const SettingKey &key) const; // a number or a colour
    bool readFlag(const SettingKey &key) const;
    void writeText(const SettingKey &key, const QString &value) const;
    void writeNumber(const SettingKey &key, qint32 value) const;
    void writeFlag(const SettingKey &key, bool value) const;

private:
    SettingText readText(const QString &section, const QString &key,
                         const QString &defaultValue) const;
    qint32 readInteger(const QString &section, const QString &key, qint32 defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    void writeString(const QString &section, const QString &key, const QString &value) const;
    void writeInteger(const QString &section, const QString &key, qint32 value) const;
    void writeBool(const QString &section, const QString &key, bool value) const;

    QString m_path;
};

// The ini text form on bytes in memory, used by SettingsFile for every access. A UTF-8
// byte-order mark at the start of the text belongs to no line.
namespace ini {

// The value of `key` in `section` (first matching section, first matching key in it), blanks
// around it trimmed; nothing when the section or key is missing.
std::optional<QByteArray> findValue(const QByteArray &text, const QString &section,
                                    const QString &key);

// `text` with the value of `key` in `section` set to `value`: replaced in place when the key is
// there, else added at the end of its section, else added with a new section at the end. Every
// other line keeps its bytes and its line end, a byte-order mark stays in front; new lines end in
// CR LF. `value` holds no line break.
QByteArray setValue(const QByteArray &text, const QString &section, const QString &key,
                    const QByteArray &value);

// A whole 32-bit integer: optional sign, then decimal digits, or hexadecimal after "$" or "0x"
// (bit pattern up to 32 bits, so $FFFFFFFF is -1); blanks around it are allowed.
std::optional<qint32> parseInteger(const QByteArray &value);

// A stored text as the program reads it: UTF-8, or Windows-1251 when it is not valid UTF-8.
QString decodeText(const QByteArray &value);

} // namespace ini

// The section of this program's keys.
inline const QString OptionsSection = QStringLiteral("options");

} // namespace kmd
