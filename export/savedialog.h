#pragma once
// The save dialog of an export: made at its first use (a file dialog is costly to build, and the
// windows that export are made at start), then kept for the whole run, so that it offers the
// name last chosen again.

#include <QString>

class QFileDialog;
class QWidget;

struct SaveDialogLook
{
    const char *objectName;
    const char *nameFilter; // "iCalendar (*.ics)"
    const char *suffix;     // added to a name typed without one
    bool confirmOverwrite;
    bool sizeGrip;
};

class SaveDialog
{
public:
    SaveDialog(QWidget *parent, const SaveDialogLook &look);

    QFileDialog *dialog();
    // Shows the dialog with the name last chosen; the file chosen now, or an empty text when the
    // user cancelled.
    QString choose();

private:
    QWidget *m_parent;
    SaveDialogLook m_look;
    QFileDialog *m_dialog = nullptr;
    QString m_lastChosen;
};
