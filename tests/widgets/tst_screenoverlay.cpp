// The transparent window over the screen that the program paints on where it may not paint on
// the screen itself.

#include "checks.h"
#include "widgets/screenoverlay.h"
#include "windowtest.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

using namespace widgets;

namespace {
QRgb pixelAt(const QImage &image, QPoint p)
{
    return image.pixel(p);
}

// A window that counts the presses it gets.
class Target : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};
} // namespace

class TestScreenOverlay : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void coversTheScreenAndPaintsWhereTold();
    void olderBatchesGo();
    void pointerPassesThrough();
};

void TestScreenOverlay::coversTheScreenAndPaintsWhereTold()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    ScreenOverlay overlay(screen);
    QVERIFY(!overlay.isVisible());
    // Nothing calls show() here: paintRects() itself has to bring the hidden overlay up, and the
    // wait below fails if it doesn't.
    overlay.paintRects({QRect(10, 20, 5, 5), QRect(-3, -3, 5, 5)}, Qt::white);
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    QCOMPARE(overlay.geometry(), screen->geometry());
    QVERIFY(overlay.windowFlags().testFlag(Qt::WindowTransparentForInput));
    QVERIFY(overlay.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(!overlay.isActiveWindow());

    // The grab renders the overlay alone, without the desktop beneath, so an alpha of 0 means that
    // nothing was painted at that pixel.
    const QImage image = overlay.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // QRect(10, 20, 5, 5) covers x 10 to 14 and y 20 to 24. So (14, 24) is its last painted pixel,
    // while (15, 24) and (14, 25) lie one step outside.
    QCOMPARE(pixelAt(image, {10, 20}), qRgba(255, 255, 255, 255));
    QCOMPARE(pixelAt(image, {14, 24}), qRgba(255, 255, 255, 255));
    QCOMPARE(qAlpha(pixelAt(image, {15, 24})), 0);
    QCOMPARE(qAlpha(pixelAt(image, {14, 25})), 0);
    // A square sticking out past the corner shows its part on the screen.
    QCOMPARE(pixelAt(image, {0, 0}), qRgba(255, 255, 255, 255));
    // The square from (-3, -3) ends at x and y 1, which makes (2, 2) the first clear pixel on the
    // diagonal.
    QCOMPARE(qAlpha(pixelAt(image, {2, 2})), 0);

    overlay.clear();
    QVERIFY(!overlay.isVisible());
}

void TestScreenOverlay::olderBatchesGo()
{
    ScreenOverlay overlay(QGuiApplication::primaryScreen());
    overlay.paintRects({QRect(100, 100, 5, 5)}, Qt::white);
    // Starting at 1 counts the batch above, so exactly KeptBatches batches have been painted after
    // the loop and the first must still be there.
    for (int i = 1; i < ScreenOverlay::KeptBatches; ++i)
        overlay.paintRects({QRect(200 + 10 * i, 100, 5, 5)}, Qt::white);
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    QCOMPARE(overlay.grab().toImage().pixel(100, 100), qRgba(255, 255, 255, 255));

    // One batch over the limit pushes out only the oldest: (100, 100) turns clear, while the batch
    // of i = 1, at x = 200 + 10 * 1 = 210, stays.
    overlay.paintRects({QRect(300, 300, 5, 5)}, Qt::white);
    const QImage image = overlay.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(image.pixel(100, 100)), 0);
    QCOMPARE(image.pixel(210, 100), qRgba(255, 255, 255, 255));
    QCOMPARE(image.pixel(300, 300), qRgba(255, 255, 255, 255));
    overlay.clear();
}

// A real click, made by the X server, reaches the window under the overlay.
void TestScreenOverlay::pointerPassesThrough()
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs xdotool on an X display");
    Target target;
    target.setWindowFlags(Qt::FramelessWindowHint);
    // The window takes x 100 to 299 and y 100 to 249 of the screen, so both points clicked below
    // fall on it.
    target.setGeometry(100, 100, 200, 150);
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));

    ScreenOverlay overlay(QGuiApplication::primaryScreen());
    overlay.paintRects({QRect(150, 150, 5, 5)}, Qt::white);
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));

    // On a square and beside it.
    for (const QPoint p : {QPoint(152, 152), QPoint(250, 200)}) {
        const int before = target.presses;
        // execute() waits for xdotool to end and returns its exit code, or a negative value if it
        // could not start or crashed, so 0 means the click was sent.
        QCOMPARE(QProcess::execute(
                     xdotool,
                     {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"}),
                 0);
        // The press comes back through the event loop, hence the polling.
        QTRY_COMPARE(target.presses, before + 1);
    }
    overlay.clear();
}

QTEST_MAIN(TestScreenOverlay)
#include "tst_screenoverlay.moc"
