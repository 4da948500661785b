#pragma once
// The program's command line, read before anything else is made: a question answered on the
// terminal (help, version), a refusal, or a run.

#include <QString>

struct CommandLine
{
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    // Started by the desktop at login (the autostart entry): straight to the tray where there
    // is one.
    bool autostart = false;
    // Qt was told on the command line which platform to use; it needs no display of its own.
    bool platformGiven = false;
    QString refused; // the argument refused
};

// Qt's own options (-platform, -display, -session, -style, ...) are left to Qt.
CommandLine readCommandLine(int argc, char **argv);

// The texts the program writes on the terminal, each ending in a line break.
QString helpText();
QString versionText();
QString refusalText(const QString &argument);
QString noDisplayText();

// Writes `text` to stdout or stderr in UTF-8.
void writeOut(const QString &text);
void writeError(const QString &text);
