// The HTML writer on any timetable texts and any options, in range or not. Every line is a fixed
// line of the document or one cell whose text holds no markup: no "<" or ">" of a text reaches
// the document unescaped, and each cell, unescaped, gives back its text, in the order of the
// layout.
//
// Input: byte 0 the lesson count (as a signed byte), byte 1 the week mode (bits 0-1) and the days
// (bits 2-7); the rest, split at LF, the 333 texts in file order.

#include "export/htmldocument.h"
#include "timetable/cp1251.h"
#include "timetable/schooldays.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Byte by byte: the checks compare a great many short pieces, for each of which a call of memcmp
// would cost more in the sanitizers' and the fuzzer's hooks than the comparison itself.
bool same(const char *a, const char *b, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

bool same(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && same(a.data(), b.data(), a.size());
}

bool startsWith(QByteArrayView bytes, QByteArrayView prefix)
{
    return bytes.size() >= prefix.size() && same(bytes.data(), prefix.data(), prefix.size());
}

bool endsWith(QByteArrayView bytes, QByteArrayView suffix)
{
    return bytes.size() >= suffix.size()
        && same(bytes.data() + bytes.size() - suffix.size(), suffix.data(), suffix.size());
}

bool startsWith(const char *at, const char *end, const char *prefix, std::size_t size)
{
    return std::size_t(end - at) >= size && same(at, prefix, qsizetype(size));
}

// Whether `cell`, unescaped, is `text`; a "<" or ">" in it, or an "&" that starts none of the
// three escapes, is markup from a text and a failure of its own.
bool unescapesTo(QByteArrayView cell, QByteArrayView text)
{
    const char *c = cell.data();
    const char *const end = c + cell.size();
    const char *t = text.data();
    const char *const textEnd = t + text.size();
    while (c < end) {
        // The plain stretch up to the next markup byte is the text's own.
        const char *mark = c;
        while (mark < end && *mark != '&' && *mark != '<' && *mark != '>')
            ++mark;
        const qsizetype plain = mark - c;
        if (textEnd - t < plain || !same(c, t, plain))
            return false;
        c = mark;
        t += plain;
        if (c == end)
            break;
        char escaped;
        if (*c != '&')
            abort(); // markup from a text
        if (startsWith(c, end, "&amp;", 5))
            escaped = '&', c += 5;
        else if (startsWith(c, end, "&lt;", 4))
            escaped = '<', c += 4;
        else if (startsWith(c, end, "&gt;", 4))
            escaped = '>', c += 4;
        else
            abort(); // a bare "&" that a browser could read as an entity
        if (t == textEnd || *t++ != escaped)
            return false;
    }
    return t == textEnd;
}

QByteArray cp(const char16_t *text)
{
    return kmd::cp1251::encodeLossy(QString::fromUtf16(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int lessonCount = int(int8_t(data[0]));
    const int weekMode = data[1] & 3;
    std::array<bool, kmd::Days> days{};
    for (int d = 0; d < kmd::Days; ++d)
        days[d] = data[1] & (4 << d);

    // Kept from input to input rather than made and destroyed for each: every text in it is set
    // anew below, as raw data in the input.
    static kmd::Timetable timetable;
    {
        const QByteArray rest = QByteArray::fromRawData(reinterpret_cast<const char *>(data) + 2,
                                                        qsizetype(size) - 2);
        qsizetype from = 0;
        const auto next = [&] {
            if (from > rest.size())
                return QByteArray();
            qsizetype lf = rest.indexOf('\n', from);
            if (lf < 0)
                lf = rest.size();
            // The texts stay in the input: the writer only reads them.
            const QByteArray text = QByteArray::fromRawData(rest.constData() + from, lf - from);
            from = lf + 1;
            return text;
        };
        for (kmd::TPara &p : timetable.grid.cells()) {
            p.pred = next();
            p.tip = next();
            p.aud = next();
        }
        for (QByteArray &time : timetable.times)
            time = next();
    }

    const QByteArray document = kmd::writeHtmlDocument(timetable, lessonCount, weekMode, days);

    // The texts of the cells in the order the layout gives them, the fixed ones included.
    static const std::array<QByteArray, kmd::Days> abbreviations = [] {
        std::array<QByteArray, kmd::Days> bytes;
        for (int d = 0; d < kmd::Days; ++d)
            bytes[d] = kmd::cp1251::encodeLossy(QString::fromUtf8(kmd::SchoolDays[d].abbreviation));
        return bytes;
    }();
    static const QByteArray numerator = cp(u"Числ."), denominator = cp(u"Знам.");
    const int lessons = std::clamp(lessonCount, 1, kmd::Lessons);
    const int mode = weekMode <= 2 ? weekMode : 0;
    static std::vector<QByteArrayView> expected;
    expected.clear();
    for (int d = 1; d <= kmd::Days; ++d) {
        if (!days[d - 1])
            continue;
        for (int l = 1; l <= lessons; ++l) {
            if (l == 1)
                expected.push_back(abbreviations[d - 1]);
            expected.push_back(timetable.times[l - 1]);
            for (int w = 1; w <= kmd::WeekKinds; ++w) {
                if (mode != 0 && mode != w)
                    continue;
                if (mode == 0)
                    expected.push_back(w == 1 ? numerator : denominator);
                const kmd::TPara &p = timetable.grid.at(w, d, l);
                expected.insert(expected.end(), {p.pred, p.tip, p.aud});
            }
        }
    }

    static const std::array<QByteArrayView, 11> fixedLines = {
        "<tr>",
        "</tr>",
        " <html>",
        " <head>",
        " </head>",
        R"( <body bgcolor="#ffffff">)",
        R"( <table border="1" cellspacing="0">)",
        R"( <meta http-equiv="Content-Type" content="text/html; charset=windows-1251"> )",
        " </table> ",
        " </body> ",
        " </html> ",
    };
    qsizetype cell = 0;
    const char *at = document.constData();
    const char *const end = at + document.size();
    while (at < end) {
        const char *lf = static_cast<const char *>(std::memchr(at, '\n', std::size_t(end - at)));
        if (!lf || lf == at || lf[-1] != '\r')
            abort();
        const QByteArrayView line(at, lf - 1 - at);
        at = lf + 1;
        if (!startsWith(line, "<td")) {
            if (std::none_of(fixedLines.begin(), fixedLines.end(),
                             [line](QByteArrayView fixed) { return same(line, fixed); })
                && !startsWith(line, " <title>"))
                abort();
            continue;
        }
        // A cell: its opening tag, the text, "</td>".
        if (!endsWith(line, "</td>"))
            abort();
        const char *open = static_cast<const char *>(std::memchr(line.data(), '>', line.size()));
        const qsizetype from = open - line.data() + 1;
        const QByteArrayView inside(line.data() + from, line.size() - from - 5);
        if (cell >= qsizetype(expected.size()) || !unescapesTo(inside, expected[cell++]))
            abort();
    }
    if (cell != qsizetype(expected.size()))
        abort();
    return 0;
}
