#include "timetable/settingsfile.h"

#include "platform/fileerror.h"
#include "platform/isolated.h"
#include "platform/safefile.h"
#include "timetable/cp1251.h"
#include "timetable/programfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstring>

namespace kmd {

using platform::checkFileWritable;
using platform::FileError;
using platform::readRegularFile;
using platform::writeFileAtomically;

namespace ini {

namespace {

// Blank, tab, CR, VT, FF: what is trimmed around names and values (LF ends the line). Looked up,
// as every line is looked at several times.
constexpr std::array<bool, 256> Blanks = [] {
    std::array<bool, 256> blanks{};
    for (const char c : {' ', '\t', '\r', '\v', '\f'})
        blanks[uchar(c)] = true;
    return blanks;
}();

bool isBlank(char c)
{
    return Blanks[uchar(c)];
}

QByteArrayView trimmedView(QByteArrayView bytes)
{
    const char *from = bytes.data();
    const char *to = from + bytes.size();
    while (from < to && isBlank(*from))
        ++from;
    while (to > from && isBlank(to[-1]))
        --to;
    return QByteArrayView(from, to - from);
}

QByteArray trimBlanks(QByteArrayView bytes)
{
    return trimmedView(bytes).toByteArray();
}

// Letter case aside, for ASCII letters only.
char16_t foldedAscii(char16_t c)
{
    return c >= 'A' && c <= 'Z' ? char16_t(c + ('a' - 'A')) : c;
}

// A section or key name as looked for. The program's names are ASCII: those are compared
// character by character with the bytes of the line, letter case aside, without decoding every
// line of the file or making a copy of the name.
class Name
{
public:
    explicit Name(const QString &name)
        : m_text(name)
        , m_ascii(std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; }))
    {}

    bool matches(QByteArrayView bytes) const
    {
        const QByteArrayView stored = trimmedView(bytes);
        if (!m_ascii)
            return QString::fromLocal8Bit(stored).compare(m_text, Qt::CaseInsensitive) == 0;
        // A byte of 0x80 or more is no ASCII letter and never equals one of the name's.
        if (stored.size() != m_text.size())
            return false;
        const QChar *name = m_text.constData();
        for (qsizetype i = 0; i < stored.size(); ++i) {
            if (foldedAscii(uchar(stored[i])) != foldedAscii(name[i].unicode()))
                return false;
        }
        return true;
    }

private:
    const QString &m_text;
    bool m_ascii;
};

// One line of the file: where its text starts, how long the text is (without CR LF or LF),
// where the next line starts, and whether it has a line end at all (the last one may not).
struct Line
{
    qsizetype start;
    qsizetype length;
    qsizetype next;
    bool ended;
};

// The lines of a text one after the other, found as they are asked for.
class Lines
{
public:
    explicit Lines(QByteArrayView text)
        : m_text(text)
    {}

    bool next(Line *line)
    {
        if (m_start >= m_text.size())
            return false;
        const qsizetype lf = m_text.indexOf('\n', m_start);
        if (lf < 0) {
            *line = {m_start, m_text.size() - m_start, m_text.size(), false};
        } else {
            const qsizetype end = lf > m_start && m_text[lf - 1] == '\r' ? lf - 1 : lf;
            *line = {m_start, end - m_start, lf + 1, true};
        }
        m_start = line->next;
        return true;
    }

private:
    QByteArrayView m_text;
    qsizetype m_start = 0;
};

// The section name of a "[name]" line, or nothing for any other line.
std::optional<QByteArrayView> sectionName(QByteArrayView line)
{
    const char *p = line.data();
    const char *end = p + line.size();
    while (p < end && isBlank(*p))
        ++p;
    if (p == end || *p != '[')
        return std::nullopt;
    const char *close
        = static_cast<const char *>(std::memchr(p + 1, ']', std::size_t(end - p - 1)));
    if (!close)
        return std::nullopt;
    return QByteArrayView(p + 1, close - p - 1);
}

// Where, in `text`, a key of a section lies.
struct Place
{
    bool section = false; // the section is there
    Line lastEntry{};     // its last non-blank line (the section line at least)
    bool key = false;     // the key is there, in the line
    Line keyLine{};
    qsizetype equals = -1; // offset of its "=" in the text
};

// Looks as far as the key, or to the end of its section where the key is missing.
Place locate(QByteArrayView text, const QString &section, const QString &key)
{
    Place place;
    const Name sectionWanted(section);
    const Name keyWanted(key);
    Lines lines(text);
    Line at;
    while (lines.next(&at)) {
        const QByteArrayView line = text.sliced(at.start, at.length);
        if (const auto name = sectionName(line)) {
            if (place.section)
                break; // only the first section of that name counts
            if (sectionWanted.matches(*name)) {
                place.section = true;
                place.lastEntry = at;
            }
            continue;
        }
        if (!place.section)
            continue;
        if (!trimmedView(line).isEmpty())
            place.lastEntry = at;
        const qsizetype eq = line.indexOf('=');
        if (eq >= 0 && keyWanted.matches(line.first(eq))) {
            place.key = true;
            place.keyLine = at;
            place.equals = at.start + eq;
            break;
        }
    }
    return place;
}

QByteArray lineOf(const QString &key, const QByteArray &value)
{
    return key.toLocal8Bit() + '=' + value + "\r\n";
}

constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF", 3);

// The text after its byte-order mark, if it has one.
QByteArrayView withoutByteOrderMark(QByteArrayView text)
{
    return text.startsWith(ByteOrderMark) ? text.sliced(ByteOrderMark.size()) : text;
}

} // namespace

