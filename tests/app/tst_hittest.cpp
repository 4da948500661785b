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
    QTest::addColumn<QPoint>("window");
    QTest::addColumn<int>("titleTop");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("systemAnswer");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<int>("answer");

    // Window at 100, 50 with the first letter at 448: x 548 ... 782, y 168 ... 213.
    const QPoint w(100, 50);
    QTest::newRow("left edge") << w << 68 << QPoint(548, 190) << 1 << true << 1;
    QTest::newRow("left of the zone") << w << 68 << QPoint(547, 190) << 1 << false << 2;
    QTest::newRow("right edge") << w << 68 << QPoint(782, 190) << 1 << true << 1;
    QTest::newRow("right of the zone") << w << 68 << QPoint(783, 190) << 1 << false << 2;
    QTest::newRow("top edge") << w << 68 << QPoint(600, 168) << 1 << true << 1;
    QTest::newRow("above the zone") << w << 68 << QPoint(600, 167) << 1 << false << 2;
    QTest::newRow("bottom edge") << w << 68 << QPoint(600, 213) << 1 << true << 1;
    QTest::newRow("below the zone") << w << 68 << QPoint(600, 214) << 1 << false << 2;
    QTest::newRow("corner") << w << 68 << QPoint(782, 213) << 1 << true << 1;
    QTest::newRow("just past the corner") << w << 68 << QPoint(783, 214) << 1 << false << 2;

    // Only a client answer turns into a caption; the frame and the menu keep theirs.
    QTest::newRow("caption stays") << w << 68 << QPoint(0, 0) << 2 << false << 2;
    QTest::newRow("menu stays") << w << 68 << QPoint(0, 0) << 5 << false << 5;
    QTest::newRow("top frame stays") << w << 68 << QPoint(0, 0) << 12 << false << 12;
    QTest::newRow("frame inside the zone stays") << w << 68 << QPoint(600, 190) << 12 << true << 12;

    // The zone follows TitleTop.
    QTest::newRow("lower title, old top edge") << w << 70 << QPoint(600, 168) << 1 << false << 2;
    QTest::newRow("lower title, new bottom edge") << w << 70 << QPoint(600, 215) << 1 << true << 1;

    // A monitor left of and above the primary one: the full signed position still finds the zone.
    const QPoint left(-1000, -700);
    QTest::newRow("left monitor, inside") << left << 68 << QPoint(-552, -582) << 1 << true << 1;
    QTest::newRow("left monitor, outside") << left << 68 << QPoint(-553, -582) << 1 << false << 2;
    QTest::newRow("left monitor, bottom edge")
        << left << 68 << QPoint(-400, -537) << 1 << true << 1;
}

void TstHitTest::zone()
{
    QFETCH(QPoint, window);
    QFETCH(int, titleTop);
    QFETCH(QPoint, point);
    QFETCH(int, systemAnswer);
    QFETCH(bool, inside);
    QFETCH(int, answer);
    QCOMPARE(inLetterZone(point, window, 448, titleTop), inside);
    QCOMPARE(kmdHitTest(point, window, 448, titleTop, systemAnswer), answer);
}

QTEST_APPLESS_MAIN(TstHitTest)
#include "tst_hittest.moc"
