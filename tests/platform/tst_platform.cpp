// What the program asks of the operating system directly.

#include "platform/logonname.h"

#include <QTest>

class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void logonNameKnown();
};

void TestPlatform::logonNameKnown()
{
    QVERIFY(!platform::logonName().isEmpty());
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
