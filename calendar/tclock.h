#pragma once
// The calendar clock: today's date parts, the weekday number counted from a chosen first day,
// and Russian date and time texts. Every read samples the current local time afresh, through a
// time source that tests can replace.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

enum TDW { dwMonday, dwTuesday, dwWednesday, dwThursday, dwFriday, dwSaturday, dwSunday };

class TClock : public QObject
{
    Q_OBJECT
public:
    using TimeSource = std::function<QDateTime()>;

    explicit TClock(QObject *owner = nullptr);

    // Replaces the source of the current local date and time for every clock; an empty function
    // restores the system clock.
    static void setTimeSource(TimeSource source);
    // The current local date and time from that source.
    static QDateTime currentDateTime();

    quint16 Year();
    quint16 Month();
    quint16 Day();
    quint16 Hour();
    quint16 Min();
    quint16 Sec();
    quint16 Day_Week();
    QString StrMonth();
    QString StrDay_Week();

    TDW FirstDayWeek() const { return m_firstDayWeek; }
    void setFirstDayWeek(TDW day) { m_firstDayWeek = day; }

    // One of the sixteen date and time texts (codes 0 to 15); any other code gives "".
    QString GetDTFormat(quint8 code);

private:
    TDW m_firstDayWeek = dwMonday;
};
