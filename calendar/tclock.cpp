/*
 * Reads the local time through one process-wide source and turns it into numbers and Russian
 * texts. The date and time getters go through now(), which asks the replaceable source or, when
 * that is empty, the system clock. GetDTFormat() expands a pattern chosen by code, calling those
 * getters for its elements, so one text may combine several reads. The only field a TClock adds is
 * its first weekday, which affects Day_Week() but not the weekday's name.
 */
#include "calendar/tclock.h"

#include <array>

namespace {

// A local static is built on the first call, so a clock read during another static's
// initialisation finds it ready.
TClock::TimeSource &timeSource()
{
    static TClock::TimeSource source;
    return source;
}

QDateTime now()
{
    const TClock::TimeSource &source = timeSource();
    return source ? source() : QDateTime::currentDateTime();
}

const std::array<QString, 12> MonthNames = {
    QStringLiteral("Январь"),  QStringLiteral("Февраль"), QStringLiteral("Март"),
    QStringLiteral("Апрель"),  QStringLiteral("Май"),     QStringLiteral("Июнь"),
    QStringLiteral("Июль"),    QStringLiteral("Август"),  QStringLiteral("Сентябрь"),
    QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"),  QStringLiteral("Декабрь"),
};

// The case that follows a day number: StrMonth() gives "Январь", while the patterns write "05
// января".
const std::array<QString, 12> MonthGenitives = {
    QStringLiteral("января"),  QStringLiteral("февраля"), QStringLiteral("марта"),
    QStringLiteral("апреля"),  QStringLiteral("мая"),     QStringLiteral("июня"),
    QStringLiteral("июля"),    QStringLiteral("августа"), QStringLiteral("сентября"),
    QStringLiteral("октября"), QStringLiteral("ноября"),  QStringLiteral("декабря"),
};

// Monday first, as QDate::dayOfWeek() counts.
const std::array<QString, 7> WeekdayNames = {
    QStringLiteral("Понедельник"), QStringLiteral("Вторник"), QStringLiteral("Среда"),
    QStringLiteral("Четверг"),     QStringLiteral("Пятница"), QStringLiteral("Суббота"),
    QStringLiteral("Воскресение"),
};

// Pads to at least two digits: 7 becomes "07", while a longer number passes unchanged.
QString twoDigits(quint16 value)
{
    QString text = QString::number(value);
    if (text.size() == 1)
        text.prepend(QLatin1Char('0'));
    return text;
}

} // namespace

TClock::TClock(QObject *owner)
    : QObject(owner)
{}

void TClock::setTimeSource(TimeSource source)
{
    timeSource() = std::move(source);
}

QDateTime TClock::currentDateTime()
{
    return now();
}

quint16 TClock::Year()
{
    return static_cast<quint16>(now().date().year());
}

quint16 TClock::Month()
{
    return static_cast<quint16>(now().date().month());
}

quint16 TClock::Day()
{
    return static_cast<quint16>(now().date().day());
}

quint16 TClock::Hour()
{
    return static_cast<quint16>(now().time().hour());
}

quint16 TClock::Min()
{
    return static_cast<quint16>(now().time().minute());
}

quint16 TClock::Sec()
{
    return static_cast<quint16>(now().time().second());
}

quint16 TClock::Day_Week()
{
    const int monday0 = now().date().dayOfWeek() - 1; // 0 Monday .. 6 Sunday
    // In C++ the result of % takes the sign of the dividend, so 7 is added first. With Sunday (6)
    // as the first day, Monday gives (0 - 6 + 7) % 7 + 1 = 2 and Sunday gives 1.
    return static_cast<quint16>((monday0 - static_cast<int>(m_firstDayWeek) + 7) % 7 + 1);
}

QString TClock::StrMonth()
{
    // Months count from 1 and the table from 0; the source must give a valid date, since an
    // invalid one has month 0.
    return MonthNames[Month() - 1];
}

QString TClock::StrDay_Week()
{
    // Indexed by the fixed Monday-first number: Day_Week() shifts with the chosen first day and
    // would pick another name.
    return WeekdayNames[now().date().dayOfWeek() - 1];
}

QString TClock::GetDTFormat(quint8 code)
{
    // Elements in braces, everything else literal. The elements are read one after another in
    // text order, each from a fresh read of the clock, as the properties are.
    static const std::array<QString, 14> Patterns = {
        QStringLiteral("{HH}:{MI} {DD} {MG} {YYYY} г."),
        QStringLiteral("{HH}:{MI} {DD}.{MO}.{YY}"),
        QStringLiteral("{DD} {MG} {YYYY} г., {WD}"),
        QStringLiteral("{DD} {MG} {YYYY} г."),
        QStringLiteral("{DD}.{MO}.{YYYY}"),
        QStringLiteral("{DD}.{MO}.{YY}"),
        QStringLiteral("{DD}/{MO}/{YY}"),
        QStringLiteral("{YYYY}-{MO}-{DD}"),
        QStringLiteral("{DD}.{MO}"),
        QStringLiteral("{MO}.{YY}"),
        QStringLiteral("{HH} час. {MI} мин. {SS} сек. "),
        QStringLiteral("{HH} час. {MI} мин. "),
        QStringLiteral("{HH}:{MI}:{SS}"),
        QStringLiteral("{HH}:{MI}"),
    };
    if (code == 14 || code == 15) {
        // Noon and midnight both count as "am"; only 13 to 23 are written on the 12-hour dial.
        const quint16 hour = Hour();
        const bool pm = hour > 12;
        // Afternoon hours go without a leading zero, the others with one: 13:05 gives "1:05pm",
        // 9:05 gives "09:05am".
        QString text = pm ? QString::number(hour - 12) : twoDigits(hour);
        text += u':';
        text += twoDigits(Min());
        if (code == 14) {
            text += u':';
            text += twoDigits(Sec());
        }
        return text + (pm ? QStringLiteral("pm") : QStringLiteral("am"));
    }
    if (code >= Patterns.size())
        return QString();

    const QString &pattern = Patterns[code];
    QString text;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != u'{') {
            text += pattern[i];
            continue;
        }
        // For "{HH}:{MI}" at i = 0, close is 3 and the element is the 2 characters from index 1.
        // Each opening brace in the table has its partner, so the search succeeds.
        const qsizetype close = pattern.indexOf(u'}', i);
        const QStringView element = QStringView(pattern).sliced(i + 1, close - i - 1);
        // Leaves i on the closing brace, which the loop's own step then passes.
        i = close;
        if (element == u"HH")
            text += twoDigits(Hour());
        else if (element == u"MI")
            text += twoDigits(Min());
        else if (element == u"SS")
            text += twoDigits(Sec());
        else if (element == u"DD")
            text += twoDigits(Day());
        else if (element == u"MO")
            text += twoDigits(Month());
        else if (element == u"YYYY")
            text += QString::number(Year());
        else if (element == u"YY")
            text += QString::number(Year()).mid(2, 2);
        else if (element == u"MG")
            text += MonthGenitives[Month() - 1];
        else if (element == u"WD")
            text += StrDay_Week();
    }
    return text;
}
