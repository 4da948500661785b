#include "export/icalendar.h"

#include "platform/fileerror.h"
#include "platform/safefile.h"
#include "platform/systemerror.h"
#include "timetable/cp1251.h"
#include "timetable/daylessons.h"

#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QList>

#include <array>
#include <cstring>
#include <memory>

namespace kmd {

namespace {

constexpr qsizetype LineOctets = 75;
// The pieces handed to the sink: as large as the file layer writes at once.
constexpr qsizetype PieceSize = 64 * 1024;
// What one physical line may take in the buffer: its octets, the fold and a whole character's
// copy past its end.
constexpr qsizetype LineRoom = LineOctets + 8;

bool isUtf8Continuation(char c)
{
    return (uchar(c) & 0xC0) == 0x80;
}

// Digits of `value` into `out`, `width` of them with leading zeros.
void appendDigits(QByteArray &out, int value, int width)
{
    char digits[12];
    for (int i = width - 1; i >= 0; --i, value /= 10)
        digits[i] = char('0' + value % 10);
    out.append(digits, width);
}

QByteArray dateText(QDate date)
{
    if (date.year() < 1 || date.year() > 9999)
        return date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    QByteArray text;
    text.reserve(16);
    appendDigits(text, date.year(), 4);
    appendDigits(text, date.month(), 2);
    appendDigits(text, date.day(), 2);
    return text;
}

// A floating date and time `minutes` after the midnight that begins `date`; a lesson may reach
// into the next day.
QByteArray localTimeText(QDate date, int minutes)
{
    const int inDay = minutes % MinutesPerDay;
    QByteArray text = dateText(date.addDays(minutes / MinutesPerDay));
    text += 'T';
    appendDigits(text, inDay / 60, 2);
    appendDigits(text, inDay % 60, 2);
    text += "00";
    return text;
}

QByteArray uidOf(QDate date, int lesson)
{
    return "kmd-" + dateText(date) + '-' + QByteArray::number(lesson) + "@kortelmund";
}

// What one byte of a timetable text becomes in a TEXT value: calendarText() of its character,
// as the octets of one character or, for an escape, two characters of one octet each.
struct TextPiece
{
    char octets[4]; // copied whole, counted by size
    quint8 size = 0;
    bool escape = false;
};

const std::array<TextPiece, 256> &textPieces()
{
    static const std::array<TextPiece, 256> pieces = [] {
        std::array<TextPiece, 256> made{};
        for (int b = 0; b < 256; ++b) {
            const QByteArray value = calendarText(QString(cp1251::toUnicode(uchar(b))));
            TextPiece &piece = made[std::size_t(b)];
            piece.size = quint8(value.size());
            piece.escape = value.size() == 2 && value[0] == '\\';
            std::memcpy(piece.octets, value.constData(), std::size_t(value.size()));
        }
        return made;
    }();
    return pieces;
}

// The octets that a text property of `bytes` takes, folding aside.
qint64 valueOctets(const QByteArray &bytes)
{
    const auto &pieces = textPieces();
    qint64 n = 0;
    for (const char c : bytes)
        n += pieces[uchar(c)].size;
    return n;
}

// The file as it is made, in pieces handed to the sink.
class Writer
{
public:
    Writer(const CalendarSink &sink, const CalendarProgress &progress)
        : m_sink(sink)
        , m_progress(progress)
        , m_buffer(new char[FirstCapacity + LineRoom])
    {}

    void setEstimate(qint64 estimate) { m_estimate = estimate; }

    void put(const char *data, qsizetype size)
    {
        while (size > 0) {
            if (m_size == m_capacity)
                makeRoom();
            const qsizetype n = qMin(size, m_capacity - m_size);
            std::memcpy(m_buffer.get() + m_size, data, std::size_t(n));
            m_size += n;
            data += n;
            size -= n;
        }
    }
    void put(QByteArrayView bytes) { put(bytes.data(), bytes.size()); }

    // A content line of the program's own, folded as it is written.
    void line(QByteArrayView name, QByteArrayView value)
    {
        beginCopy();
        copy(name);
        copy(":");
        copy(value);
        put("\r\n", 2);
    }

