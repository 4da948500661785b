// The Windows-1251 codec and the settings file's reading of a text. Decoding then encoding gives
// every byte back; a text encodes exactly when each of its characters has a byte, and then
// decodes back to itself; a stored text is UTF-8 when it is valid UTF-8 and Windows-1251 when not.
//
// Input: the bytes as a file's text, and the same bytes read as UTF-16 as a typed text.

#include "timetable/cp1251.h"
#include "timetable/settingsfile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const QString decoded = kmd::cp1251::decode(bytes);
    QByteArray back;
    if (decoded.size() != bytes.size() || !kmd::cp1251::encode(decoded, &back) || back != bytes)
        abort();
    if (kmd::cp1251::encodeLossy(decoded) != bytes)
        abort();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (decoded[i] != kmd::cp1251::toUnicode(uchar(bytes[i]))
            || !kmd::cp1251::canEncode(decoded[i]))
            abort();
    }
    const qsizetype limit = size ? data[0] : 0;
    const QString beginning = kmd::cp1251::decodeBeginning(bytes, limit);
    if (bytes.size() <= limit ? beginning != decoded
                              : beginning != decoded.first(limit) + QChar(0x2026))
        abort();

    QString typed(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(typed.data(), data, size / 2 * 2);
    bool encodable = true;
    for (QChar c : typed)
        encodable = encodable && kmd::cp1251::canEncode(c);
    QByteArray encoded = "untouched";
    if (kmd::cp1251::encode(typed, &encoded) != encodable)
        abort();
    const QByteArray lossy = kmd::cp1251::encodeLossy(typed);
    if (encodable ? (encoded != lossy || kmd::cp1251::decode(encoded) != typed)
                  : (encoded != "untouched" || lossy.size() != typed.size()))
        abort();

    const QString read = kmd::ini::decodeText(bytes);
    const QString utf8 = QString::fromUtf8(bytes);
    if (read != (utf8.toUtf8() == bytes ? utf8 : decoded))
        abort();
    return 0;
}
