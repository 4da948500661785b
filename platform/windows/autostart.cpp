#include "platform/autostart.h"

#include "platform/fileerror.h"

#include <QDir>
#include <QSettings>

namespace platform {

namespace {

const QString RunKey
    = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");

QString commandLine(const LoginStart &start)
{
    QString line = QLatin1Char('"') + QDir::toNativeSeparators(start.program) + QLatin1Char('"');
    for (const QString &argument : start.arguments)
        line += QLatin1Char(' ') + argument;
    return line;
}

} // namespace

bool startsAtLogin(const QString &id)
{
    return QSettings(RunKey, QSettings::NativeFormat).contains(id);
}

void setStartsAtLogin(const LoginStart &start, bool on)
{
    QSettings run(RunKey, QSettings::NativeFormat);
    if (on)
        run.setValue(start.id, commandLine(start));
    else
        run.remove(start.id);
    run.sync();
    if (run.status() != QSettings::NoError)
        throw FileError(QStringLiteral("Unable to write to ") + RunKey);
}

} // namespace platform
