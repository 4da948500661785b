// Throughput and memory of the timetable file with one huge subject: writing (serialize, then the
// atomic write) and reading back. Reading is one pass; its peak memory should stay under three
// times the file size. Prints figures; it is not a test.

#include "timetable/timetablefile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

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
bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

void run(const QString &path, qsizetype subjectSize)
{
    qint64 fileSize = 0;
    double writeSeconds = 0;
    double peakWrite = 0;
    {
        kmd::Timetable timetable;
        QByteArray subject(subjectSize, Qt::Uninitialized);
        for (qsizetype i = 0; i < subject.size(); ++i)
            subject[i] = char('a' + i % 26);
        timetable.grid.at(1, 1, 1).pred = std::move(subject);

        const qint64 before = statusBytes("VmRSS");
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        const QByteArray bytes = kmd::serializeTimetable(timetable);
        kmd::writeFileAtomically(path, bytes);
        writeSeconds = timer.nsecsElapsed() / 1e9;
        fileSize = bytes.size();
        peakWrite = double(statusBytes("VmHWM") - before) / fileSize;
    }

    const qint64 before = statusBytes("VmRSS");
    const bool peakReset = resetPeak();
    QElapsedTimer timer;
    timer.start();
    const kmd::Timetable back = kmd::readTimetable(path);
    const double readSeconds = timer.nsecsElapsed() / 1e9;
    const qint64 peak = statusBytes("VmHWM");
    if (back.grid.at(1, 1, 1).pred.size() != subjectSize) {
        std::fprintf(stderr, "read back %lld bytes instead of %lld\n",
                     qlonglong(back.grid.at(1, 1, 1).pred.size()), qlonglong(subjectSize));
        std::exit(1);
    }

    const double mib = fileSize / MiB;
    std::printf("subject %6.1f MiB  write %8.1f MiB/s (added memory %.2fx file)"
                "  read %8.1f MiB/s  read peak %7.1f MiB = %.2fx file%s (added %.2fx)\n",
                subjectSize / MiB, mib / writeSeconds, peakWrite, mib / readSeconds, peak / MiB,
                double(peak) / fileSize, peakReset ? "" : " [peak not reset]",
                double(peak - before) / fileSize);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString path = dir.filePath(QStringLiteral("big.kmd"));
    // Equal MiB/s at both sizes shows the reading is linear.
    for (qsizetype size : {qsizetype(16) << 20, qsizetype(64) << 20})
        run(path, size);
    return 0;
}
