/*
 * Feeds LineReader from three kinds of device and checks the lines it hands out, where it reports
 * the end and how it fails. A table of small inputs goes through a QBuffer; a line of 4 MB goes
 * once through a buffer and once through a device that gives its bytes in pieces; a third device
 * breaks off in the middle of a line. Past the end, next() gives empty lines, so atEnd() is what
 * tells an empty line from no line, and the tests ask it before each read of the table.
 */
#include "platform/fileerror.h"
#include "timetable/linereader.h"

#include <QBuffer>
#include <QtTest>

using kmd::LineReader;

namespace {

// A device that hands out `good` bytes and then fails, as a disk read error would.
class FailingDevice : public QIODevice
{
public:
    // Opened without buffering, so that QIODevice keeps no read-ahead of its own between the
    // reader and readData(). The error text set here is what the thrown FileError must carry.
    explicit FailingDevice(QByteArray good)
        : m_good(std::move(good))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        setErrorString(QStringLiteral("Input/output error"));
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_pos >= m_good.size())
            return -1;
        // Hands out no more than is asked for and than is left; the failure comes with the next
        // call, after all good bytes were delivered.
        const qint64 n = qMin<qint64>(maxSize, m_good.size() - m_pos);
        memcpy(data, m_good.constData() + m_pos, n);
        m_pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_good;
    qsizetype m_pos = 0;
};

// A pipe: no size to tell, and reads of at most `piece` bytes.
class PipeDevice : public QIODevice
{
public:
    PipeDevice(QByteArray bytes, qint64 piece)
        : m_bytes(std::move(bytes))
        , m_piece(piece)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // Sequential tells the reader that there is no position or total size to plan its room by.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // The smallest of the request, the piece and the rest. With pieces of 4093, a request for
        // 65536 bytes gets 4093. Once all bytes are gone this is 0, and 0 is returned, not -1.
        const qint64 n = qMin(qMin(maxSize, m_piece), qint64(m_bytes.size()) - m_pos);
        memcpy(data, m_bytes.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_piece;
    qint64 m_pos = 0;
};

} // namespace

class TestLineReader : public QObject
{
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void longLine_data();
    void longLine();
    void readFailure();
};

void TestLineReader::lines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArrayList>("expected"); // the lines, then one read past the end
    QTest::addColumn<int>("linesBeforeEnd");      // reads after which atEnd() holds

    QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << QByteArrayList{"one", "two", ""} << 2;
    QTest::newRow("bare LF twin") << QByteArray("one\ntwo\n") << QByteArrayList{"one", "two", ""}
                                  << 2;
    QTest::newRow("no final line end")
        << QByteArray("one\r\nlast") << QByteArrayList{"one", "last", ""} << 2;
    // The end holds before the first read, and reading on stays harmless: three calls give three
    // empty lines.
    QTest::newRow("empty file") << QByteArray() << QByteArrayList{"", "", ""} << 0;
    // The ends fall after nothing, nothing and nothing again, then "x" is left without one: four
    // lines, of which the first three are empty but real.
    QTest::newRow("empty lines") << QByteArray("\r\n\n\r\nx") << QByteArrayList{"", "", "", "x", ""}
                                 << 4;
    QTest::newRow("lone CR dropped")
        << QByteArray("a\rb\r\nc") << QByteArrayList{"ab", "c", ""} << 2;
    // Both CRs go, not just the one that belongs to the LF.
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << QByteArrayList{"a", "b"} << 2;
    QTest::newRow("CR at the very end") << QByteArray("a\r") << QByteArrayList{"a", ""} << 1;
    // The literal is split because a hex escape takes all hex digits after it: written in one
    // piece, "\x1Acd" would be a single, too large escape.
    QTest::newRow("Ctrl-Z ends line and file") << QByteArray("ab\x1A"
                                                             "cd\r\nef\r\n")
                                               << QByteArrayList{"ab", "", ""} << 1;
    // After "a" the end does not hold yet, although the next line is empty: the Ctrl-Z closes a
    // line of its own first. Hence 2 reads, not 1.
    QTest::newRow("Ctrl-Z starting a line") << QByteArray("a\r\n\x1A"
                                                          "b\r\n")
                                            << QByteArrayList{"a", "", ""} << 2;
    // The length is given because the text holds a NUL, at which the constructor would otherwise
    // stop. It counts 6 bytes with the LF; the expected line has 5.
    QTest::newRow("NUL and high bytes kept")
        << QByteArray("a\0b\xFF\x98\n", 6) << QByteArrayList{QByteArray("a\0b\xFF\x98", 5), ""}
        << 1;

    // Line ends that straddle the reader's internal chunks.
    const QByteArray x64k(64 * 1024 - 1, 'x');
    // 65535 x's make the CR the last byte of the first 64 KiB and the LF the first byte of the
    // next, so the pair must be recognised across the seam.
    QTest::newRow("CR LF split across chunks")
        << x64k + "\r\nnext" << QByteArrayList{x64k, "next", ""} << 2;
    QTest::newRow("lone CR at chunk end") << x64k + "\ryz\n"
                                          << QByteArrayList{x64k + "yz", ""} << 1;
}

void TestLineReader::lines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArrayList, expected);
    QFETCH(int, linesBeforeEnd);

    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    LineReader reader(&buffer);
    for (int i = 0; i < expected.size(); ++i) {
        // Asked before the read, so with linesBeforeEnd 2 it must be false for reads 0 and 1 and
        // true from read 2 on.
        QCOMPARE(reader.atEnd(), i >= linesBeforeEnd);
        QCOMPARE(reader.next(), expected[i]);
    }
    QVERIFY(reader.atEnd());
}

void TestLineReader::longLine_data()
{
    QTest::addColumn<bool>("pipe");
    QTest::newRow("a file, which tells its size") << false;
    QTest::newRow("a pipe, in pieces") << true;
}

void TestLineReader::longLine()
{
    QFETCH(bool, pipe);
    // Several MiB with lone CRs in it: read whole, in one line, with the line after it intact.
    QByteArray line;
    for (int i = 0; i < 200000; ++i)
        line += "0123456789abcdefghij"; // 4 MB
    // The copy gets the CRs while line stays without them, and so serves as the expected result.
    // The second CR lies at 3 MiB, far behind the first chunk.
    QByteArray bytes = line;
    bytes.insert(100, '\r');
    bytes.insert(3 * 1024 * 1024, '\r');
    bytes += "\r\nafter";

    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // 4093 does not divide the 64 KiB chunk, so the pieces end at changing places within it.
    PipeDevice pipeDevice(bytes, 4093);
    LineReader reader(pipe ? static_cast<QIODevice *>(&pipeDevice) : &buffer);
    const QByteArray first = reader.next();
    QVERIFY(first == line);
    // Its room is no larger than it needs by much: a long line is not kept in a huge block.
    QVERIFY(first.capacity() - first.size() <= LineReader::LongLine);
    QCOMPARE(reader.next(), QByteArray("after"));
}

void TestLineReader::readFailure()
{
    FailingDevice device("first\r\nsec");
    LineReader reader(&device);
    // The complete line before the fault is still delivered. The rest, "sec", must not pass for a
    // last line without a line end: the read that meets the fault throws.
    QCOMPARE(reader.next(), QByteArray("first"));
    try {
        reader.next();
        QFAIL("a failing read must throw");
    } catch (const platform::FileError &error) {
        QCOMPARE(error.message(), QStringLiteral("Input/output error"));
    }
}

QTEST_GUILESS_MAIN(TestLineReader)
#include "tst_linereader.moc"
