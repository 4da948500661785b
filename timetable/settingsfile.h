#pragma once
// The settings file "kmd1.ini" next to the executable, in the ini text form. Section and key
// names match without regard to case. Every call opens the file anew; nothing is cached.
// Reads never fail: a missing file, section or key, or an unreadable value, gives the default.
// A write replaces the file atomically, keeps every other section, key and line as it was, and
// throws kmd::FileError("Unable to write to <full path>") when it fails.

#include <QString>

namespace kmd {

class SettingsFile
{
public:
    explicit SettingsFile(QString path);

    // The directory of the executable followed by "kmd1.ini".
    static QString defaultPath();

    const QString &path() const { return m_path; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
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

// The section of this program's keys.
inline const QString OptionsSection = QStringLiteral("options");

} // namespace kmd
