#include "export/htmldocument.h"

#include "timetable/cp1251.h"
#include "timetable/schooldays.h"

#include <algorithm>

namespace kmd {

namespace {

// `text` with the bytes that would otherwise be read as markup escaped, appended to `out`.
void appendEscaped(QByteArray &out, QByteArrayView text)
{
    const char *p = text.data();
    const char *end = p + text.size();
    while (p < end) {
        // The plain stretch up to the next markup byte goes in whole.
        const char *q = p;
        while (q < end && *q != '&' && *q != '<' && *q != '>')
            ++q;
        out.append(p, q - p);
        if (q == end)
            break;
        out.append(*q == '&' ? "&amp;" : *q == '<' ? "&lt;" : "&gt;");
        p = q + 1;
    }
}

// Program literals are UTF-8 in the source; the document is Windows-1251 throughout.
QByteArray windows1251(const QString &text)
{
    return cp1251::encodeLossy(text);
}

class DocumentBuilder
{
public:
    explicit DocumentBuilder(qsizetype expectedSize) { m_out.reserve(expectedSize); }

    void line(QByteArrayView bytes)
    {
        m_out.append(bytes);
        m_out.append("\r\n");
    }

    // A cell holding a timetable text between the literal parts `open` and "</td>".
    void cell(QByteArrayView open, const QByteArray &text)
    {
        m_out.append(open);
        appendEscaped(m_out, text);
        m_out.append("</td>\r\n");
    }

    // The day's cell, spanning its rows.
    void dayCell(QByteArrayView width, int rowspan, int day)
    {
        static const std::array<QByteArray, Days> abbreviations = [] {
            std::array<QByteArray, Days> bytes;
            for (int d = 0; d < Days; ++d)
                bytes[d] = windows1251(QString::fromUtf8(SchoolDays[d].abbreviation));
            return bytes;
        }();
        m_out.append("<td width=\"");
        m_out.append(width);
        m_out.append("\" rowspan=\"");
        m_out.append(QByteArray::number(rowspan));
        m_out.append("\">");
        m_out.append(abbreviations[day - 1]);
        m_out.append("</td>\r\n");
    }

    QByteArray take() { return std::move(m_out); }

private:
    QByteArray m_out;
};

void writeHead(DocumentBuilder &doc)
{
    static const QByteArray title = windows1251(QStringLiteral(" <title>Расписание</title> "));
    doc.line(" <html>");
    doc.line(" <head>");
    doc.line(title);
    // The bytes are Windows-1251; declaring anything else makes browsers show the Russian
    // texts as garbage.
    doc.line(R"( <meta http-equiv="Content-Type" content="text/html; charset=windows-1251"> )");
    doc.line(" </head>");
    doc.line(R"( <body bgcolor="#ffffff">)");
    doc.line(R"( <table border="1" cellspacing="0">)");
}

void writeTail(DocumentBuilder &doc)
{
    doc.line(" </table> ");
    doc.line(" </body> ");
    doc.line(" </html> ");
}

// Both week kinds: a numerator row and a denominator row, sharing the time cell.
void writeBothWeeks(DocumentBuilder &doc, const Timetable &t, int lessonCount, int d, int l)
{
    static const QByteArray numerator = windows1251(QStringLiteral(R"(<td width="58">Числ.</td>)"));
    static const QByteArray denominator
        = windows1251(QStringLiteral(R"(<td width="58">Знам.</td>)"));
    const TPara &num = t.grid.at(1, d, l);
    const TPara &den = t.grid.at(2, d, l);
    doc.line("<tr>");
    if (l == 1)
        doc.dayCell("52", 2 * lessonCount, d);
    doc.cell(R"(<td width="56" rowspan="2">)", t.times[l - 1]);
    doc.line(numerator);
    doc.cell("<td>", num.pred);
    doc.cell(R"(<td width="67">)", num.tip);
    doc.cell(R"(<td width="59">)", num.aud);
    doc.line("</tr>");
    doc.line("<tr>");
    doc.line(denominator);
    doc.cell("<td>", den.pred);
    doc.cell(R"(<td width="67">)", den.tip);
    doc.cell(R"(<td width="59">)", den.aud);
    doc.line("</tr>");
}

void writeOneWeek(DocumentBuilder &doc, const Timetable &t, int lessonCount, int week, int d, int l)
{
    const TPara &p = t.grid.at(week, d, l);
    doc.line("<tr>");
    if (l == 1)
        doc.dayCell("58", lessonCount, d);
    doc.cell(R"(<td width="62">)", t.times[l - 1]);
    doc.cell("<td>", p.pred);
    doc.cell(R"(<td width="68">)", p.tip);
    doc.cell(R"(<td width="76">)", p.aud);
    doc.line("</tr>");
}

} // namespace

QByteArray escapeHtmlText(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

QByteArray writeHtmlDocument(const Timetable &grid, int lessonCount, int weekMode,
                             const std::array<bool, Days> &days)
{
    // The window only ever passes values in range; clamping keeps a stray value from reading
    // outside the grid.
    lessonCount = std::clamp(lessonCount, 1, Lessons);
    if (weekMode < 0 || weekMode > 2)
        weekMode = 0;

    // Room for the texts and about fifty bytes of markup for each of the at most 718 lines, so
    // that a document with a huge text is not copied while it grows.
    qsizetype size = 720 * 50;
    for (const TPara &p : grid.grid.cells())
        size += p.pred.size() + p.tip.size() + p.aud.size();
    for (const QByteArray &time : grid.times)
        size += time.size() * Days;
    DocumentBuilder doc(size);
    writeHead(doc);
    for (int d = 1; d <= Days; ++d) {
        if (!days[d - 1])
            continue;
        for (int l = 1; l <= lessonCount; ++l) {
            if (weekMode == 0)
                writeBothWeeks(doc, grid, lessonCount, d, l);
            else
                writeOneWeek(doc, grid, lessonCount, weekMode, d, l);
        }
    }
    writeTail(doc);
    return doc.take();
}

} // namespace kmd
