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

// Dialogs kept for the whole run come back as the same widget; once the answered one has been
// hidden, it may be answered again at its next showing.
class ForgetOnHide : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && watched == lastAnswered()) {
            watched->removeEventFilter(this);
            lastAnswered() = nullptr;
        }
        return false;
    }
};

void remember(QWidget *dialog)
{
    static ForgetOnHide forget;
    if (lastAnswered())
        lastAnswered()->removeEventFilter(&forget);
    lastAnswered() = dialog;
    dialog->installEventFilter(&forget);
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
                remember(modal);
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
        // selectFile() leaves the name box alone while it has focus, as it has in a showing
        // save dialog; type the name there as the user would.
        if (auto *edit = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->setText(path);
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
