/*
 * Builds, reads and removes one desktop entry file per program id, and keeps no state between
 * calls: the file itself is the answer. Switching on turns the program and its arguments into an
 * Exec line, puts that in the entry's text and writes the file whole. Asking reads the same path
 * back and looks for the lines that turn an entry off. Both directions share one path function, so
 * the id must stay the same from call to call.
 */
#include "platform/autostart.h"

#include "platform/fileerror.h"
#include "platform/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace platform {

namespace {

constexpr qint64 MaxEntrySize = 64 * 1024;

QString entryPath(const QString &id)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/") + id + QStringLiteral(".desktop");
}

// One argument of Exec as the desktop entry format quotes it: in double quotes where it holds a
// reserved character, with '"', '`', '$' and '\' escaped inside; '%' doubled everywhere. The
// value itself is a string of the format, in which a backslash is written twice.
QString execArgument(const QString &argument)
{
    QString quoted = argument;
    // Percent signs are not in the reserved set, so "100%" becomes 100%% and stays unquoted.
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument needs the quotes, or it would vanish when the arguments are joined with
    // spaces.
    const bool needsQuotes = quoted.isEmpty()
        || std::any_of(quoted.begin(), quoted.end(), [](QChar c) { return reserved.contains(c); });
    if (needsQuotes) {
        QString inner;
        for (QChar c : std::as_const(quoted)) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
                || c == QLatin1Char('\\'))
                inner += QLatin1Char('\\');
            inner += c;
        }
        quoted = QLatin1Char('"') + inner + QLatin1Char('"');
    }
    // Must come last, so that the backslashes added as escapes are doubled too: a$b becomes "a\$b"
    // and then "a\\$b", and a single backslash ends as four.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return quoted;
}

QByteArray entryText(const LoginStart &start)
{
    QStringList exec{execArgument(start.program)};
    for (const QString &argument : start.arguments)
        exec.append(execArgument(argument));
    // The three values go in with one arg() call, which never rescans what it has inserted, so a
    // "%2" within the name stays as it is.
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=%1\n"
                                  "Exec=%2\n"
                                  "Icon=%3\n"
                                  "Terminal=false\n"
                                  "X-GNOME-Autostart-enabled=true\n")
                       .arg(start.name, exec.join(QLatin1Char(' ')), start.id);
    return text.toUtf8();
}

// "Hidden=true" or GNOME's own switch turn an entry off without removing it.
bool switchedOff(const QByteArray &entry)
{
    for (const QByteArray &line : entry.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed == "Hidden=true" || trimmed == "X-GNOME-Autostart-enabled=false")
            return true;
    }
    return false;
}

} // namespace

bool startsAtLogin(const QString &id)
{
    try {
        const auto entry = readRegularFile(entryPath(id), MaxEntrySize);
        // A missing entry, a switched-off one and one that fails to read all count as not
        // starting.
        return entry && !switchedOff(*entry);
    } catch (const FileError &) {
        return false;
    }
}

void setStartsAtLogin(const LoginStart &start, bool on)
{
    const QString path = entryPath(start.id);
    if (!on) {
        QFile entry(path);
        // An entry that is already gone counts as success.
        if (entry.exists() && !entry.remove())
            throw FileError(fileErrorText(path, entry.errorString()));
        return;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw FileError(fileErrorText(folder, QStringLiteral("Permission denied")));
    // Replaces whatever entry was there, so one that the desktop had switched off is on again.
    writeFileAtomically(path, entryText(start));
}

} // namespace platform
