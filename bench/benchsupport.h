#pragma once
// What the window benchmarks share: the process's memory as the system counts it, and a file
// dialog answered as a user typing the name would.

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QString>
#include <QTimer>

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

} // namespace bench
