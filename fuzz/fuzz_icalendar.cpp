// The iCalendar writer on any texts of a lesson and any earlier file at the place it writes to.
// Every line of the file is at most 75 octets and ends with CR LF; the lines, unfolded, are the
// fixed lines of the file and of one event, so a text adds no property and no line of its own;
// and each text property, unescaped, gives back the text written (its characters that the format
// cannot carry left out). Over an earlier file (any bytes), the lines keep those rules too.
//
// Input: byte 0 the first-week offset (bit 0) and the rows shown (bits 4-7); then, split at NUL,
// the subject, the type, the room and the start time in Windows-1251, and the rest an earlier
// file.

#include "export/icalendar.h"
#include "timetable/cp1251.h"
#include "timetable/daylessons.h"

#include <QBuffer>
#include <QList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// A failed check names its line before it ends the run.
void check(bool condition, int line = __builtin_LINE())
{
    if (!condition) {
        std::fprintf(stderr, "check failed at %s:%d\n", __FILE__, line);
        abort();
    }
}

bool startsWith(QByteArrayView bytes, QByteArrayView prefix)
{
    return bytes.size() >= prefix.size() && bytes.first(prefix.size()) == prefix;
}

// The value of a TEXT property read back; false for an escape the writer never makes or a
// separator left bare.
bool unescape(QByteArrayView value, QByteArray *text)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == ';' || c == ',')
            return false;
        if (c != '\\') {
            *text += c;
            continue;
        }
        if (++i == value.size())
            return false;
        switch (value[i]) {
        case '\\':
        case ';':
        case ',':
            *text += value[i];
            break;
        case 'n':
            *text += '\n';
            break;
        default:
            return false;
        }
    }
    return true;
}

// What a TEXT property carries of `bytes`: the characters the format can hold.
QByteArray carried(const QByteArray &bytes)
{
    QString text;
    for (const QChar c : kmd::cp1251::decode(bytes)) {
        if (c == u'\t' || c == u'\n' || (c.unicode() >= 0x20 && c.unicode() != 0x7F))
            text += c;
    }
    return text.toUtf8();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, qsizetype(size) - 1);
    QByteArrayList parts;
    qsizetype at = 0;
    for (int i = 0; i < 4; ++i) {
        const qsizetype nul = input.indexOf('\0', at);
        parts << input.mid(at, nul < 0 ? -1 : nul - at);
        at = nul < 0 ? input.size() : nul + 1;
    }
    QByteArray earlier = input.mid(at);

    // Every other lesson empty; made once, the copies share its texts.
    static const kmd::Timetable empty = [] {
        kmd::Timetable t;
        for (kmd::TPara &p : t.grid.cells())
            p = {"-", "-", "-", 0};
        return t;
    }();
    kmd::Timetable timetable = empty;
    timetable.grid.at(1, 1, 1) = {parts[0], parts[1], parts[2], 0};
    timetable.grid.at(2, 1, 1) = {parts[0], parts[1], parts[2], 0};
    timetable.times[0] = parts[3];
    kmd::CalendarOptions options;
    options.first = options.last = QDate(2024, 9, 9); // a Monday
    options.weekOffset = data[0] & 1;
    options.rows = 1 + (data[0] >> 4) % kmd::Lessons;
    options.stamp = QDateTime(QDate(2024, 9, 1), QTime(12, 0), Qt::UTC);

    QBuffer device(&earlier);
    device.open(QIODevice::ReadOnly);
    QByteArray file;
    const kmd::CalendarWritten written = kmd::writeCalendar(
        timetable, options, [&file](QByteArrayView piece) { file.append(piece); }, {},
        earlier.isEmpty() ? nullptr : &device);

    // Physical lines: CR LF after each, none longer than 75 octets, no other line break.
    if (qEnvironmentVariableIsSet("KMD_FUZZ_SHOW"))
        std::fwrite(file.constData(), 1, std::size_t(file.size()), stderr);
    check(file.endsWith("\r\n"));
    QByteArrayList lines;
    for (qsizetype from = 0; from < file.size();) {
        const qsizetype crlf = file.indexOf("\r\n", from);
        check(crlf >= 0);
        const QByteArrayView line = QByteArrayView(file).sliced(from, crlf - from);
        check(line.size() <= 75 && !line.contains('\n') && !line.contains('\r'));
        if (startsWith(line, " "))
            lines.last() += line.sliced(1);
        else
            lines << line.toByteArray();
        from = crlf + 2;
    }
    check(lines.first() == "BEGIN:VCALENDAR" && lines.last() == "END:VCALENDAR");
    if (!earlier.isEmpty())
        return 0;

    // The fixed lines and one event, whose texts come back whole.
    if (!kmd::isNamed(parts[0])) {
        check(written.events == 0 && lines.size() == 7);
        return 0;
    }
    check(written.events == 1 && written.cancelled == 0);
    const bool named[] = {true, kmd::isNamed(parts[1]), kmd::isNamed(parts[2])};
    const char *names[] = {"SUMMARY:", "DESCRIPTION:", "LOCATION:"};
    check(lines.size() == 14 + (named[1] ? 1 : 0) + (named[2] ? 1 : 0));
    check(lines[6] == "BEGIN:VEVENT" && startsWith(lines[7], "UID:kmd-20240909-1@")
          && startsWith(lines[8], "DTSTAMP:") && startsWith(lines[9], "DTSTART")
          && startsWith(lines[10], "DTEND") && lines[lines.size() - 2] == "END:VEVENT");
    qsizetype line = 11;
    for (int i = 0; i < 3; ++i) {
        if (!named[i])
            continue;
        check(startsWith(lines[line], names[i]));
        QByteArray text;
        check(unescape(QByteArrayView(lines[line]).sliced(qstrlen(names[i])), &text));
        check(text == carried(parts[i]));
        ++line;
    }
    return 0;
}
