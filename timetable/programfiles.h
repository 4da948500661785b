#pragma once
// Where a run of the program keeps its files, decided once at its start.
//
// A portable copy (the executable in a folder of the user's own: unpacked there, or a build
// folder) keeps "kmd1.ini" beside the executable, and a timetable name without a folder, such
// as the default "kmd.kmd", lies in the working folder. An installed program never writes beside
// its executable, whoever runs it (a "kmd1.ini" found there is left alone): it keeps "kmd1.ini"
// in the user's configuration folder and timetable names without a folder in the user's data
// folder, whatever the working folder (Linux: ~/.config/kortelmund and ~/.local/share/kortelmund,
// or where XDG_CONFIG_HOME and XDG_DATA_HOME say).

#include <QString>

namespace kmd {

struct ProgramFiles
{
    bool installed = false;
    QString settingsPath;
    // Where a timetable name without a folder lies; empty for the working folder.
    QString timetableFolder;
};

// The rule for an executable in `programFolder`.
ProgramFiles programFilesFor(const QString &programFolder, const QString &configFolder,
                             const QString &dataFolder);

// This run's places, decided at the first call (after the application object is made); the
// folders of an installed program are made then.
const ProgramFiles &programFiles();

// `name` as the program opens it: a name without a folder in this run's timetable folder, where
// it has one; any other name as it stands.
QString timetablePath(const QString &name);

} // namespace kmd
