#pragma once
// The lossless Windows-1251 codec: each of the 256 byte values decodes to its own character and
// encodes back to itself. The byte 0x98, which Windows-1251 leaves undefined, maps to U+0098.

#include <QByteArray>
#include <QChar>
#include <QString>

namespace kmd::cp1251 {

QChar toUnicode(uchar byte);
QString decode(const QByteArray &bytes);
// The first `limit` bytes decoded, followed by "…" when there were more.
QString decodeBeginning(const QByteArray &bytes, qsizetype limit);

// True when `c` has a byte of its own in Windows-1251.
bool canEncode(QChar c);
// Encodes `text`; returns false (and leaves *out untouched) when a character has no byte.
bool encode(const QString &text, QByteArray *out);
// Encodes `text`, writing '?' for a character that has no byte. For program texts only.
QByteArray encodeLossy(const QString &text);

} // namespace kmd::cp1251
