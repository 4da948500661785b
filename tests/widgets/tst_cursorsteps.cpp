// The animated arrow where the display plays no animated pointer (the offscreen platform, as on
// Wayland): the program steps through the frames itself, and only while a window is on the screen.

#include "checks.h"
#include "widgets/animatedcursor.h"
#include "windowtest.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

using namespace widgets;

class TestCursorSteps : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void stepsOnlyWhileShown();
};

void TestCursorSteps::stepsOnlyWhileShown()
{
    AnimatedCursor &arrow = AnimatedCursor::arrow();
    QWidget window;
    window.resize(100, 100);
    arrow.attach(&window);
    QVERIFY(!arrow.isRunning());

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The frames are made after the first paint.
    QTRY_VERIFY(arrow.isReady());
    QVERIFY(!arrow.isPlayedBySystem());
    QVERIFY(arrow.isRunning());
    const int start = arrow.frameIndex();
    QTRY_VERIFY_WITH_TIMEOUT(arrow.frameIndex() != start, 1000);
    QCOMPARE(window.cursor().pixmap().toImage(), arrow.currentFrame().pixmap().toImage());
    // Frames differ from one another, or the animation would show nothing.
    const QImage seen = window.cursor().pixmap().toImage();
    const int now = arrow.frameIndex();
    QTRY_VERIFY_WITH_TIMEOUT(arrow.frameIndex() != now, 1000);
    QVERIFY(window.cursor().pixmap().toImage() != seen);

    window.hide();
    QVERIFY(!arrow.isRunning());
    const int stopped = arrow.frameIndex();
    QTest::qWait(3 * AnimatedCursor::FrameMs);
    QCOMPARE(arrow.frameIndex(), stopped);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(arrow.isRunning());
    window.showMinimized();
    QVERIFY(!arrow.isRunning());
    window.showNormal();
    QVERIFY(arrow.isRunning());

    arrow.detach(&window);
    QVERIFY(!arrow.isRunning());
    window.hide();
    window.show();
    QVERIFY(!arrow.isRunning());
}

QTEST_MAIN(TestCursorSteps)
#include "tst_cursorsteps.moc"
