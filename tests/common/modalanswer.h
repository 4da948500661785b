#pragma once
// Answers real modal dialogs from a timer, the way a user would: the test schedules an answer,
// then presses the control that opens the dialog. The answer runs on the first modal widget that
// appears after the call (QApplication::activeModalWidget()).

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace kmdtest {

using Answer = std::function<void(QWidget *dialog)>;

// Schedules `answer` for the next modal dialog. Answers queue up: each waits for a dialog that is
// not the one the previous answer handled.
void answerNextModal(Answer answer, int timeoutMs = 10000);

// Number of scheduled answers that have not run yet (0 after every dialog was answered).
int pendingAnswers();

// What a message box showed, recorded by the helpers below.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString windowTitleOfParent;
};

// Presses `button` on the next message box and records what it showed into *shown (may be null).
void answerMessageBox(QMessageBox::StandardButton button, ShownBox *shown = nullptr);
// Closes the next message box without a choice (as the Escape key or the close box would).
void dismissMessageBox(ShownBox *shown = nullptr);
// Chooses `path` in the next file dialog and accepts it.
void acceptFileDialog(const QString &path, QString *title = nullptr);
// Cancels the next dialog of any kind.
void rejectNextDialog();

} // namespace kmdtest