    // A TEXT property of a timetable text, escaped and folded as it is written: the value is
    // never made whole. Room for a whole physical line is made at each line's start, so that
    // the bytes of a line go in without another check.
    void text(QByteArrayView name, const QByteArray &bytes)
    {
        room(LineRoom);
        m_column = 0;
        for (const char c : name)
            ascii(c);
        ascii(':');
        const auto &pieces = textPieces();
        char *out = m_buffer.get() + m_size;
        qsizetype column = m_column;
        for (const char c : bytes) {
            const TextPiece &piece = pieces[uchar(c)];
            if (column + piece.size > LineOctets) [[unlikely]] {
                m_size = out - m_buffer.get();
                m_column = column;
                if (piece.escape) {
                    // An escape's two characters may stand on either side of a fold.
                    ascii(piece.octets[0]);
                    ascii(piece.octets[1]);
                    out = m_buffer.get() + m_size;
                    column = m_column;
                    continue;
                }
                fold();
                out = m_buffer.get() + m_size;
                column = m_column;
            }
            std::memcpy(out, piece.octets, sizeof piece.octets);
            out += piece.size;
            column += piece.size;
        }
        m_size = out - m_buffer.get();
        put("\r\n", 2);
    }

    // A content line of another file copied, folded at 75 octets as it goes without splitting a
    // character of UTF-8 (a stray continuation octet is cut where the line is full), its control
    // characters left out.
    void beginCopy()
    {
        room(LineRoom);
        m_column = 0;
    }
    void copy(QByteArrayView bytes)
    {
        for (const char c : bytes) {
            const uchar u = uchar(c);
            // A content line holds no control character but the tab; a bare CR would end it.
            if ((u < 0x20 && u != '\t') || u == 0x7F)
                continue;
            const bool continuation = (u & 0xC0) == 0x80;
            const qsizetype size = u < 0x80 ? 1
                : (u & 0xE0) == 0xC0        ? 2
                : (u & 0xF0) == 0xE0        ? 3
                : (u & 0xF8) == 0xF0        ? 4
                                            : 1;
            if (continuation ? m_column >= LineOctets : m_column + size > LineOctets)
                fold();
            m_buffer[m_size++] = c;
            ++m_column;
        }
    }

    void flush()
    {
        if (m_size == 0)
            return;
        m_sink(QByteArrayView(m_buffer.get(), m_size));
        m_written += m_size;
        m_size = 0;
        if (m_progress && !m_progress(m_written, qMax(m_estimate, m_written)))
            throw CalendarStopped{};
    }

private:
    void room(qsizetype octets)
    {
        if (m_size + octets > m_capacity)
            makeRoom();
    }
    void fold()
    {
        std::memcpy(m_buffer.get() + m_size, "\r\n ", 3);
        m_size += 3;
        m_column = 1; // the leading blank
        room(LineRoom);
    }
    void ascii(char c)
    {
        if (m_column + 1 > LineOctets)
            fold();
        m_buffer[m_size++] = c;
        ++m_column;
    }

    const CalendarSink &m_sink;
    const CalendarProgress &m_progress;
    // A short file needs no buffer of a whole piece: it grows to one as the file does.
    static constexpr qsizetype FirstCapacity = 4096;
    void makeRoom()
    {
        if (m_capacity == PieceSize) {
            flush();
            return;
        }
        const qsizetype capacity = qMin(PieceSize, 4 * m_capacity);
        std::unique_ptr<char[]> grown(new char[capacity + LineRoom]);
        std::memcpy(grown.get(), m_buffer.get(), std::size_t(m_size));
        m_buffer = std::move(grown);
        m_capacity = capacity;
    }

    std::unique_ptr<char[]> m_buffer;
    qsizetype m_capacity = FirstCapacity;
    qsizetype m_size = 0;
    qsizetype m_column = 0;
    qint64 m_written = 0;
    qint64 m_estimate = 0;
};

// ---- the earlier file -----------------------------------------------------------------------

// The physical lines of a file, read in large pieces; a line longer than a piece comes in parts.
class PhysicalLines
{
public:
    explicit PhysicalLines(QIODevice *device)
        : m_device(device)
    {}

    struct Part
    {
        QByteArrayView bytes; // without the line end
        bool begins = false;  // the first part of its line
        bool ends = false;    // the last part
        qint64 offset = 0;    // where the part begins in the file
    };

    void seek(qint64 offset)
    {
        if (!m_device->seek(offset))
            fail();
        m_offset = offset;
        m_pos = m_size = 0;
        m_atLineStart = true;
        m_eof = false;
    }
    qint64 offset() const { return m_offset; }

