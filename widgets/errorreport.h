#pragma once
// The general error report: what a command does not handle itself is shown in one error box
// titled "Kortelmund" with an "OK" button, and the program goes on. A full stop is added when the
// text ends in a letter or a digit. No exception ever crosses Qt's event loop: every command
// runs through runCommand().

#include <QString>
#include <exception>
#include <utility>

class QWidget;

namespace widgets {

// The text as the report shows it (full stop added where the text ends in a letter or digit).
QString errorReportText(const QString &message);

// Shows the report, modal, over `parent` (or the active window when parent is null).
void showErrorReport(QWidget *parent, const QString &message);

// Shows the report for the exception in flight. Call only inside a catch block.
void reportCurrentException(QWidget *parent);

// Runs a command; an exception abandons it at the failing step and is reported.
// Returns true when the command ran to its end.
template <class Command> bool runCommand(QWidget *parent, Command &&command)
{
    try {
        std::forward<Command>(command)();
        return true;
    } catch (...) {
        reportCurrentException(parent);
        return false;
    }
}

} // namespace widgets
