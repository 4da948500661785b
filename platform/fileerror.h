#pragma once
// The error that abandons a command at its failing step. It carries the text the user sees,
// usually the system's own description of a file failure; the general error report at the
// command boundary shows it.

#include <QString>
#include <stdexcept>

namespace platform {

class FileError : public std::runtime_error
{
public:
    explicit FileError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {}
    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

} // namespace platform
