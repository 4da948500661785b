#include "calendar/tclock.h"

#include <array>

namespace {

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
    QStringLiteral("Январь"), QStringLiteral("Февраль"), QStringLiteral("Март"),
    QStringLiteral("Апрель"), QStringLiteral("Май"), QStringLiteral("Июнь"),
    QStringLiteral("Июль"), QStringLiteral("Август"), QStringLiteral("Сентябрь"),
    QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"), QStringLiteral("Декабрь"),
};

const std::array<QString, 12> MonthGenitives = {
    QStringLiteral("января"), QStringLiteral("февраля"), QStringLiteral("марта"),
    QStringLiteral("апреля"), QStringLiteral("мая"), QStringLiteral("июня"),
    QStringLiteral("июля"), QStringLiteral("августа"), QStringLiteral("сентября"),
    QStringLiteral("октября"), QStringLiteral("ноября"), QStringLiteral("декабря"),
};

// Monday first, as QDate::dayOfWeek() counts.
const std::array<QString, 7> WeekdayNames = {
    QStringLiteral("Понедельник"), QStringLiteral("Вторник"), QStringLiteral("Среда"),
    QStringLiteral("Четверг"), QStringLiteral("Пятница"), QStringLiteral("Суббота"),
    QStringLiteral("Воскресение"),
};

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
{
}

void TClock::setTimeSource(TimeSource source)
{
    timeSource() = std::move(source);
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
    return static_cast<quint16>((monday0 - static_cast<int>(m_firstDayWeek) + 7) % 7 + 1);
}

QString TClock::StrMonth()
{
    return MonthNames[Month() - 1];
}

QString TClock::StrDay_Week()
{
    return WeekdayNames[now().date().dayOfWeek() - 1];
}

QString TClock::GetDTFormat(quint8 code)
{
    // Every element reads the clock on its own, the way the properties do.
    const auto hh = [this] { return twoDigits(Hour()); };
    const auto mi = [this] { return twoDigits(Min()); };
    const auto ss = [this] { return twoDigits(Sec()); };
    const auto dd = [this] { return twoDigits(Day()); };
    const auto mo = [this] { return twoDigits(Month()); };
    const auto yyyy = [this] { return QString::number(Year()); };
    const auto yy = [this] { return QString::number(Year()).mid(2, 2); };
    const auto mg = [this] { return MonthGenitives[Month() - 1]; };
    const auto wd = [this] { return StrDay_Week(); };
    const QString year = QStringLiteral(" г.");

    switch (code) {
    case 0:
        return hh() + u':' + mi() + u' ' + dd() + u' ' + mg() + u' ' + yyyy() + year;
    case 1:
        return hh() + u':' + mi() + u' ' + dd() + u'.' + mo() + u'.' + yy();
    case 2:
        return dd() + u' ' + mg() + u' ' + yyyy() + year + QStringLiteral(", ") + wd();
    case 3:
        return dd() + u' ' + mg() + u' ' + yyyy() + year;
    case 4:
        return dd() + u'.' + mo() + u'.' + yyyy();
    case 5:
        return dd() + u'.' + mo() + u'.' + yy();
    case 6:
        return dd() + u'/' + mo() + u'/' + yy();
    case 7:
        return yyyy() + u'-' + mo() + u'-' + dd();
    case 8:
        return dd() + u'.' + mo();
    case 9:
        return mo() + u'.' + yy();
    case 10:
        return hh() + QStringLiteral(" час. ") + mi() + QStringLiteral(" мин. ") + ss() + QStringLiteral(" сек. ");
    case 11:
        return hh() + QStringLiteral(" час. ") + mi() + QStringLiteral(" мин. ");
    case 12:
        return hh() + u':' + mi() + u':' + ss();
    case 13:
        return hh() + u':' + mi();
    case 14:
    case 15: {
        // Noon and midnight both count as "am"; only 13 to 23 are written on the 12-hour dial.
        const quint16 hour = Hour();
        const bool pm = hour > 12;
        QString text = pm ? QString::number(hour - 12) : twoDigits(hour);
        text += u':' + mi();
        if (code == 14)
            text += u':' + ss();
        return text + (pm ? QStringLiteral("pm") : QStringLiteral("am"));
    }
    default:
        return QString();
    }
}
