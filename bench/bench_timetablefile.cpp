// Throughput and memory of the timetable file with one huge subject, each beside its yardstick:
// - read: the program's reader against the same bytes read with read(2) in chunks and split into
//   lines with memchr, holding the same memory;
// - write: the program's atomic write (the lines of the timetable, then the file replaced) against
//   the same bytes written with one write(2) into a temporary file, fsync and rename.
// Runs alternate between the program and its yardstick; the medians are printed with their ratio.
// Prints figures; it is not a test.
//
// usage: bench_timetablefile [runs] [subject MiB]

#include "timetable/timetablefile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

constexpr double MiB = 1024.0 * 1024.0;

// A field of /proc/self/status in bytes (VmHWM, VmRSS), or -1 where there is none.
qint64 statusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Starts the peak count afresh from the present resident size (Linux 4.0 and later).
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

kmd::Timetable bigTimetable(qsizetype subjectSize)
{
    kmd::Timetable timetable;
    for (kmd::TPara &p : timetable.grid.cells())
        p.pred = p.tip = p.aud = "-";
    timetable.times.fill("---");
    QByteArray subject(subjectSize, Qt::Uninitialized);
    for (qsizetype i = 0; i < subject.size(); ++i)
        subject[i] = char('a' + i % 26);
    timetable.grid.at(1, 1, 1).pred = std::move(subject);
    return timetable;
}

// ---- the program ----

void programWrite(const QString &path, const kmd::Timetable &timetable)
{
    kmd::writeTimetableFile(path, timetable);
}

qsizetype programRead(const QString &path)
{
    const kmd::Timetable back = kmd::readTimetable(path);
    return back.grid.at(1, 1, 1).pred.size();
}

// ---- the yardsticks ----

void fail(const char *what)
{
    std::perror(what);
    std::exit(1);
}

void referenceWrite(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".tmp";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        fail("open");
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n <= 0)
            fail("write");
        data += n;
        left -= n;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0)
        fail("fsync");
    if (::rename(temporary.constData(), target.constData()) != 0)
        fail("rename");
}

qsizetype referenceRead(const QString &path)
{
    // The file in chunks of 64 KiB, each searched for LF with memchr; a line is its pieces
    // appended, grown in large steps past 1 MiB as the program's reader grows a long line (so
    // both hold the same memory), with the CR before its LF left out.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail("open");
    std::vector<char> chunk(64 * 1024);
    std::vector<QByteArray> lines;
    lines.reserve(334);
    QByteArray line;
    const auto append = [&line](const char *data, qsizetype size) {
        const qsizetype needed = line.size() + size;
        if (needed > line.capacity() && needed > (qsizetype(1) << 20))
            line.reserve(std::max(2 * needed, qsizetype(48) << 20));
        line.append(data, size);
    };
    const auto finish = [&] {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.capacity() - line.size() > (qsizetype(1) << 20))
            line.squeeze();
        lines.push_back(std::move(line));
        line = QByteArray();
    };
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0)
            fail("read");
        if (got == 0)
            break;
        const char *p = chunk.data();
        const char *end = p + got;
        while (p < end) {
            const char *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
            append(p, (lf ? lf : end) - p);
            if (!lf)
                break;
            finish();
            p = lf + 1;
        }
    }
    ::close(fd);
    if (!line.isEmpty())
        finish();
    return lines.size() > 1 ? lines[1].size() : 0;
}

// ---- measuring ----

struct Sample
{
    double seconds = 0;
    double addedPeak = 0; // bytes over the resident size before the run
};

Sample measure(const std::function<void()> &run)
{
    const qint64 before = statusBytes("VmRSS");
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    run();
    Sample s;
    s.seconds = timer.nsecsElapsed() / 1e9;
    s.addedPeak = double(statusBytes("VmHWM") - before);
    return s;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Row
{
    std::vector<double> program, reference, programPeak, referencePeak;
};

void print(const char *name, const char *yardstick, const Row &row, double fileSize)
{
    const double mine = fileSize / MiB / median(row.program);
    const double theirs = fileSize / MiB / median(row.reference);
    std::printf("%-6s %7.1f MiB/s   %-36s %7.1f MiB/s   ratio %.2f   added memory %.2fx file "
                "(yardstick %.2fx)\n",
                name, mine, yardstick, theirs, mine / theirs, median(row.programPeak) / fileSize,
                median(row.referencePeak) / fileSize);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const qsizetype subjectSize = qsizetype(argc > 2 ? std::max(1, std::atoi(argv[2])) : 64) << 20;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString path = dir.filePath(QStringLiteral("big.kmd"));
    const QString referencePath = dir.filePath(QStringLiteral("reference.kmd"));

    Row write, read;
    double fileSize = 0;
    {
        const kmd::Timetable timetable = bigTimetable(subjectSize);
        const QByteArray bytes = kmd::serializeTimetable(timetable);
        fileSize = double(bytes.size());
        for (int i = 0; i < runs; ++i) {
            const Sample mine = measure([&] { programWrite(path, timetable); });
            const Sample theirs = measure([&] { referenceWrite(referencePath, bytes); });
            write.program.push_back(mine.seconds);
            write.programPeak.push_back(mine.addedPeak);
            write.reference.push_back(theirs.seconds);
            write.referencePeak.push_back(theirs.addedPeak);
        }
    }
    for (int i = 0; i < runs; ++i) {
        qsizetype mineSize = 0, theirSize = 0;
        const Sample mine = measure([&] { mineSize = programRead(path); });
        const Sample theirs = measure([&] { theirSize = referenceRead(path); });
        if (mineSize != subjectSize || theirSize != subjectSize) {
            std::fprintf(stderr, "read back %lld and %lld bytes instead of %lld\n",
                         qlonglong(mineSize), qlonglong(theirSize), qlonglong(subjectSize));
            return 1;
        }
        read.program.push_back(mine.seconds);
        read.programPeak.push_back(mine.addedPeak);
        read.reference.push_back(theirs.seconds);
        read.referencePeak.push_back(theirs.addedPeak);
    }

    std::printf("timetable file of %.1f MiB (one subject of %.0f MiB), medians of %d runs\n",
                fileSize / MiB, subjectSize / MiB, runs);
    print("read", "read(2) + memchr split:", read, fileSize);
    print("write", "write(2) + fsync + rename:", write, fileSize);
    return 0;
}
