// The letter zone and the hit-test answer, on the bounds themselves.

#include "app/hittest.h"

#include <QTest>

class TstHitTest : public QObject
{
    Q_OBJECT
private slots:
    void zone_data();
    void zone();
};

void TstHitTest::zone_data()
{
    QTest::addColumn<int>("titleTop");
    QTest::addColumn<QPoint>("point"); // in the client area
    QTest::addColumn<int>("systemAnswer");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<int>("answer");

    // The first letter at 448: x 448 ... 682, y 70 ... 115, whatever frame is around the window.
    QTest::newRow("left edge") << 68 << QPoint(448, 90) << 1 << true << 1;
    QTest::newRow("left of the zone") << 68 << QPoint(447, 90) << 1 << false << 2;
    QTest::newRow("right edge") << 68 << QPoint(682, 90) << 1 << true << 1;
    QTest::newRow("right of the zone") << 68 << QPoint(683, 90) << 1 << false << 2;
    QTest::newRow("top edge, just below the letters' top")
        << 68 << QPoint(500, 70) << 1 << true << 1;
    QTest::newRow("above the zone") << 68 << QPoint(500, 69) << 1 << false << 2;
    QTest::newRow("bottom edge") << 68 << QPoint(500, 115) << 1 << true << 1;
    QTest::newRow("below the zone") << 68 << QPoint(500, 116) << 1 << false << 2;
    QTest::newRow("corner") << 68 << QPoint(682, 115) << 1 << true << 1;
    QTest::newRow("just past the corner") << 68 << QPoint(683, 116) << 1 << false << 2;

    // Only a client answer turns into a caption; the frame and the menu keep theirs.
    QTest::newRow("caption stays") << 68 << QPoint(0, -10) << 2 << false << 2;
    QTest::newRow("menu stays") << 68 << QPoint(0, -5) << 5 << false << 5;
    QTest::newRow("top frame stays") << 68 << QPoint(0, -30) << 12 << false << 12;
    QTest::newRow("frame inside the zone stays") << 68 << QPoint(600, 90) << 12 << true << 12;

    // The zone follows TitleTop.
    QTest::newRow("lower title, old top edge") << 70 << QPoint(500, 70) << 1 << false << 2;
    QTest::newRow("lower title, new bottom edge") << 70 << QPoint(500, 117) << 1 << true << 1;
}

void TstHitTest::zone()
{
    QFETCH(int, titleTop);
    QFETCH(QPoint, point);
    QFETCH(int, systemAnswer);
    QFETCH(bool, inside);
    QFETCH(int, answer);
    QCOMPARE(inLetterZone(point, 448, titleTop), inside);
    QCOMPARE(kmdHitTest(point, 448, titleTop, systemAnswer), answer);
}

QTEST_APPLESS_MAIN(TstHitTest)
#include "tst_hittest.moc"
