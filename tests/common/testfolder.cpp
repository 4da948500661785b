/*
 * Moves the process into a fresh temporary folder for as long as a TestFolder lives, with helpers
 * that take names relative to it. fixture() reads from the fixtures directory fixed at build time
 * instead.
 */
#include "testfolder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace kmdtest {

TestFolder::TestFolder()
    : m_previous(QDir::currentPath())
{
    QVERIFY2(m_dir.isValid(), "no temporary folder");
    QDir::setCurrent(m_dir.path());
}

TestFolder::~TestFolder()
{
    // Runs before the members are destroyed, so the process has left the folder when QTemporaryDir
    // removes it.
    QDir::setCurrent(m_previous);
}

void TestFolder::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(filePath(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("kmdtest: cannot write %s", qPrintable(f.fileName()));
}

QByteArray TestFolder::read(const QString &name) const
{
    // A missing file reads as empty; exists() tells the two apart.
    QFile f(filePath(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool TestFolder::exists(const QString &name) const
{
    return QFile::exists(filePath(name));
}

QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(KMD_FIXTURES_DIR "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("kmdtest: no fixture %s", qPrintable(name));
    return f.readAll();
}

} // namespace kmdtest
