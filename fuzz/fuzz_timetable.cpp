// Any bytes read as a timetable file: the line reader, the format test and the body reader. What
// was read must write out and read back unchanged, since no text read can hold a line end.

#include "timetable/linereader.h"
#include "timetable/timetablefile.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

namespace {

kmd::Timetable readAll(const QByteArray &bytes, QByteArray *firstLine)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    kmd::LineReader reader(&buffer);
    *firstLine = reader.next();
    kmd::Timetable timetable;
    kmd::readCurrentBody(reader, timetable);
    return timetable;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray first;
    const kmd::Timetable timetable = readAll(bytes, &first);
    if (first.contains('\n') || first.contains('\r') || first.contains('\x1A'))
        abort();
    if (kmd::isCurrentForm(first) != (first == "v22"))
        abort();

    const QByteArray written = kmd::serializeTimetable(timetable);
    QByteArray mark;
    const kmd::Timetable again = readAll(written, &mark);
    if (!kmd::isCurrentForm(mark) || again.times != timetable.times)
        abort();
    for (int i = 0; i < kmd::GridCells; ++i) {
        const kmd::TPara &a = timetable.grid.cells()[i];
        const kmd::TPara &b = again.grid.cells()[i];
        if (a.pred != b.pred || a.tip != b.tip || a.aud != b.aud)
            abort();
    }
    if (kmd::serializeTimetable(again) != written)
        abort();
    return 0;
}
