/*
 * Builds a file dialog from a look on the first request and returns the accepted path or an empty
 * text; choose() gets its dialog through dialog(), so either may be called first.
 */
#include "export/savedialog.h"

#include "widgets/filedialogs.h"

#include <QFileDialog>

SaveDialog::SaveDialog(QWidget *parent, const SaveDialogLook &look)
    : m_parent(parent)
    , m_look(look)
{}

QFileDialog *SaveDialog::dialog()
{
    if (!m_dialog) {
        // As a Qt child of m_parent, the dialog is deleted with it.
        m_dialog = new QFileDialog(m_parent);
        widgets::prepareFileDialog(m_dialog);
        m_dialog->setObjectName(QString::fromLatin1(m_look.objectName));
        m_dialog->setAcceptMode(QFileDialog::AcceptSave);
        m_dialog->setFileMode(QFileDialog::AnyFile);
        m_dialog->setNameFilter(QString::fromUtf8(m_look.nameFilter));
        m_dialog->setDefaultSuffix(QString::fromLatin1(m_look.suffix));
        if (!m_look.confirmOverwrite)
            m_dialog->setOption(QFileDialog::DontConfirmOverwrite);
        if (m_look.sizeGrip)
            m_dialog->setSizeGripEnabled(true);
    }
    return m_dialog;
}

QString SaveDialog::choose()
{
    QFileDialog *d = dialog();
    // Only an accepted choice is stored, so a cancel leaves the earlier name to be offered again.
    if (!m_lastChosen.isEmpty())
        d->selectFile(m_lastChosen);
    if (d->exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = d->selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return {};
    m_lastChosen = chosen.first();
    return m_lastChosen;
}
