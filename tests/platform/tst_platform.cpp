// What the program asks of the operating system directly.

#include "platform/autostart.h"
#include "platform/clockwatch.h"
#include "platform/logonname.h"
#include "testfolder.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void logonNameKnown();
    void loginStartEntry_data();
    void loginStartEntry();
    void loginStartSwitchedOffByTheDesktop();
    void clockWatchListens();
};

void TestPlatform::logonNameKnown()
{
    QVERIFY(!platform::logonName().isEmpty());
}

namespace {

// The user's configuration folder, for the length of a test, in a folder of the test's own.
class ConfigHome
{
public:
    ConfigHome()
        : m_old(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder.path()));
    }
    ~ConfigHome() { qputenv("XDG_CONFIG_HOME", m_old); }
    QString entry(const QString &id) const
    {
        return m_folder.filePath("autostart/" + id + ".desktop");
    }
    kmdtest::TestFolder &folder() { return m_folder; }

private:
    kmdtest::TestFolder m_folder;
    QByteArray m_old;
};

QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

} // namespace

// The Exec line of the entry, quoted as the desktop entry format has it: a reserved character
// puts the argument in double quotes with '"', '`', '$' and '\' escaped, '%' is doubled, and the
// value's own backslashes are doubled once more.
void TestPlatform::loginStartEntry_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << "/usr/bin/kortelmund"
                           << "/usr/bin/kortelmund --autostart";
    QTest::newRow("a blank") << "/home/u/My Apps/kortelmund"
                             << "\"/home/u/My Apps/kortelmund\" --autostart";
    QTest::newRow("a percent sign") << "/home/u/100%/kortelmund"
                                    << "/home/u/100%%/kortelmund --autostart";
    QTest::newRow("quote and dollar") << "/home/u/a\"b$c/kortelmund"
                                      << "\"/home/u/a\\\\\"b\\\\$c/kortelmund\" --autostart";
    QTest::newRow("Cyrillic") << "/home/u/Программы/kortelmund"
                              << "/home/u/Программы/kortelmund --autostart";
}

void TestPlatform::loginStartEntry()
{
#ifdef Q_OS_LINUX
    QFETCH(QString, program);
    QFETCH(QString, exec);
    ConfigHome home;
    const QString id = QStringLiteral("example.test.Entry");
    QVERIFY(!platform::startsAtLogin(id));
    platform::setStartsAtLogin({id, QStringLiteral("Kortelmund"), program, {"--autostart"}}, true);
    QVERIFY(platform::startsAtLogin(id));
    const QStringList lines = linesOf(home.entry(id));
    QCOMPARE(lines.value(0), QStringLiteral("[Desktop Entry]"));
    QVERIFY2(lines.contains("Exec=" + exec), qPrintable(lines.join('\n')));
    QVERIFY(lines.contains("Type=Application"));
    QVERIFY(lines.contains("Name=Kortelmund"));

    platform::setStartsAtLogin({id, QStringLiteral("Kortelmund"), program, {}}, false);
    QVERIFY(!platform::startsAtLogin(id));
    QVERIFY(!QFile::exists(home.entry(id)));
    // Off when it is off already: nothing to do, nothing to fail.
    platform::setStartsAtLogin({id, QStringLiteral("Kortelmund"), program, {}}, false);
#else
    QSKIP("the XDG autostart entry is Linux's");
#endif
}

// The desktop's own list of programs started at login turns an entry off without removing it.
void TestPlatform::loginStartSwitchedOffByTheDesktop()
{
#ifdef Q_OS_LINUX
    ConfigHome home;
    QVERIFY(QDir(home.folder().path()).mkdir("autostart"));
    home.folder().write("autostart/off.desktop",
                        "[Desktop Entry]\nType=Application\nExec=kortelmund\nHidden=true\n");
    home.folder().write("autostart/gnome.desktop",
                        "[Desktop Entry]\nType=Application\nExec=k\n"
                        "X-GNOME-Autostart-enabled=false\n");
    home.folder().write("autostart/on.desktop", "[Desktop Entry]\nType=Application\nExec=k\n");
    QVERIFY(!platform::startsAtLogin("off"));
    QVERIFY(!platform::startsAtLogin("gnome"));
    QVERIFY(platform::startsAtLogin("on"));
#else
    QSKIP("the XDG autostart entry is Linux's");
#endif
}

void TestPlatform::clockWatchListens()
{
    // The wall clock cannot be set here (it is the whole machine's); what can be seen is that
    // the system takes the watch, and that a clock running on says nothing.
    platform::ClockWatch watch;
    QSignalSpy changed(&watch, &platform::ClockWatch::clockChanged);
    QVERIFY(watch.start());
    QVERIFY(watch.start()); // once listening, it stays so
    QCoreApplication::processEvents();
    QCOMPARE(changed.count(), 0);
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
