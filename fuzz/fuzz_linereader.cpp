// The line reader on any bytes, served the way a file, a pipe or a slow device serves them: in
// reads of a size the input chooses, from a device that tells its size or one that cannot. Every
// line must be the one the line rules give, read the plain way.
//
// Built twice. fuzz_linereader: a line counts as long past 16 << (byte 1 & 7) bytes instead of
// 1 MiB, so that short inputs take the road of long lines. fuzz_longline (KMD_FUZZ_LONG_LINES):
// the reader as it is, with a run of 1 MiB + 4 KiB * byte 1 letters "x" put into the file at
// byte 1's place, so every input holds a line of more than 1 MiB; each costs the copying of a
// megabyte, a thousand times a short input. That build has no AddressSanitizer, and the C library
// keeps what is freed, so that every input's line reuses the pages of the last one instead of
// having fresh ones zeroed by the system.
//
// Input: byte 0 chooses the device (bit 7: sequential, without a size) and the longest read
// (1 << bits 0-3 bytes, and no less than a 256th of the whole); byte 1 as above; from byte 2 on,
// the file.

#include "fuzz/plainlines.h"
#include "platform/fileerror.h"
#include "timetable/linereader.h"

#include <QIODevice>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef KMD_FUZZ_LONG_LINES
#include <malloc.h>
#endif

namespace {

constexpr qsizetype LongRun = qsizetype(1) << 20;
constexpr qsizetype LongestRun = LongRun + 4096 * 255;

const char *letters()
{
    static const std::vector<char> run(LongestRun, 'x');
    return run.data();
}

// The file with the run inside it, served without ever being put together.
class ChoppyDevice : public QIODevice
{
public:
    ChoppyDevice(QByteArrayView bytes, qsizetype runAt, qsizetype runLength, qint64 longestRead,
                 bool sequential)
        : m_bytes(bytes)
        , m_runAt(runAt)
        , m_runLength(runLength)
        , m_longestRead(longestRead)
        , m_sequential(sequential)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return m_sequential; }
    qint64 size() const override { return m_sequential ? 0 : m_bytes.size() + m_runLength; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        qint64 n = qMin(maxSize, m_longestRead);
        // Up to the next change of piece: the bytes before the run, the run, the bytes after it.
        const qint64 runEnd = m_runAt + m_runLength;
        const qint64 total = m_bytes.size() + m_runLength;
        if (m_pos < m_runAt)
            n = qMin(n, m_runAt - m_pos);
        else if (m_pos < runEnd)
            n = qMin(n, runEnd - m_pos);
        n = qMin(n, total - m_pos);
        if (n <= 0)
            return 0;
        if (m_pos < m_runAt)
            std::memcpy(data, m_bytes.data() + m_pos, std::size_t(n));
        else if (m_pos < runEnd)
            std::memcpy(data, letters(), std::size_t(n));
        else
            std::memcpy(data, m_bytes.data() + (m_pos - m_runLength), std::size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArrayView m_bytes;
    qint64 m_runAt;
    qint64 m_runLength;
    qint64 m_longestRead;
    bool m_sequential;
    qint64 m_pos = 0;
};

// A line by the rules, the plain way: its bytes in the file, CRs included; they are left out
// where it is compared.
struct PlainLine
{
    qsizetype start; // where its bytes begin in the file
    qsizetype end;   // where its LF, its Ctrl-Z or the file's end is
};

// The lines by the rules, the plain way; every CR is left out where they are compared. Kept from
// input to input, so that no input allocates here.
std::vector<PlainLine> &plainLines(QByteArrayView bytes, qsizetype *textEnd)
{
    static std::vector<PlainLine> lines;
    lines.clear();
    *textEnd = fuzz::plainLines(bytes, bytes.size(), [](qsizetype start, qsizetype end) {
        lines.push_back({start, end});
    });
    return lines;
}

// Walks a line the reader gave.
class LineCheck
{
public:
    explicit LineCheck(const QByteArray &line)
        : m_at(line.constData())
        , m_end(m_at + line.size())
    {}
    // The next bytes are those of `file` from `from` to `to`, without their CRs.
    void plain(QByteArrayView file, qsizetype from, qsizetype to)
    {
        for (const char c : file.sliced(from, to - from)) {
            if (c != '\r' && (m_at == m_end || *m_at++ != c))
                abort();
        }
    }
    // The next bytes are the run of letters.
    void run(qsizetype length)
    {
        if (m_end - m_at < length || std::memcmp(m_at, letters(), std::size_t(length)) != 0)
            abort();
        m_at += length;
    }
    void atEnd() const
    {
        if (m_at != m_end)
            abort();
    }

private:
    const char *m_at;
    const char *m_end;
};

} // namespace

#ifdef KMD_FUZZ_LONG_LINES
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Blocks of up to 32 MiB from the heap, and the heap never given back: the lines of one
    // input after the other land on the same pages.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return 0;
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const bool sequential = data[0] & 0x80;
    qint64 longestRead = qint64(1) << (data[0] & 0x0F);
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 2, qsizetype(size) - 2);
#ifdef KMD_FUZZ_LONG_LINES
    constexpr bool grow = true;
#else
    constexpr bool grow = false;
#endif
    const qsizetype runLength = grow ? LongRun + 4096 * qsizetype(data[1]) : 0;
    const qsizetype runAt = grow ? data[1] % (bytes.size() + 1) : 0;
    // No more than a few hundred reads: the point is where the pieces end, not how many.
    longestRead = qMax<qint64>(longestRead, (bytes.size() + runLength) / 256);

    qsizetype textEnd = 0;
    std::vector<PlainLine> &expected = plainLines(bytes, &textEnd);
    // The line the run lands in gets it at its place among the line's letters; a run after the
    // last line end (and before a Ctrl-Z) is a line of its own, and one after Ctrl-Z is never
    // read.
    std::size_t grown = SIZE_MAX;
    if (grow && runAt <= textEnd) {
        const auto holds
            = [&](const PlainLine &line) { return runAt >= line.start && runAt <= line.end; };
        grown
            = std::size_t(std::find_if(expected.begin(), expected.end(), holds) - expected.begin());
        if (grown == expected.size())
            expected.push_back({runAt, runAt});
    }

    ChoppyDevice device(bytes, runAt, runLength, longestRead, sequential);
    kmd::LineReader reader(&device, grow ? kmd::LineReader::LongLine : 16 << (data[1] & 7));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QByteArray line = reader.next();
        LineCheck check(line);
        if (i == grown) {
            check.plain(bytes, expected[i].start, runAt);
            check.run(runLength);
            check.plain(bytes, runAt, expected[i].end);
        } else {
            check.plain(bytes, expected[i].start, expected[i].end);
        }
        check.atEnd();
    }
    // Past the end every line is empty, and the reader says it is at the end.
    if (!reader.next().isEmpty() || !reader.atEnd())
        abort();
    return 0;
}
