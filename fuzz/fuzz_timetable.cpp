// Any bytes read as a timetable file by the one reader, in the way of one of its three readers
// (the input's size picks it): the main window's, the editor's (the legacy form too) and the
// export's; then saved. The save must be exactly the file that the line rules give, worked out
// here the plain way from the input: the mark and the texts read, each line ended by CR LF, and
// the entries a reading leaves alone as they were. So a file in the current form saves as its
// own bytes (a load then a save gives the same bytes), and any save loads back as the same
// timetable.
//
// Each input is read once and saved once; the check walks the save without building anything.

#include "fuzz/plainlines.h"
#include "timetable/timetablefile.h"

#include <QBuffer>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int FileLines = 334; // the mark, 333 texts
// Where the times begin in the legacy form.
constexpr int LegacyTimes = 3 * kmd::WeekKinds * kmd::Days * kmd::LegacyLessons;

// The first lines of the file by the line rules, the plain way; past the end every line is empty.
// A line keeps its CRs here; they are left out where it is compared.
class PlainLines
{
public:
    void take(QByteArrayView bytes)
    {
        m_count = 0;
        m_text
            = bytes.first(fuzz::plainLines(bytes, FileLines, [this](qsizetype from, qsizetype to) {
                  m_lines[std::size_t(m_count++)] = {from, to - from};
              }));
    }
    QByteArrayView operator[](int k) const
    {
        if (k >= m_count)
            return QByteArrayView();
        const Line &line = m_lines[std::size_t(k)];
        return m_text.sliced(line.from, line.size);
    }

private:
    struct Line
    {
        qsizetype from;
        qsizetype size;
    };
    QByteArrayView m_text;
    // Filled only as far as the file goes: past m_count nothing is looked at.
    std::array<Line, FileLines> m_lines;
    int m_count = 0;
};

// Walks a save line by line.
class SaveCheck
{
public:
    explicit SaveCheck(const QByteArray &saved)
        : m_at(saved.constData())
        , m_end(m_at + saved.size())
    {}
    // The next line is `line` without its CRs.
    void fileLine(QByteArrayView line)
    {
        for (char c : line) {
            if (c != '\r' && (m_at == m_end || *m_at++ != c))
                abort();
        }
        lineEnd();
    }
    void text(QByteArrayView text)
    {
        for (char c : text) {
            if (m_at == m_end || *m_at++ != c)
                abort();
        }
        lineEnd();
    }
    void atEnd() const
    {
        if (m_at != m_end)
            abort();
    }

private:
    void lineEnd()
    {
        if (m_end - m_at < 2 || m_at[0] != '\r' || m_at[1] != '\n')
            abort();
        m_at += 2;
    }

    const char *m_at;
    const char *m_end;
};

bool isMark(QByteArrayView line)
{
    char text[3];
    int size = 0;
    for (char c : line) {
        if (c == '\r')
            continue;
        if (size == 3)
            return false;
        text[size++] = c;
    }
    return size == 3 && text[0] == 'v' && text[1] == '2' && text[2] == '2';
}

// A timetable whose texts tell where they stand, to see what a reading leaves alone. The texts
// are raw data, so that a copy of the timetable counts no references.
const kmd::Timetable &marked()
{
    static const std::string texts = [] {
        std::string all;
        for (int n = 0; n < FileLines - 1; ++n)
            all += "ptaT"[n < 3 * kmd::GridCells ? n % 3 : 3] + std::to_string(n);
        return all;
    }();
    static const kmd::Timetable timetable = [] {
        kmd::Timetable t;
        const char *at = texts.data();
        const auto next = [&at] {
            const char *end = at + 1;
            while (*end >= '0' && *end <= '9')
                ++end;
            const QByteArray text = QByteArray::fromRawData(at, end - at);
            at = end;
            return text;
        };
        for (kmd::TPara &p : t.grid.cells()) {
            p.pred = next();
            p.tip = next();
            p.aud = next();
        }
        for (QByteArray &time : t.times)
            time = next();
        return t;
    }();
    return timetable;
}

// The save against what the reading should have given.
void checkSave(const QByteArray &saved, const PlainLines &lines, kmd::FileForm form,
               kmd::Reading reading)
{
    SaveCheck check(saved);
    check.text("v22");
    const kmd::Timetable &before = marked();
    if (form == kmd::FileForm::Current || reading == kmd::Reading::AsCurrentForm) {
        // The first line is the mark or dropped; the texts follow in file order.
        for (int k = 1; k < FileLines; ++k)
            check.fileLine(lines[k]);
    } else if (reading == kmd::Reading::CurrentFormOnly) {
        // Nothing past the first line is read.
        for (const kmd::TPara &p : before.grid.cells()) {
            check.text(p.pred);
            check.text(p.tip);
            check.text(p.aud);
        }
        for (const QByteArray &time : before.times)
            check.text(time);
    } else {
        // The legacy form: six lessons a day and six times, from the first line on; the rest
        // keeps what the timetable held.
        for (int w = 1; w <= kmd::WeekKinds; ++w) {
            for (int d = 1; d <= kmd::Days; ++d) {
                for (int l = 1; l <= kmd::Lessons; ++l) {
                    if (l > kmd::LegacyLessons) {
                        const kmd::TPara &p = before.grid.at(w, d, l);
                        check.text(p.pred);
                        check.text(p.tip);
                        check.text(p.aud);
                        continue;
                    }
                    const int first
                        = 3 * (((w - 1) * kmd::Days + (d - 1)) * kmd::LegacyLessons + l - 1);
                    for (int k = first; k < first + 3; ++k)
                        check.fileLine(lines[k]);
                }
            }
        }
        for (int k = 0; k < kmd::Lessons; ++k) {
            if (k < kmd::LegacyLessons)
                check.fileLine(lines[LegacyTimes + k]);
            else
                check.text(before.times[std::size_t(k)]);
        }
    }
    check.atEnd();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const kmd::Reading reading = std::array{kmd::Reading::AsCurrentForm, kmd::Reading::AsItsForm,
                                            kmd::Reading::CurrentFormOnly}[size % 3];
    // The main window's reading writes every entry; the others may leave some alone.
    kmd::Timetable timetable = reading == kmd::Reading::AsCurrentForm ? kmd::Timetable() : marked();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    const kmd::FileForm form = kmd::readTimetableFrom(buffer, reading, timetable);

    static PlainLines lines;
    lines.take(bytes);
    if ((form == kmd::FileForm::Current) != isMark(lines[0]))
        abort();
    checkSave(kmd::serializeTimetable(timetable), lines, form, reading);
    return 0;
}
