/*
 * Runs the Python checker on a calendar file and turns its exit code and JSON answer into a
 * CalendarCheck. An absent interpreter or exit code 2 leaves parserFound false; a run that fails
 * or gives no answer is reported among the problems.
 */
#include "calendarcheck.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace kmdtest {

CalendarCheck checkCalendarFile(const QString &path)
{
    CalendarCheck check;
    // Debian's own python has the Debian package; another python3 on PATH may not.
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFile::exists(python))
        return check;
    QProcess process;
    process.start(python, {QStringLiteral(KMD_ICALCHECK), path});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        // Set although the run failed, so that a hang or a crash shows up as a problem and not as
        // an absent parser.
        check.parserFound = true;
        check.problems << QStringLiteral("the check did not finish: ") + process.errorString();
        return check;
    }
    if (process.exitCode() == 2)
        return check;
    check.parserFound = true;
    const QJsonObject result = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    for (const QJsonValue &p : result.value(QStringLiteral("problems")).toArray())
        check.problems << p.toString();
    // Output that is not a JSON object ends here too, since it is read as an empty object.
    if (result.isEmpty())
        check.problems << QStringLiteral("no answer: ")
                + QString::fromUtf8(process.readAllStandardError());
    check.events = result.value(QStringLiteral("events")).toArray();
    return check;
}

} // namespace kmdtest
