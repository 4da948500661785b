#include "timetable/linereader.h"

#include "timetable/fileerror.h"

#include <QIODevice>
#include <cstring>

namespace kmd {

namespace {
constexpr qint64 ChunkSize = 64 * 1024;
constexpr char CtrlZ = 0x1A;
// Past this length a line grows in large steps; see appendTo().
constexpr qsizetype LongLine = 1 << 20;
constexpr qsizetype LongLineCapacity = qsizetype(48) << 20;

void appendTo(QByteArray &line, const char *data, qsizetype size)
{
    // Growing a long line by doubling would copy it through mid-sized heap blocks, each copy
    // holding old and new at once. Blocks this large are mapped pages that grow in place, and
    // their untouched part costs no memory.
    const qsizetype needed = line.size() + size;
    if (needed > line.capacity() && needed > LongLine)
        line.reserve(qMax(2 * needed, LongLineCapacity));
    line.append(data, size);
}

QByteArray finished(QByteArray line)
{
    if (line.capacity() - line.size() > LongLine)
        line.squeeze();
    return line;
}

} // namespace

LineReader::LineReader(QIODevice *device)
    : m_device(device)
{}

bool LineReader::fill()
{
    if (m_eof)
        return false;
    m_buffer.resize(ChunkSize);
    const qint64 got = m_device->read(m_buffer.data(), ChunkSize);
    if (got < 0)
        throw FileError(m_device->errorString());
    m_buffer.resize(got);
    m_pos = 0;
    if (got == 0) {
        m_eof = true;
        return false;
    }
    return true;
}

QByteArray LineReader::next()
{
    QByteArray line;
    for (;;) {
        if (m_pos >= m_buffer.size() && !fill())
            return finished(std::move(line));
        const char *begin = m_buffer.constData() + m_pos;
        const char *end = m_buffer.constData() + m_buffer.size();
        // Both kinds of CR are left out of the text (one belongs to the line end, the other is
        // dropped), so a line is simply its bytes up to LF or Ctrl-Z with every CR removed.
        const char *p = begin;
        while (p != end) {
            const char c = *p;
            if (c == '\n' || c == '\r' || c == CtrlZ)
                break;
            ++p;
        }
        appendTo(line, begin, p - begin);
        m_pos += p - begin;
        if (p == end)
            continue;
        ++m_pos;
        if (*p == '\n')
            return finished(std::move(line));
        if (*p == CtrlZ) {
            // Ctrl-Z is the end of the text: nothing after it is read.
            m_eof = true;
            m_buffer.clear();
            m_pos = 0;
            return finished(std::move(line));
        }
    }
}

bool LineReader::atEnd() const
{
    if (m_pos < m_buffer.size())
        return false;
    return m_eof || m_device->atEnd();
}

} // namespace kmd
