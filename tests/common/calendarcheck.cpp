/*
 * Runs a Python script on a calendar file and turns its exit status and JSON answer into a
 * CalendarCheck, next to helpers that check time stamps and the time zone independently. Callers
 * have to look at parserFound first: when it is false nothing was examined, and an empty problem
 * list proves nothing. The functions share no state.
 */
#include "calendarcheck.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <ctime>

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
    // This is also the way out when python cannot be started. parserFound is set so that a hang or
    // a crash counts as a problem, not as a missing parser.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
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
    // Output that is not a JSON object reads as an empty one; without this a script that died
    // would pass for a file without problems.
    if (result.isEmpty())
        check.problems << QStringLiteral("no answer: ")
                + QString::fromUtf8(process.readAllStandardError());
    check.events = result.value(QStringLiteral("events")).toArray();
    return check;
}

QByteArray utcStamp(const QDateTime &moment)
{
    const std::time_t seconds = std::time_t(moment.toSecsSinceEpoch());
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return QByteArray(text);
}

QByteArrayList stampsOf(const QByteArray &file)
{
    QByteArrayList stamps;
    // The \r stays outside the capture but is required, so a line ending in a bare \n is not
    // counted.
    static const QRegularExpression line(QStringLiteral("^DTSTAMP:(.*)\\r$"),
                                         QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &m : line.globalMatch(QString::fromLatin1(file)))
        stamps << m.captured(1).toLatin1();
    return stamps;
}

void verifyZoneInEffect()
{
    const QByteArray wanted = qgetenv("KMD_TEST_UTC_OFFSET");
    if (wanted.isEmpty())
        return;
    // A January date keeps the summer time of northern zones out of the offset.
    const QDateTime winter(QDate(2024, 1, 15), QTime(12, 0));
    QVERIFY2(winter.offsetFromUtc() == wanted.toInt(),
             qPrintable(QStringLiteral("TZ=%1 is %2 s from UTC, not %3")
                            .arg(qEnvironmentVariable("TZ"))
                            .arg(winter.offsetFromUtc())
                            .arg(QString::fromLatin1(wanted))));
}

} // namespace kmdtest