    // The next part; false at the end of the file. A line comes whole when it fits in a piece.
    bool next(Part *part)
    {
        for (;;) {
            const char *start = m_buffer.constData() + m_pos;
            const qsizetype rest = m_size - m_pos;
            const char *lf = rest > 0
                ? static_cast<const char *>(std::memchr(start, '\n', std::size_t(rest)))
                : nullptr;
            if (!lf && !m_eof && rest < PieceSize) {
                fill();
                continue;
            }
            if (rest == 0)
                return false;
            qsizetype length = lf ? lf - start : rest;
            qsizetype consumed = length + (lf ? 1 : 0);
            const bool ends = lf || m_eof;
            if (length > 0 && start[length - 1] == '\r') {
                --length;
                if (!ends)
                    --consumed; // it may begin the line end: read again with what follows
            }
            part->bytes = QByteArrayView(start, length);
            part->offset = m_offset;
            part->begins = m_atLineStart;
            part->ends = ends;
            m_pos += consumed;
            m_offset += consumed;
            m_atLineStart = ends;
            return true;
        }
    }

private:
    [[noreturn]] void fail() const
    {
        if (const auto *file = qobject_cast<const QFile *>(m_device))
            throw platform::FileError(
                platform::fileErrorText(file->fileName(), platform::lastSystemErrorText()));
        throw platform::FileError(m_device->errorString());
    }

    // Reads the next piece behind the unread rest of this one.
    void fill()
    {
        const qsizetype rest = m_size - m_pos;
        // No larger than what is left of a file that tells its size.
        const qint64 left
            = m_device->isSequential() ? PieceSize : m_device->size() - m_device->pos();
        const qsizetype chunk = qsizetype(qBound<qint64>(1, left, PieceSize));
        QByteArray next(chunk + rest, Qt::Uninitialized);
        std::memcpy(next.data(), m_buffer.constData() + m_pos, std::size_t(rest));
        const qint64 got = m_device->read(next.data() + rest, chunk);
        if (got < 0)
            fail();
        if (got == 0)
            m_eof = true;
        m_buffer = std::move(next);
        m_size = rest + qsizetype(got);
        m_pos = 0;
    }

