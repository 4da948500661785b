#pragma once
// The settings file "kmd1.ini" next to the executable, in the ini text form. Section and key
// names match without regard to case. Every call opens the file anew; nothing is cached.
// Reads never fail: a missing file, section or key, or an unreadable value, gives the default.
// A write replaces the file atomically, keeps every other section, key and line as it was, and
// throws kmd::FileError("Unable to write to <full path>") when it fails.

#include <QByteArray>
#include <QString>
#include <optional>

namespace kmd {

class SettingsFile
{
public:
    explicit SettingsFile(QString path);

    // The directory of the executable followed by "kmd1.ini".
    static QString defaultPath();

    const QString &path() const { return m_path; }

    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue) const;
    // Decimal with optional sign, or hexadecimal after "$" or "0x"; anything that is not a whole
    // 32-bit integer gives the default.
    qint32 readInteger(const QString &section, const QString &key, qint32 defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    void writeString(const QString &section, const QString &key, const QString &value) const;
    void writeInteger(const QString &section, const QString &key, qint32 value) const;
    void writeBool(const QString &section, const QString &key, bool value) const;

private:
    QString m_path;
};

// The ini text form on bytes in memory, used by SettingsFile for every access.
namespace ini {

// The value of `key` in `section` (first matching section, first matching key in it), blanks
// around it trimmed; nothing when the section or key is missing.
std::optional<QByteArray> findValue(const QByteArray &text, const QString &section,
                                    const QString &key);

// `text` with the value of `key` in `section` set to `value`: replaced in place when the key is
// there, else added at the end of its section, else added with a new section at the end. Every
// other line keeps its bytes and its line end; new lines end in CR LF. `value` holds no line break.
QByteArray setValue(const QByteArray &text, const QString &section, const QString &key,
                    const QByteArray &value);

// A whole 32-bit integer: optional sign, then decimal digits, or hexadecimal after "$" or "0x"
// (bit pattern up to 32 bits, so $FFFFFFFF is -1); blanks around it are allowed.
std::optional<qint32> parseInteger(const QByteArray &value);

} // namespace ini

// The section of this program's keys.
inline const QString OptionsSection = QStringLiteral("options");

} // namespace kmd
