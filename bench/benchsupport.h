#pragma once
// What the window benchmarks share: the process's memory as the system counts it, a file dialog
// answered as a user typing the name would, and a timetable with one huge subject.

#include "timetable/tpara.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace bench {

// A line of /proc/self/status in MiB ("VmHWM:", "VmRSS:").
inline long long statusMiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong() / 1024;
    return 0;
}

// Accepts the next file dialog with `path`, as a user typing the name would.
inline void answerFileDialog(const QString &path)
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->deleteLater();
        poll->stop();
        // Typed into the name box: selectFile() leaves the box alone while it has focus.
        dialog->selectFile(path);
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->setText(path);
        static_cast<QDialog *>(dialog)->accept();
    });
    poll->start();
}

// The size of the huge subject: the first argument in MiB, 64 MiB when there is none.
inline qsizetype subjectSize(int argc, char **argv)
{
    return qsizetype(argc > 1 ? std::max(1, std::atoi(argv[1])) : 64) << 20;
}

// A timetable of "-" with every lesson at `time`, whose first subject is `size` octets of
// Cyrillic words.
inline kmd::Timetable hugeSubjectTimetable(qsizetype size, const QByteArray &time)
{
    kmd::Timetable timetable;
    for (kmd::TPara &p : timetable.grid.cells())
        p.pred = p.tip = p.aud = "-";
    timetable.times.fill(time);
    QByteArray subject(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < subject.size(); ++i)
        subject[i] = char(i % 64 == 63 ? ' ' : 0xE0 + i % 26); // Cyrillic words
    timetable.grid.at(1, 1, 1).pred = std::move(subject);
    return timetable;
}

} // namespace bench
