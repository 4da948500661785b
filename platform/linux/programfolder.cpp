#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool isSystemFolder(const QString &path)
{
    for (const char *tree : {"/opt/", "/snap/", "/nix/store/", "/gnu/store/"}) {
        if (path.startsWith(QLatin1String(tree)))
            return true;
    }
    if (path == QLatin1String("/bin") || path == QLatin1String("/sbin"))
        return true;
    // /usr/bin, /usr/local/bin, /usr/games and the like, wherever the tree is rooted: a package
    // unpacked or a system in a chroot keeps its shape.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const qsizetype n = parts.size();
    static const QStringList programFolders{QStringLiteral("bin"), QStringLiteral("sbin"),
                                            QStringLiteral("games"), QStringLiteral("libexec")};
    if (n < 2 || !programFolders.contains(parts[n - 1]))
        return false;
    if (parts[n - 2] == QLatin1String("usr") || parts[n - 2] == QLatin1String(".local"))
        return true;
    return n >= 3 && parts[n - 2] == QLatin1String("local") && parts[n - 3] == QLatin1String("usr");
}

} // namespace

bool isInstalledProgramFolder(const QString &folder)
{
    const QFileInfo info(folder);
    QString path = info.canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(info.absoluteFilePath());
    if (isSystemFolder(path))
        return true;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return true;
    return st.st_uid != ::geteuid();
}

bool fileNamesIgnoreCase()
{
    return false;
}

} // namespace platform
