#pragma once
// Reads a text file line by line under the program's line rules:
// - a line ends at LF; a CR right before the LF belongs to the line end;
// - a CR not followed by LF is dropped and the line goes on;
// - a line of any length is read whole; the last line needs no line end;
// - past the end every line is the empty text, without an error;
// - a 0x1A byte (Ctrl-Z) marks the end of the file: the text of its line ends there, and every
//   later line reads as empty (the behaviour of the text files the format comes from).
// Reading is one linear pass over the device; a read failure throws platform::FileError with the
// device's error text.

#include <QByteArray>
#include <memory>

class QIODevice;

namespace kmd {

class LineReader
{
public:
    // Past `longLine` bytes a line grows in large steps (see appendTo()); only a test has a
    // reason to move that point.
    static constexpr qsizetype LongLine = qsizetype(1) << 20;
    explicit LineReader(QIODevice *device, qsizetype longLine = LongLine);
    ~LineReader();
    QByteArray next();
    bool atEnd() const;

private:
    bool fill();
    // What the device still holds beyond the buffer; 0 or less when it cannot tell.
    qint64 unread() const;
    void appendTo(QByteArray &line, const char *data, qsizetype size) const;

    QByteArray finished(QByteArray line) const;

    QIODevice *m_device;
    qsizetype m_longLine;
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_capacity = 0;
    qsizetype m_size = 0;
    qsizetype m_pos = 0;
    bool m_eof = false;
};

} // namespace kmd
