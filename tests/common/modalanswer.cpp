#include "modalanswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <deque>

namespace kmdtest {
namespace {

struct Pending {
    Answer answer;
    int timeoutMs;
};

std::deque<Pending> &queue()
{
    static std::deque<Pending> q;
    return q;
}

QPointer<QWidget> &lastAnswered()
{
    static QPointer<QWidget> w;
    return w;
}

QTimer *pollTimer()
{
    static QTimer *timer = nullptr;
    static QElapsedTimer waited;
    if (!timer) {
        timer = new QTimer(qApp);
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, [] {
            if (queue().empty()) {
                timer->stop();
                return;
            }
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != lastAnswered() && modal->isVisible()) {
                Pending p = std::move(queue().front());
                queue().pop_front();
                lastAnswered() = modal;
                waited.restart();
                p.answer(modal);
                return;
            }
            if (waited.elapsed() > queue().front().timeoutMs) {
                qWarning("kmdtest: no modal dialog appeared for a scheduled answer");
                queue().pop_front();
                waited.restart();
            }
        });
    }
    if (!timer->isActive())
        waited.restart();
    return timer;
}

void record(QWidget *dialog, ShownBox *shown)
{
    if (!shown)
        return;
    shown->title = dialog->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
        shown->text = box->text();
        shown->icon = box->icon();
    }
    if (dialog->parentWidget())
        shown->windowTitleOfParent = dialog->parentWidget()->window()->windowTitle();
}

} // namespace

void answerNextModal(Answer answer, int timeoutMs)
{
    queue().push_back({std::move(answer), timeoutMs});
    pollTimer()->start();
}

int pendingAnswers()
{
    return int(queue().size());
}

void answerMessageBox(QMessageBox::StandardButton button, ShownBox *shown)
{
    answerNextModal([button, shown](QWidget *dialog) {
        record(dialog, shown);
        auto *box = qobject_cast<QMessageBox *>(dialog);
        if (!box) {
            qWarning("kmdtest: expected a message box, found %s", dialog->metaObject()->className());
            if (auto *d = qobject_cast<QDialog *>(dialog))
                d->reject();
            return;
        }
        if (QAbstractButton *b = box->button(button))
            b->click();
        else
            qWarning("kmdtest: the message box has no such button");
    });
}

void dismissMessageBox(ShownBox *shown)
{
    answerNextModal([shown](QWidget *dialog) {
        record(dialog, shown);
        if (auto *d = qobject_cast<QDialog *>(dialog))
            d->reject();
        else
            dialog->close();
    });
}

void acceptFileDialog(const QString &path, QString *title)
{
    answerNextModal([path, title](QWidget *dialog) {
        if (title)
            *title = dialog->windowTitle();
        auto *fd = qobject_cast<QFileDialog *>(dialog);
        if (!fd) {
            qWarning("kmdtest: expected a file dialog, found %s", dialog->metaObject()->className());
            return;
        }
        fd->selectFile(path);
        // Accept as the user does: the typed name goes through the dialog's own checks
        // (default suffix, overwrite question).
        static_cast<QDialog *>(fd)->accept();
    });
}

void rejectNextDialog()
{
    answerNextModal([](QWidget *dialog) {
        if (auto *d = qobject_cast<QDialog *>(dialog))
            d->reject();
        else
            dialog->close();
    });
}

} // namespace kmdtest