    QIODevice *m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    qsizetype m_size = 0;
    qint64 m_offset = 0;
    bool m_atLineStart = true;
    bool m_eof = false;
};

// The name of a content line, upper case, from its first part.
QByteArray propertyName(QByteArrayView line)
{
    qsizetype end = 0;
    while (end < line.size() && line[end] != ':' && line[end] != ';')
        ++end;
    return line.first(end).toByteArray().toUpper();
}

QByteArray propertyValue(QByteArrayView line)
{
    const qsizetype colon = line.indexOf(':');
    return colon < 0 ? QByteArray() : line.sliced(colon + 1).toByteArray();
}

// An event of the earlier file that the new one no longer holds.
struct GoneEvent
{
    qint64 begin = 0; // the offset of its BEGIN line
    qint64 end = 0;   // past its END line
    int sequence = 0;
};

struct EarlierEvents
{
    QList<GoneEvent> gone;
    QHash<QByteArray, int> sequences; // UID -> SEQUENCE, for events of both files above 0
    qint64 goneOctets = 0;
};

// The date and row of one of this program's UIDs.
bool readUid(const QByteArray &uid, QDate *date, int *row)
{
    if (!uid.startsWith("kmd-") || !uid.endsWith("@kortelmund") || uid.size() < 4 + 8 + 2 + 11)
        return false;
    *date = QDate::fromString(QString::fromLatin1(uid.mid(4, 8)), QStringLiteral("yyyyMMdd"));
    if (uid[12] != '-')
        return false;
    bool ok = false;
    *row = uid.mid(13, uid.size() - 13 - 11).toInt(&ok);
    return date->isValid() && ok && *row >= 1 && *row <= Lessons;
}

class NewLessons
{
public:
    NewLessons(const Timetable &timetable, const CalendarOptions &options)
        : m_timetable(timetable)
        , m_options(options)
    {}
    bool holds(QDate date, int row)
    {
        if (date < m_options.first || date > m_options.last)
            return false;
        if (date != m_date) {
            m_date = date;
            m_rows = 0;
            for (const DatedLesson &l :
                 lessonsOn(m_timetable, date, m_options.weekOffset, m_options.rows))
                m_rows |= 1u << l.lesson;
        }
        return m_rows & (1u << row);
    }

private:
    const Timetable &m_timetable;
    const CalendarOptions &m_options;
    QDate m_date;
    quint32 m_rows = 0;
};

// One pass over the earlier file: which of its lessons are gone, and the sequences to keep.
// Nothing when it is not a calendar this program wrote.
EarlierEvents readEarlier(QIODevice *earlier, NewLessons &lessons)
{
    EarlierEvents found;
    PhysicalLines lines(earlier);
    PhysicalLines::Part part;
    bool ours = false, inEvent = false, first = true;
    GoneEvent event;
    QByteArray uid, status;
    QByteArray current; // the beginning of the content line being read, unfolded
    qint64 lineStart = 0;
    constexpr qsizetype Kept = 1024;

    const auto endOfLine = [&](qint64 nextOffset) -> bool {
        const QByteArray name = propertyName(current);
        if (first) {
            first = false;
            if (current != "BEGIN:VCALENDAR")
                return false;
        } else if (name == "PRODID" && !inEvent) {
            ours = propertyValue(current).startsWith("-//Kortelmund//");
        } else if (current.compare("BEGIN:VEVENT", Qt::CaseInsensitive) == 0) {
            if (!ours)
                return false;
            inEvent = true;
            event = {lineStart, 0, 0};
            uid.clear();
            status.clear();
        } else if (inEvent && name == "UID") {
            uid = propertyValue(current);
        } else if (inEvent && name == "SEQUENCE") {
            event.sequence = qMax(0, propertyValue(current).toInt());
        } else if (inEvent && name == "STATUS") {
            status = propertyValue(current).toUpper();
        } else if (inEvent && current.compare("END:VEVENT", Qt::CaseInsensitive) == 0) {
            inEvent = false;
            event.end = nextOffset;
            QDate date;
            int row = 0;
            if (readUid(uid, &date, &row)) {
                if (!lessons.holds(date, row)) {
                    found.gone << event;
                    found.goneOctets += event.end - event.begin;
                } else if (status == "CANCELLED") {
                    found.sequences.insert(uid, event.sequence + 1);
                } else if (event.sequence > 0) {
                    found.sequences.insert(uid, event.sequence);
                }
            }
        }
        return true;
    };

    bool haveLine = false;
    while (lines.next(&part)) {
        const bool continues = part.begins && !part.bytes.isEmpty()
            && (part.bytes[0] == ' ' || part.bytes[0] == '\t');
        if (part.begins && !continues) {
            if (haveLine && !endOfLine(part.offset))
                return ours ? found : EarlierEvents();
            current.clear();
            lineStart = part.offset;
            haveLine = true;
        }
        const QByteArrayView bytes = continues ? part.bytes.sliced(1) : part.bytes;
        if (current.size() < Kept)
            current += bytes.first(qMin(bytes.size(), Kept - current.size()));
    }
    if (haveLine)
        endOfLine(lines.offset());
    return ours ? found : EarlierEvents();
}

// Copies a gone event from the earlier file as cancelled: its lines as they stand, with the
// moment of this export, one step higher in sequence and the status that takes it off.
void writeCancelled(Writer &out, QIODevice *earlier, const GoneEvent &event,
                    const QByteArray &stamp)
{
    PhysicalLines lines(earlier);
    lines.seek(event.begin);
    PhysicalLines::Part part;
    bool dropped = false;
    bool open = false; // a line is being copied and has not been ended
    const auto endLine = [&] {
        if (open)
            out.put("\r\n", 2);
        open = false;
    };
    while (lines.offset() < event.end && lines.next(&part)) {
        const bool continues = part.begins && !part.bytes.isEmpty()
            && (part.bytes[0] == ' ' || part.bytes[0] == '\t');
        if (part.begins && !continues) {
            endLine();
            const QByteArray name
                = propertyName(part.bytes.first(qMin<qsizetype>(part.bytes.size(), 64)));
            dropped = name == "DTSTAMP" || name == "SEQUENCE" || name == "STATUS";
            if (part.bytes.compare("END:VEVENT", Qt::CaseInsensitive) == 0) {
                out.line("DTSTAMP", stamp);
                out.line("SEQUENCE", QByteArray::number(event.sequence + 1));
                out.line("STATUS", "CANCELLED");
            }
            if (!dropped) {
                out.beginCopy();
                out.copy(part.bytes);
                open = true;
            }
        } else if (!dropped) {
            // Folded anew as it is copied: an edited file's lines may be longer than the rule.
            out.copy(continues ? part.bytes.sliced(1) : part.bytes);
        }
    }
    endLine();
}

// ---- the new file -----------------------------------------------------------------------------

void writeEvent(Writer &out, QDate date, const DatedLesson &lesson, const CalendarOptions &options,
                const QByteArray &stamp, const QHash<QByteArray, int> &sequences)
{
    out.line("BEGIN", "VEVENT");
    const QByteArray uid = uidOf(date, lesson.lesson);
    out.line("UID", uid);
    out.line("DTSTAMP", stamp);
    if (const int sequence = sequences.value(uid); sequence > 0)
        out.line("SEQUENCE", QByteArray::number(sequence));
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

// About the octets of the new events, for the progress: the texts with their folding and a
// fixed part for the other lines.
qint64 estimateOctets(const Timetable &timetable, const CalendarOptions &options)
{
    // A text comes back on every date of its day: it is measured once (the lessons share the
    // grid's bytes).
    QHash<const char *, qint64> measured;
    const auto octets = [&measured](const QByteArray &text) {
        auto found = measured.find(text.constData());
        if (found == measured.end())
            found = measured.insert(text.constData(), valueOctets(text));
        return *found;
    };
    qint64 total = 0;
    for (QDate date = options.first; date.isValid() && date <= options.last;
         date = date.addDays(1)) {
        for (const DatedLesson &lesson :
             lessonsOn(timetable, date, options.weekOffset, options.rows)) {
            const qint64 texts
                = octets(lesson.para.pred) + octets(lesson.para.tip) + octets(lesson.para.aud);
            total += 260 + texts + texts * 3 / (LineOctets - 1);
        }
    }
    return total;
}

} // namespace

QByteArray calendarText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (QChar c : text) {
        // Each source character is handled once, so a backslash added here is not escaped again:
        // a,b becomes a\,b. A carriage return falls to the default case and is dropped, which
        // leaves CR LF as a single \n.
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
        // Breaking before the character that does not fit keeps its octets together. After 8 ASCII
        // octets, 33 two-octet letters reach 74; the next would end at 76, so the line breaks at
        // 74.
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

CalendarWritten writeCalendar(const Timetable &timetable, const CalendarOptions &options,
                              const CalendarSink &sink, const CalendarProgress &progress,
                              QIODevice *earlier)
{
    Writer out(sink, progress);
    NewLessons lessons(timetable, options);
    const EarlierEvents before = earlier ? readEarlier(earlier, lessons) : EarlierEvents();
    if (progress)
        out.setEstimate(estimateOctets(timetable, options) + before.goneOctets);

    out.line("BEGIN", "VCALENDAR");
    out.line("VERSION", "2.0");
    out.line("PRODID", "-//Kortelmund//Kortelmund 2.2//RU");
    out.line("CALSCALE", "GREGORIAN");
    out.line("METHOD", "PUBLISH");
    out.line("X-WR-CALNAME", calendarText(QStringLiteral("Расписание")));

    const QByteArray stamp
        = options.stamp.toUTC().toString(QStringLiteral("yyyyMMddTHHmmssZ")).toLatin1();
    CalendarWritten written;
    for (QDate date = options.first; date.isValid() && date <= options.last;
         date = date.addDays(1)) {
        for (const DatedLesson &lesson :
             lessonsOn(timetable, date, options.weekOffset, options.rows)) {
            writeEvent(out, date, lesson, options, stamp, before.sequences);
            ++written.events;
        }
    }
    for (const GoneEvent &event : before.gone) {
        writeCancelled(out, earlier, event, stamp);
        ++written.cancelled;
    }
    out.line("END", "VCALENDAR");
    out.flush();
    return written;
}

CalendarFile writeCalendar(const Timetable &timetable, const CalendarOptions &options)
{
    CalendarFile file;
    file.events = writeCalendar(timetable, options, [&file](QByteArrayView piece) {
                      file.bytes.append(piece);
                  }).events;
    return file;
}

} // namespace kmd
