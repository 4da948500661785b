#include "timetable/cp1251.h"

#include <array>

namespace kmd::cp1251 {

namespace {

// The upper half of Windows-1251. 0x98 has no character there; it keeps the C1 control of the
// same value so that every byte survives a decode and encode.
constexpr std::array<char16_t, 128> UpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0: А..я run on
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The characters of the upper half lie in four pages of 256 characters; for each of those pages,
// the byte of each of its characters, 0 where it has none (no character of the upper half has a
// byte below 0x80): one look-up instead of a search of the table above.
struct ByteTable
{
    std::array<qint8, 0x22> pageOf; // by the character's high byte: its page, -1 for none
    std::array<std::array<uchar, 256>, 4> bytes;
};

constexpr ByteTable Bytes = [] {
    ByteTable table{};
    table.pageOf.fill(-1);
    int pages = 0;
    for (std::size_t i = 0; i < UpperHalf.size(); ++i) {
        const char16_t c = UpperHalf[i];
        qint8 &page = table.pageOf.at(c >> 8);
        if (page < 0)
            page = qint8(pages++);
        table.bytes.at(std::size_t(page))[c & 0xFF] = uchar(0x80 + i);
    }
    return table;
}();

// Returns the byte of `c`, or -1 when Windows-1251 has none.
int byteOf(char16_t c)
{
    if (c < 0x80)
        return c;
    const unsigned high = c >> 8;
    if (high >= Bytes.pageOf.size() || Bytes.pageOf[high] < 0)
        return -1;
    const uchar b = Bytes.bytes[std::size_t(Bytes.pageOf[high])][c & 0xFF];
    return b ? b : -1;
}

} // namespace

QChar toUnicode(uchar byte)
{
    return byte < 0x80 ? QChar(byte) : QChar(UpperHalf[byte - 0x80]);
}

QString decode(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    const uchar *in = reinterpret_cast<const uchar *>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = toUnicode(in[i]);
    return text;
}

QString decodeBeginning(const QByteArray &bytes, qsizetype limit)
{
    if (bytes.size() <= limit)
        return decode(bytes);
    return decode(bytes.first(limit)) + QChar(0x2026);
}

bool canEncode(QChar c)
{
    return byteOf(c.unicode()) >= 0;
}

bool encode(const QString &text, QByteArray *out)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *to = bytes.data();
    const QChar *from = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteOf(from[i].unicode());
        if (b < 0)
            return false;
        to[i] = static_cast<char>(b);
    }
    *out = std::move(bytes);
    return true;
}

QByteArray encodeLossy(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *to = bytes.data();
    const QChar *from = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteOf(from[i].unicode());
        to[i] = b < 0 ? '?' : static_cast<char>(b);
    }
    return bytes;
}

} // namespace kmd::cp1251
