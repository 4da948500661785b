// Any bytes read as a timetable file by the one reader, in the way of one of its three readers
// (the input's size picks it): the main window's, the editor's (the legacy form too) and the
// export's. No text read holds a line end, so what was read saves as a file whose lines are
// exactly its texts (and loads back unchanged); what a reading leaves alone stays as it was.

#include "timetable/timetablefile.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

bool sameTexts(const kmd::Timetable &a, const kmd::Timetable &b)
{
    for (int i = 0; i < kmd::GridCells; ++i) {
        const kmd::TPara &x = a.grid.cells()[i];
        const kmd::TPara &y = b.grid.cells()[i];
        if (x.pred != y.pred || x.tip != y.tip || x.aud != y.aud)
            return false;
    }
    return a.times == b.times;
}

kmd::FileForm read(const QByteArray &bytes, kmd::Reading reading, kmd::Timetable &into)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return kmd::readTimetableFrom(buffer, reading, into);
}

// The first line by the line rules, the plain way: up to LF or Ctrl-Z, without its CRs.
QByteArray firstLine(const QByteArray &bytes)
{
    QByteArray line;
    for (char c : bytes) {
        if (c == '\n' || c == '\x1A')
            break;
        if (c != '\r')
            line += c;
    }
    return line;
}

// A timetable whose texts tell where they stand, to see what a reading leaves alone.
const kmd::Timetable &marked()
{
    static const kmd::Timetable timetable = [] {
        kmd::Timetable t;
        int n = 0;
        for (kmd::TPara &p : t.grid.cells()) {
            p.pred = "p" + QByteArray::number(n);
            p.tip = "t" + QByteArray::number(n);
            p.aud = "a" + QByteArray::number(n++);
        }
        for (QByteArray &time : t.times)
            time = "T" + QByteArray::number(n++);
        return t;
    }();
    return timetable;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const kmd::Reading reading = std::array{kmd::Reading::AsCurrentForm, kmd::Reading::AsItsForm,
                                            kmd::Reading::CurrentFormOnly}[size % 3];
    // The main window's reading writes every entry; the others may leave some alone.
    kmd::Timetable timetable = reading == kmd::Reading::AsCurrentForm ? kmd::Timetable() : marked();
    const kmd::FileForm form = read(bytes, reading, timetable);

    if ((form == kmd::FileForm::Current) != (firstLine(bytes) == "v22"))
        abort();

    if (form == kmd::FileForm::Other && reading == kmd::Reading::CurrentFormOnly) {
        if (!sameTexts(timetable, marked())) // nothing past the first line is read
            abort();
        return 0;
    }
    if (form == kmd::FileForm::Other && reading == kmd::Reading::AsItsForm) {
        // The legacy form has six lessons a day and six times; the rest is left alone.
        for (int w = 1; w <= kmd::WeekKinds; ++w)
            for (int d = 1; d <= kmd::Days; ++d)
                for (int l = kmd::LegacyLessons + 1; l <= kmd::Lessons; ++l) {
                    const kmd::TPara &p = timetable.grid.at(w, d, l);
                    const kmd::TPara &m = marked().grid.at(w, d, l);
                    if (p.pred != m.pred || p.tip != m.tip || p.aud != m.aud)
                        abort();
                }
        for (int k = kmd::LegacyLessons; k < kmd::Lessons; ++k)
            if (timetable.times[k] != marked().times[k])
                abort();
    }
    // A load then a save gives the file that loads as the same timetable (and saves as the same
    // bytes): the saved form is the current one, whatever was read. Its lines are the mark and
    // the texts, each ended by CR LF, and it holds no other line end: no text read held one.
    const QByteArray saved = kmd::serializeTimetable(timetable);
    if (saved.count('\n') != 334 || saved.count('\r') != 334 || saved.contains('\x1A'))
        abort();
    const char *at = saved.constData();
    const char *const end = at + saved.size();
    const auto nextIs = [&at, end](const char *text, qsizetype size) {
        if (end - at < size + 2 || std::memcmp(at, text, std::size_t(size)) != 0
            || std::memcmp(at + size, "\r\n", 2) != 0)
            return false;
        at += size + 2;
        return true;
    };
    const auto nextIsText
        = [&nextIs](const QByteArray &text) { return nextIs(text.constData(), text.size()); };
    if (!nextIs("v22", 3))
        abort();
    for (const kmd::TPara &p : timetable.grid.cells())
        if (!nextIsText(p.pred) || !nextIsText(p.tip) || !nextIsText(p.aud))
            abort();
    for (const QByteArray &time : timetable.times)
        if (!nextIsText(time))
            abort();
    if (at != end)
        abort();
    return 0;
}
