#include "export/icalendar.h"

#include "timetable/cp1251.h"
#include "timetable/daylessons.h"

namespace kmd {

namespace {

constexpr qsizetype LineOctets = 75;

bool isUtf8Continuation(char c)
{
    return (uchar(c) & 0xC0) == 0x80;
}

QByteArray dateText(QDate date)
{
    return date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

// A floating date and time `minutes` after the midnight that begins `date`; a lesson may reach
// into the next day.
QByteArray localTimeText(QDate date, int minutes)
{
    const QDate day = date.addDays(minutes / MinutesPerDay);
    const int inDay = minutes % MinutesPerDay;
    return dateText(day) + 'T'
        + QTime(inDay / 60, inDay % 60).toString(QStringLiteral("HHmmss")).toLatin1();
}

class CalendarBuilder
{
public:
    void line(const QByteArray &name, const QByteArray &value)
    {
        m_out += foldContentLine(name + ':' + value);
    }
    void text(const QByteArray &name, const QByteArray &bytes)
    {
        line(name, calendarText(cp1251::decode(bytes)));
    }
    QByteArray take() { return std::move(m_out); }

private:
    QByteArray m_out;
};

void writeEvent(CalendarBuilder &out, QDate date, const DatedLesson &lesson,
                const CalendarOptions &options, const QByteArray &stamp)
{
    out.line("BEGIN", "VEVENT");
    out.line("UID",
             "kmd-" + dateText(date) + '-' + QByteArray::number(lesson.lesson) + "@kortelmund");
    out.line("DTSTAMP", stamp);
    if (lesson.slot) {
        out.line("DTSTART", localTimeText(date, lesson.slot->start));
        out.line("DTEND", localTimeText(date, lesson.slot->end(options.lessonMinutes)));
    } else {
        out.line("DTSTART;VALUE=DATE", dateText(date));
        out.line("DTEND;VALUE=DATE", dateText(date.addDays(1)));
    }
    out.text("SUMMARY", lesson.para.pred);
    if (isNamed(lesson.para.tip))
        out.text("DESCRIPTION", lesson.para.tip);
    if (isNamed(lesson.para.aud))
        out.text("LOCATION", lesson.para.aud);
    out.line("END", "VEVENT");
}

} // namespace

QByteArray calendarText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        case u';':
            escaped += QStringLiteral("\\;");
            break;
        case u',':
            escaped += QStringLiteral("\\,");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        case u'\t':
            escaped += c;
            break;
        default:
            // The format has no way to carry the other control characters.
            if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
                escaped += c;
            break;
        }
    }
    return escaped.toUtf8();
}

QByteArray foldContentLine(const QByteArray &line)
{
    QByteArray out;
    qsizetype lineStart = 0; // where the current physical line's octets begin in `line`
    qsizetype room = LineOctets;
    for (qsizetype i = 0; i < line.size();) {
        // The next character: a lead octet with its continuation octets.
        qsizetype end = i + 1;
        while (end < line.size() && isUtf8Continuation(line[end]))
            ++end;
        if (end - lineStart > room) {
            out += line.sliced(lineStart, i - lineStart);
            out += "\r\n ";
            lineStart = i;
            room = LineOctets - 1; // the leading blank takes one octet
        }
        i = end;
    }
    out += line.sliced(lineStart);
    out += "\r\n";
    return out;
}

CalendarFile writeCalendar(const Timetable &timetable, const CalendarOptions &options)
{
    CalendarBuilder out;
    out.line("BEGIN", "VCALENDAR");
    out.line("VERSION", "2.0");
    out.line("PRODID", "-//Kortelmund//Kortelmund 2.2//RU");
    out.line("CALSCALE", "GREGORIAN");
    out.line("METHOD", "PUBLISH");
    out.line("X-WR-CALNAME", calendarText(QStringLiteral("Расписание")));

    const QByteArray stamp
        = options.stamp.toUTC().toString(QStringLiteral("yyyyMMddTHHmmssZ")).toLatin1();
    int events = 0;
    for (QDate date = options.first; date.isValid() && date <= options.last;
         date = date.addDays(1)) {
        for (const DatedLesson &lesson :
             lessonsOn(timetable, date, options.weekOffset, options.rows)) {
            writeEvent(out, date, lesson, options, stamp);
            ++events;
        }
    }
    out.line("END", "VCALENDAR");
    return {out.take(), events};
}

} // namespace kmd