std::optional<QByteArray> findValue(const QByteArray &bytes, const QString &section,
                                    const QString &key)
{
    const QByteArrayView text = withoutByteOrderMark(bytes);
    const Place place = locate(text, section, key);
    if (!place.key)
        return std::nullopt;
    const Line &line = place.keyLine;
    const qsizetype from = place.equals + 1;
    return trimBlanks(text.sliced(from, line.start + line.length - from));
}

QByteArray setValue(const QByteArray &bytes, const QString &section, const QString &key,
                    const QByteArray &value)
{
    // A byte-order mark stays in front of whatever the rest becomes.
    const QByteArrayView text = withoutByteOrderMark(bytes);
    const QByteArrayView mark = QByteArrayView(bytes).first(bytes.size() - text.size());
    const Place place = locate(text, section, key);
    QByteArray result;
    result.reserve(bytes.size() + key.size() + section.size() + value.size() + 8);
    result.append(mark);

    if (place.key) {
        // Keep the key as written and everything up to "="; only the value changes.
        const Line &line = place.keyLine;
        result.append(text.first(place.equals + 1));
        result.append(value);
        result.append(text.sliced(line.start + line.length));
        return result;
    }
    if (place.section) {
        const Line &last = place.lastEntry;
        result.append(text.first(last.next));
        if (!last.ended)
            result.append("\r\n");
        result.append(lineOf(key, value));
        result.append(text.sliced(last.next));
        return result;
    }
    result.append(text);
    if (!text.isEmpty() && !text.endsWith('\n'))
        result.append("\r\n");
    result.append('[' + section.toLocal8Bit() + "]\r\n");
    result.append(lineOf(key, value));
    return result;
}

std::optional<qint32> parseInteger(const QByteArray &value)
{
    const QByteArrayView text = trimmedView(value);
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0'
               && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size())
        return std::nullopt;

    // Hexadecimal is a bit pattern of up to 32 bits; decimal must lie within the signed range.
    const quint64 limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    quint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    quint32 bits = static_cast<quint32>(magnitude);
    if (negative)
        bits = 0u - bits;
    return static_cast<qint32>(bits);
}

QString decodeText(const QByteArray &value)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(value);
    if (!utf8.hasError())
        return text;
    // Windows keeps the names in its code page, which for this program's users is Windows-1251.
    return cp1251::decode(value);
}

} // namespace ini

