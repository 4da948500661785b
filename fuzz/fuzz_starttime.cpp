// The start-time reader on any text a timetable file can hold, and the lesson spans made from
// nine of them. Every text either reads to a time whose writing ("8.05" and "8:05") reads back
// the same, or is refused, exactly as the rule says: blanks around, an hour of one or two ASCII
// digits up to 23, "." or ":", two digits of minutes up to 59. The spans keep their lessons'
// starts, in order, each running to the next later start of the day.
//
// Input: the texts of lessons 1 to 9, in Windows-1251, split at LF; the first is also read alone.

#include "calendar/lessontimes.h"
#include "timetable/cp1251.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The rule, written out once more on its own.
std::optional<int> byTheRule(QStringView text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && (text[from] == u' ' || text[from] == u'\t'))
        ++from;
    while (to > from && (text[to - 1] == u' ' || text[to - 1] == u'\t'))
        --to;
    const QStringView t = text.sliced(from, to - from);
    const qsizetype n = t.size();
    if (n != 4 && n != 5)
        return std::nullopt;
    const qsizetype sep = n - 3;
    if (t[sep] != u'.' && t[sep] != u':')
        return std::nullopt;
    for (qsizetype i = 0; i < n; ++i) {
        if (i != sep && !isAsciiDigit(t[i]))
            return std::nullopt;
    }
    const int hour = (sep == 2 ? (t[0].unicode() - u'0') * 10 : 0) + (t[sep - 1].unicode() - u'0');
    const int minute = (t[sep + 1].unicode() - u'0') * 10 + (t[sep + 2].unicode() - u'0');
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return hour * 60 + minute;
}

// A failed check names its line before it ends the run.
void check(bool condition, int line = __builtin_LINE())
{
    if (!condition) {
        std::fprintf(stderr, "check failed at %s:%d\n", __FILE__, line);
        abort();
    }
}

void checkOne(const QString &text)
{
    const std::optional<int> read = kmd::readStartTime(text);
    check(read == byTheRule(text));
    if (!read)
        return;
    check(*read >= 0 && *read < kmd::MinutesPerDay);
    const QString minutes = QString::number(*read % 60).rightJustified(2, u'0');
    for (const QChar separator : {QChar(u'.'), QChar(u':')}) {
        const QString written = QString::number(*read / 60) + separator + minutes;
        check(kmd::readStartTime(written) == read);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList times;
    for (const QByteArray &line : bytes.split('\n')) {
        if (times.size() == 9)
            break;
        times << kmd::cp1251::decode(line);
    }
    while (times.size() < 9)
        times << QString();
    for (const QString &t : times)
        checkOne(t);

    const std::vector<kmd::LessonSlot> spans = kmd::lessonSlots(times);
    int readable = 0;
    for (const QString &t : times)
        readable += kmd::readStartTime(t) ? 1 : 0;
    check(int(spans.size()) == readable);
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const kmd::LessonSlot &s = spans[i];
        check(s.lesson >= 1 && s.lesson <= 9 && kmd::readStartTime(times[s.lesson - 1]) == s.start);
        if (i > 0)
            check(spans[i - 1].start <= s.start);
        std::optional<int> next;
        for (const kmd::LessonSlot &o : spans) {
            if (o.start > s.start && (!next || o.start < *next))
                next = o.start;
        }
        check(s.nextStart == next);
        check(s.end(90) <= s.runsUntil(90));
    }
    return 0;
}
