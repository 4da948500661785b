/*
 * Compares the executable's folder with the install folder to choose where the settings file and
 * relative timetable names go. programFilesFor() applies that choice to the folders it is given,
 * programFiles() feeds it this run's folders and keeps the answer, and timetablePath() resolves
 * names against it.
 */
#include "timetable/programfiles.h"

#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kmd {

namespace {

const QString SettingsFileName = QStringLiteral("kmd1.ini");

bool isInstallFolder(const QString &programFolder)
{
#ifdef KMD_INSTALL_BINDIR
    // Wherever the build was told to install, also a folder of the user's own (a prefix in the
    // home folder).
    const QString installed = QDir::cleanPath(QStringLiteral(KMD_INSTALL_BINDIR));
    const QFileInfo folder(programFolder);
    const QString canonical = folder.canonicalFilePath();
    // The canonical paths also match a folder reached through a symbolic link. They are empty for
    // a folder that does not exist, so without the isEmpty() test two missing folders would count
    // as equal.
    if (QDir::cleanPath(folder.absoluteFilePath()) == installed
        || (!canonical.isEmpty() && canonical == QFileInfo(installed).canonicalFilePath()))
        return true;
#endif
    return platform::isInstalledProgramFolder(programFolder);
}

} // namespace

ProgramFiles programFilesFor(const QString &programFolder, const QString &configFolder,
                             const QString &dataFolder)
{
    ProgramFiles files;
    files.installed = isInstallFolder(programFolder);
    if (files.installed) {
        files.settingsPath = configFolder + QLatin1Char('/') + SettingsFileName;
        files.timetableFolder = dataFolder;
    } else {
        // timetableFolder stays empty here, which makes timetablePath() return names unchanged.
        files.settingsPath = programFolder + QLatin1Char('/') + SettingsFileName;
    }
    return files;
}

const ProgramFiles &programFiles()
{
    static const ProgramFiles files = [] {
        ProgramFiles chosen
            = programFilesFor(QCoreApplication::applicationDirPath(),
                              QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        // The folders may not be there yet; the first write needs them.
        if (chosen.installed) {
            // settingsPath names a file, so its parent is what gets made.
            QDir().mkpath(QFileInfo(chosen.settingsPath).absolutePath());
            QDir().mkpath(chosen.timetableFolder);
        }
        return chosen;
    }();
    return files;
}

QString timetablePath(const QString &name)
{
    const QString &folder = programFiles().timetableFolder;
    // Any relative path goes on to be joined, "sub/a.kmd" as well as "a.kmd"; an empty name stays
    // empty rather than becoming the folder's own path.
    if (folder.isEmpty() || name.isEmpty() || !QDir::isRelativePath(name))
        return name;
    return QDir::toNativeSeparators(QDir(folder).filePath(name));
}

} // namespace kmd