namespace {

QString fullPath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

SettingsFile::SettingsFile(QString path)
    : m_path(std::move(path))
{}

QString SettingsFile::defaultPath()
{
    return programFiles().settingsPath;
}

namespace {

QByteArray readSettings(const QString &path)
{
    try {
        return readRegularFile(path, MaxSettingsFileSize).value_or(QByteArray());
    } catch (const FileError &) {
        return QByteArray();
    }
}

std::optional<QByteArray> readValue(const QString &path, const QString &section, const QString &key)
{
    return ini::findValue(readSettings(path), section, key);
}

QString shownWithBreaks(const QByteArray &value)
{
    QString text = ini::decodeText(value);
    text.replace(QLatin1String("\r\n"), QStringLiteral("⏎"));
    text.replace(QLatin1Char('\n'), QStringLiteral("⏎"));
    text.replace(QLatin1Char('\r'), QStringLiteral("⏎"));
    return text;
}

void writeValue(const QString &path, const QString &section, const QString &key,
                const QByteArray &value)
{
    // A line break would end the entry early and turn the rest of the value into other entries.
    if (value.contains('\n') || value.contains('\r'))
        throw FileError(QStringLiteral("Текст «%1» нельзя записать в файл настроек: в нём есть "
                                       "перевод строки")
                            .arg(platform::isolated(shownWithBreaks(value))));

    const auto failure = [&path] {
        return FileError(QStringLiteral("Unable to write to ")
                         + platform::isolated(fullPath(path)));
    };
    const auto readWhole = [&] {
        try {
            // Rewriting a file that could not be read whole would lose its other entries;
            // something that is not a settings file at all (a device, a FIFO, a huge file) is
            // left alone.
            return readRegularFile(path, MaxSettingsFileSize).value_or(QByteArray());
        } catch (const FileError &) {
            throw failure();
        }
    };
    // The file is read again right before it is replaced: a line that another program (or
    // another copy of this one) changed while the new file was being written is kept, and the
    // key is set anew on the changed text. Only the last few microseconds before the rename
    // remain open to a change, as with any program that replaces a file whole.
    constexpr int Tries = 8;
    // Among copies of this program the lock makes the read and the replacement one step.
    const platform::FileUpdateLock lock(path);
    QByteArray text = readWhole();
    for (int attempt = 1;; ++attempt) {
        try {
            const QByteArray written = ini::setValue(text, section, key, value);
            // Start-up writes back the lesson count it has just read: a write that changes no
            // byte proves it could be done but spares the file's replacement and the wait for
            // the disk.
            if (written == text) {
                checkFileWritable(path, written);
                return;
            }
            platform::SafeFile file(path);
            file.open();
            file.write(written);
            QByteArray now;
            if (file.commitIf([&] { return (now = readWhole()) == text || attempt == Tries; }))
                return;
            text = now;
        } catch (const FileError &) {
            throw failure();
        }
    }
}

} // namespace

SettingText SettingsFile::readText(const QString &section, const QString &key,
                                   const QString &defaultValue) const
{
    const auto value = readValue(m_path, section, key);
    if (!value)
        return {defaultValue, false};
    SettingText read{ini::decodeText(*value), false};
    if (read.text.size() > MaxSettingTextLength) {
        read.text.truncate(MaxSettingTextLength);
        if (read.text.back().isHighSurrogate())
            read.text.chop(1);
        read.cut = true;
    }
    return read;
}

qint32 SettingsFile::readInteger(const QString &section, const QString &key,
                                 qint32 defaultValue) const
{
    const auto value = readValue(m_path, section, key);
    if (!value)
        return defaultValue;
    return ini::parseInteger(*value).value_or(defaultValue);
}

bool SettingsFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void SettingsFile::writeString(const QString &section, const QString &key,
                               const QString &value) const
{
    writeValue(m_path, section, key, value.toLocal8Bit());
}

void SettingsFile::writeInteger(const QString &section, const QString &key, qint32 value) const
{
    writeValue(m_path, section, key, QByteArray::number(value));
}

void SettingsFile::writeBool(const QString &section, const QString &key, bool value) const
{
    writeValue(m_path, section, key, value ? "1" : "0");
}

SettingText SettingsFile::readText(const SettingKey &key) const
{
    return readText(OptionsSection, QLatin1String(key.readName), QLatin1String(key.defaultText));
}

qint32 SettingsFile::readNumber(const SettingKey &key) const
{
    return readInteger(OptionsSection, QLatin1String(key.readName), key.defaultNumber);
}

bool SettingsFile::readFlag(const SettingKey &key) const
{
    return readBool(OptionsSection, QLatin1String(key.readName), key.defaultNumber != 0);
}

void SettingsFile::writeText(const SettingKey &key, const QString &value) const
{
    writeString(OptionsSection, QLatin1String(key.writtenName), value);
}

void SettingsFile::writeNumber(const SettingKey &key, qint32 value) const
{
    writeInteger(OptionsSection, QLatin1String(key.writtenName), value);
}

void SettingsFile::writeFlag(const SettingKey &key, bool value) const
{
    writeBool(OptionsSection, QLatin1String(key.writtenName), value);
}

} // namespace kmd
