#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

bool isInstalledProgramFolder(const QString &folder)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/');
    for (const char *variable :
         {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432", "SystemRoot"}) {
        const QString root = qEnvironmentVariable(variable);
        if (root.isEmpty())
            continue;
        const QString tree = QDir::cleanPath(QDir::fromNativeSeparators(root)) + QLatin1Char('/');
        if (path.startsWith(tree, Qt::CaseInsensitive))
            return true;
    }
    // A folder the user may not write is another's; a copy unpacked by the user is writable.
    const QFileInfo info(folder);
    return !info.isDir() || !info.isWritable();
}

bool fileNamesIgnoreCase()
{
    return true;
}

} // namespace platform
