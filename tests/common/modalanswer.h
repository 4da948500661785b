#pragma once
// Answers real modal dialogs from a timer, the way a user would: the test schedules an answer,
// then presses the control that opens the dialog. The answer runs on the first modal widget that
// appears after the call (QApplication::activeModalWidget()).

#include <QMessageBox>
#include <QRect>
#include <QString>
#include <functional>

class QFileDialog;
class QWidget;

namespace kmdtest {

using Answer = std::function<void(QWidget *dialog)>;

// Schedules `answer` for the next modal dialog. Answers queue up: each waits for a dialog that is
// not the one the previous answer handled (until that one has been hidden: dialogs kept for the
// whole run come back as the same widget). The helpers below also wait for their own kind of
// dialog, so a message box is never taken for a file dialog scheduled before it.
void answerNextModal(Answer answer, int timeoutMs = 10000);
// The same, waiting for a dialog of `kind` (a class's staticMetaObject).
void answerNextModal(Answer answer, const QMetaObject *kind, int timeoutMs = 10000);

// Runs `answer` on the next shown dialog of class Dialog.
template <class Dialog> void whenShown(std::function<void(Dialog *)> answer)
{
    answerNextModal([answer](QWidget *w) { answer(static_cast<Dialog *>(w)); },
                    &Dialog::staticMetaObject);
}

// Number of scheduled answers that have not run yet (0 after every dialog was answered).
int pendingAnswers();
// Drops the answers that have not run (after a test that expected a dialog that did not come).
void clearPendingAnswers();

// What a message box showed, recorded by the helpers below.
struct ShownBox
{
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText; // how the box reads its text
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString windowTitleOfParent;
    QRect outer; // where the box stood on the screen, frame included
};

// Presses `button` on the next message box and records what it showed into *shown (may be null),
// once the box is on the screen.
void answerMessageBox(QMessageBox::StandardButton button, ShownBox *shown = nullptr);
// Closes the next message box without a choice (as the Escape key or the close box would).
void dismissMessageBox(ShownBox *shown = nullptr);
// Types `path` into the next file dialog and accepts it. The name is typed the way that always
// wins: a file the dialog preselected (it selects it in its list once its folder has loaded, which
// may be before or after the name is typed) never takes the typed name's place.
void acceptFileDialog(const QString &path, QString *title = nullptr);
// The same, with `examine` looking at the dialog first, as it came up (the name it offers, its
// filters), and scheduling answers for what accepting brings up. A null `path` keeps the name the
// dialog offers.
void acceptFileDialog(const QString &path, const std::function<void(QFileDialog *)> &examine);
// The same for an existing file, answering Yes when the dialog asks to replace it.
void acceptFileDialogReplacing(const QString &path);
// Cancels the next file dialog.
void rejectFileDialog();
// Cancels the next dialog of any kind.
void rejectNextDialog();

} // namespace kmdtest
