// What the program asks of the operating system directly.

#include "platform/clockwatch.h"
#include "platform/logonname.h"

#include <QSignalSpy>
#include <QTest>

class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void logonNameKnown();
    void clockWatchListens();
};

void TestPlatform::logonNameKnown()
{
    QVERIFY(!platform::logonName().isEmpty());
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
