#include "export/htmldocument.h"

#include "timetable/cp1251.h"

#include <algorithm>

namespace kmd {

const std::array<QString, Days> DayAbbreviations = {
    QStringLiteral("ПН"), QStringLiteral("ВТ"), QStringLiteral("СР"),
    QStringLiteral("ЧТ"), QStringLiteral("ПТ"), QStringLiteral("СБ"),
};

QByteArray escapeHtmlText(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size());
    const char *p = text.constData();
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
    return out;
}

namespace {

class DocumentBuilder
{
public:
    void line(const QByteArray &bytes)
    {
        m_out += bytes;
        m_out += "\r\n";
    }
    // Program literals are UTF-8 in the source; the document is Windows-1251 throughout.
    void line(const QString &text) { line(cp1251::encodeLossy(text)); }

    // A cell holding a timetable text between the literal parts `open` and "</td>".
    void cell(const char *open, const QByteArray &text)
    {
        line(QByteArray(open) + escapeHtmlText(text) + "</td>");
    }

    QByteArray take() { return std::move(m_out); }

private:
    QByteArray m_out;
};

QByteArray number(int n)
{
    return QByteArray::number(n);
}

void writeHead(DocumentBuilder &doc)
{
    doc.line(QByteArray(" <html>"));
    doc.line(QByteArray(" <head>"));
    doc.line(QStringLiteral(" <title>Расписание</title> "));
    // The bytes are Windows-1251; declaring anything else makes browsers show the Russian
    // texts as garbage.
    doc.line(QByteArray(
        R"( <meta http-equiv="Content-Type" content="text/html; charset=windows-1251"> )"));
    doc.line(QByteArray(" </head>"));
    doc.line(QByteArray(R"( <body bgcolor="#ffffff">)"));
    doc.line(QByteArray(R"( <table border="1" cellspacing="0">)"));
}

void writeTail(DocumentBuilder &doc)
{
    doc.line(QByteArray(" </table> "));
    doc.line(QByteArray(" </body> "));
    doc.line(QByteArray(" </html> "));
}

QByteArray dayCell(const char *width, int rowspan, int day)
{
    return QByteArray("<td width=\"") + width + "\" rowspan=\"" + number(rowspan) + "\">"
        + cp1251::encodeLossy(DayAbbreviations[day - 1]) + "</td>";
}

// Both week kinds: a numerator row and a denominator row, sharing the time cell.
void writeBothWeeks(DocumentBuilder &doc, const Timetable &t, int lessonCount, int d, int l)
{
    const TPara &num = t.grid.at(1, d, l);
    const TPara &den = t.grid.at(2, d, l);
    doc.line(QByteArray("<tr>"));
    if (l == 1)
        doc.line(dayCell("52", 2 * lessonCount, d));
    doc.cell(R"(<td width="56" rowspan="2">)", t.times[l - 1]);
    doc.line(QStringLiteral(R"(<td width="58">Числ.</td>)"));
    doc.cell("<td>", num.pred);
    doc.cell(R"(<td width="67">)", num.tip);
    doc.cell(R"(<td width="59">)", num.aud);
    doc.line(QByteArray("</tr>"));
    doc.line(QByteArray("<tr>"));
    doc.line(QStringLiteral(R"(<td width="58">Знам.</td>)"));
    doc.cell("<td>", den.pred);
    doc.cell(R"(<td width="67">)", den.tip);
    doc.cell(R"(<td width="59">)", den.aud);
    doc.line(QByteArray("</tr>"));
}

void writeOneWeek(DocumentBuilder &doc, const Timetable &t, int lessonCount, int week, int d, int l)
{
    const TPara &p = t.grid.at(week, d, l);
    doc.line(QByteArray("<tr>"));
    if (l == 1)
        doc.line(dayCell("58", lessonCount, d));
    doc.cell(R"(<td width="62">)", t.times[l - 1]);
    doc.cell("<td>", p.pred);
    doc.cell(R"(<td width="68">)", p.tip);
    doc.cell(R"(<td width="76">)", p.aud);
    doc.line(QByteArray("</tr>"));
}

} // namespace

QByteArray writeHtmlDocument(const Timetable &grid, int lessonCount, int weekMode,
                             const std::array<bool, Days> &days)
{
    // The window only ever passes values in range; clamping keeps a stray value from reading
    // outside the grid.
    lessonCount = std::clamp(lessonCount, 1, Lessons);
    if (weekMode < 0 || weekMode > 2)
        weekMode = 0;

    DocumentBuilder doc;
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
