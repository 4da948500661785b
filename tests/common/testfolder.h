#pragma once
// A temporary folder that becomes the current working directory for the life of the object, so
// that tests never touch the user's files. The previous working directory comes back afterwards.

#include <QString>
#include <QTemporaryDir>

namespace kmdtest {

class TestFolder
{
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder &) = delete;
    TestFolder &operator=(const TestFolder &) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;
    bool exists(const QString &name) const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// The bytes of a file in tests/fixtures.
QByteArray fixture(const QString &name);

} // namespace kmdtest
