#include "modalanswer.h"

#include "checks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <deque>

namespace kmdtest {
namespace {

struct Pending
{
    Answer answer;
    int timeoutMs;
    // The kind of dialog the answer is for, so that a message box is never taken for the file
    // dialog scheduled before it; null takes any.
    const QMetaObject *kind;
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
            const QMetaObject *kind = queue().front().kind;
            if (modal && modal != lastAnswered() && modal->isVisible()
                && (!kind || kind->cast(modal))) {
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
        shown->format = box->textFormat();
        shown->icon = box->icon();
    }
    if (dialog->parentWidget())
        shown->windowTitleOfParent = dialog->parentWidget()->window()->windowTitle();
    // On the screen, where a window manager has framed and placed it.
    if (QTest::qWaitForWindowExposed(dialog))
        shown->outer = outerGeometry(dialog);
}

} // namespace

void answerNextModal(Answer answer, int timeoutMs)
{
    answerNextModal(std::move(answer), nullptr, timeoutMs);
}

void answerNextModal(Answer answer, const QMetaObject *kind, int timeoutMs)
{
    queue().push_back({std::move(answer), timeoutMs, kind});
    pollTimer()->start();
}

namespace {

// Types `path` into the name box, as a user would (selectFile() leaves the box alone while it
// has focus, as it has in a showing save dialog), and accepts it, so the name goes through the
// dialog's own checks: default suffix, overwrite question. The dialog takes a file selected in
// its list over the typed name; selectFile() first drops whatever was selected there.
void typeNameAndAccept(QFileDialog *dialog, const QString &path)
{
    if (!path.isNull()) {
        dialog->selectFile(path);
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->setText(path);
    }
    static_cast<QDialog *>(dialog)->accept(); // public in QDialog, protected in QFileDialog
}

} // namespace

int pendingAnswers()
{
    return int(queue().size());
}

void clearPendingAnswers()
{
    queue().clear();
}

void answerMessageBox(QMessageBox::StandardButton button, ShownBox *shown)
{
    whenShown<QMessageBox>([button, shown](QMessageBox *box) {
        record(box, shown);
        if (QAbstractButton *b = box->button(button))
            b->click();
        else
            qWarning("kmdtest: the message box has no such button");
    });
}

void dismissMessageBox(ShownBox *shown)
{
    whenShown<QMessageBox>([shown](QMessageBox *box) {
        record(box, shown);
        box->reject();
    });
}

void acceptFileDialog(const QString &path, QString *title)
{
    whenShown<QFileDialog>([path, title](QFileDialog *dialog) {
        if (title)
            *title = dialog->windowTitle();
        typeNameAndAccept(dialog, path);
    });
}

void acceptFileDialog(const QString &path, const std::function<void(QFileDialog *)> &examine)
{
    whenShown<QFileDialog>([path, examine](QFileDialog *dialog) {
        if (examine)
            examine(dialog);
        typeNameAndAccept(dialog, path);
    });
}

void acceptFileDialogReplacing(const QString &path)
{
    whenShown<QFileDialog>([path](QFileDialog *dialog) {
        // The question is modal inside the dialog's accept, so a timer of its own answers it.
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, &timer, [&timer] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                timer.stop();
                box->button(QMessageBox::Yes)->click();
            }
        });
        timer.start(20);
        typeNameAndAccept(dialog, path);
    });
}

void rejectFileDialog()
{
    whenShown<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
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
