#include "timetable/linereader.h"

#include "platform/fileerror.h"
#include "platform/systemerror.h"

#include <QFileDevice>
#include <QIODevice>
#include <cstring>

namespace kmd {

using platform::FileError;

namespace {

constexpr qsizetype ChunkSize = 64 * 1024;
constexpr char CtrlZ = 0x1A;
// Where a device cannot tell its size, a long line grows by this many times the long-line
// length at least (48 MiB).
constexpr qsizetype LongLineSteps = 48;

const char *find(const char *from, const char *to, char c)
{
    return static_cast<const char *>(std::memchr(from, c, std::size_t(to - from)));
}

// Calls `piece(data, size)` for each run of the bytes from `begin` to `stop` between their CRs;
// `cr` is the first CR among them, or null.
template <typename Piece>
void forEachPieceWithoutCRs(const char *begin, const char *cr, const char *stop, Piece piece)
{
    for (const char *p = begin; p < stop;) {
        const char *pieceEnd = cr ? cr : stop;
        if (pieceEnd > p)
            piece(p, pieceEnd - p);
        p = cr ? cr + 1 : stop;
        cr = find(p, stop, '\r');
    }
}

// The bytes from `begin` to `stop` without their CRs, the first of which is at `cr`.
QByteArray withoutCRs(const char *begin, const char *cr, const char *stop)
{
    QByteArray line(stop - begin, Qt::Uninitialized);
    char *out = line.data();
    forEachPieceWithoutCRs(begin, cr, stop, [&out](const char *data, qsizetype size) {
        std::memcpy(out, data, std::size_t(size));
        out += size;
    });
    // Nothing but CRs is the empty line, as when it is put together piece by piece.
    if (out == line.data())
        return QByteArray();
    line.truncate(out - line.data());
    return line;
}

} // namespace

LineReader::LineReader(QIODevice *device, qsizetype longLine)
    : m_device(device)
    , m_longLine(longLine)
{}

QByteArray LineReader::finished(QByteArray line) const
{
    if (line.capacity() - line.size() > m_longLine)
        line.squeeze();
    return line;
}

LineReader::~LineReader() = default;

qint64 LineReader::unread() const
{
    if (m_device->isSequential())
        return -1;
    return qMax<qint64>(0, m_device->size() - m_device->pos());
}

void LineReader::appendTo(QByteArray &line, const char *data, qsizetype size) const
{
    // Growing a long line by doubling would copy it through mid-sized heap blocks, each copy
    // holding old and new at once. Where the device tells how much is left, the line is given
    // room for all of it once; elsewhere it grows in large blocks, mapped pages that grow in
    // place and whose untouched part costs no memory.
    const qsizetype needed = line.size() + size;
    if (needed > line.capacity() && needed > m_longLine) {
        const qint64 left = unread();
        const qsizetype room = left > 0 ? needed + (m_size - m_pos) + qsizetype(left)
                                        : qMax(2 * needed, LongLineSteps * m_longLine);
        line.reserve(room);
    }
    line.append(data, size);
}

bool LineReader::fill()
{
    if (m_eof)
        return false;
    if (!m_buffer) {
        // No larger than what there is to read: a short file costs a short buffer.
        const qint64 left = unread();
        m_capacity = left > 0 ? qsizetype(qMin<qint64>(left, ChunkSize)) : ChunkSize;
        m_buffer.reset(new char[std::size_t(m_capacity)]);
    }
    const qint64 got = m_device->read(m_buffer.get(), m_capacity);
    if (got < 0) {
        // A file's reason comes from the system, in the program's words; another device says
        // its own.
        throw FileError(qobject_cast<QFileDevice *>(m_device) ? platform::lastSystemErrorText()
                                                              : m_device->errorString());
    }
    m_size = qsizetype(got);
    m_pos = 0;
    if (got == 0) {
        m_eof = true;
        return false;
    }
    return true;
}

QByteArray LineReader::next()
{
    // Past the end, as every line of a short file's missing rest: nothing to look at.
    if (m_eof && m_pos >= m_size)
        return QByteArray();
    QByteArray line;
    for (;;) {
        if (m_pos >= m_size && !fill())
            return finished(std::move(line));
        const char *begin = m_buffer.get() + m_pos;
        const char *end = m_buffer.get() + m_size;
        const char *lf = find(begin, end, '\n');
        const char *stop = lf ? lf : end;
        // Ctrl-Z is the end of the text: nothing after it is read.
        const char *ctrlZ = find(begin, stop, CtrlZ);
        if (ctrlZ)
            stop = ctrlZ;
        // Both kinds of CR are left out of the text (one belongs to the line end, the other is
        // dropped), so a line is simply its bytes up to LF or Ctrl-Z with every CR removed.
        const char *cr = find(begin, stop, '\r');
        if (line.isEmpty() && lf && !ctrlZ) {
            m_pos = (lf - m_buffer.get()) + 1;
            // The usual line, whole in the buffer, with at most the CR of its CR LF: made at its
            // size at once.
            if (!cr || cr == stop - 1)
                return QByteArray(begin, (cr ? cr : stop) - begin);
            // Whole in the buffer with CRs inside: made once at its largest, without them.
            return withoutCRs(begin, cr, stop);
        }
        forEachPieceWithoutCRs(
            begin, cr, stop, [&](const char *data, qsizetype size) { appendTo(line, data, size); });
        if (ctrlZ) {
            m_eof = true;
            m_pos = m_size = 0;
            return finished(std::move(line));
        }
        if (lf) {
            m_pos = (lf - m_buffer.get()) + 1;
            return finished(std::move(line));
        }
        m_pos = m_size;
    }
}

bool LineReader::atEnd() const
{
    if (m_pos < m_size)
        return false;
    return m_eof || m_device->atEnd();
}

} // namespace kmd
