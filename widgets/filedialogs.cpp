#include "widgets/filedialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QLocale>
#include <QTreeView>

#include <algorithm>

namespace widgets {

namespace {

// The columns of Qt's file list.
enum Column { Name, Size, Kind, Modified };

// Writes the size, kind and date columns in the program's locale (QLocale(), which the program
// sets to Russian) instead of the system's.
class LocalColumns : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() == Name)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const QFileInfo info = files->fileInfo(source);
        const QLocale locale;
        switch (index.column()) {
        case Size:
            // In kilobytes as the desktop counts them: Russian has no names for the binary
            // units, which Qt would write in English ("KiB").
            return info.isDir()
                ? QString()
                : locale.formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat);
        case Kind:
            if (info.isDir())
                return QStringLiteral("Папка");
            break;
        case Modified:
            return locale.toString(info.lastModified(), QLocale::ShortFormat);
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// Widens every column of the list to its header at each showing (the dialog sets the widths,
// and restores those of an earlier run, as it shows), and the kind and date columns to what they
// hold once a folder's entries are in.
class WideColumns : public QObject
{
public:
    explicit WideColumns(QFileDialog *dialog)
        : QObject(dialog)
        , m_dialog(dialog)
    {
        dialog->installEventFilter(this);
        if (auto *files = dialog->findChild<QFileSystemModel *>())
            connect(files, &QFileSystemModel::directoryLoaded, this, &WideColumns::widen);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            widen();
        return false;
    }

private:
    void widen()
    {
        for (auto *list : m_dialog->findChildren<QTreeView *>()) {
            QHeaderView *header = list->header();
            for (int i = 0; i < header->count(); ++i) {
                if (header->isSectionHidden(i))
                    continue;
                int width = std::max(header->sectionSize(i), header->sectionSizeHint(i));
                if (i == Kind || i == Modified)
                    width = std::max(width,
                                     static_cast<QAbstractItemView *>(list)->sizeHintForColumn(i));
                header->resizeSection(i, width);
            }
            // The names give way, down to their header, so the list fits its view.
            const int over = header->length() - list->viewport()->width();
            if (over > 0 && !header->isSectionHidden(Name))
                header->resizeSection(
                    Name,
                    std::max(header->sectionSizeHint(Name), header->sectionSize(Name) - over));
        }
    }

    QFileDialog *m_dialog;
};

} // namespace

void prepareFileDialog(QFileDialog *dialog)
{
    dialog->setProxyModel(new LocalColumns(dialog));
    new WideColumns(dialog);
    // A typed name opens the name's completion list, a window of its own that would stay over the
    // program after Return closed the dialog: it closes with the dialog.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
        for (const QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
            if (QCompleter *completer = edit->completer(); completer && completer->popup())
                completer->popup()->hide();
        }
    });
}

} // namespace widgets
