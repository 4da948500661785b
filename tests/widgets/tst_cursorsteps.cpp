// The animated arrow where the display plays no animated pointer (the offscreen platform, as on
// Wayland): the program steps through the frames itself, and only while the pointer is over a
// window on the screen. The offscreen platform has no pointer; the enter and leave events that
// Qt delivers when the pointer comes and goes are sent here as Qt sends them.

#include "checks.h"
#include "widgets/animatedcursor.h"
#include "windowtest.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <QWidget>

using namespace widgets;

class TestCursorSteps : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void stepsOnlyWhileShown();
    void stepsOnlyUnderThePointer();
};

namespace {

void pointerEnters(QWidget *window)
{
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), window->mapToGlobal(QPointF(10, 10)));
    QApplication::sendEvent(window, &enter);
}

void pointerLeaves(QWidget *window)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(window, &leave);
}

// The frame shown stays put while the event loop runs for three frames' time.
void checkNoFrameStepped(const AnimatedCursor &arrow)
{
    QVERIFY(!arrow.isRunning());
    const int stopped = arrow.frameIndex();
    QTest::qWait(3 * AnimatedCursor::FrameMs);
    QCOMPARE(arrow.frameIndex(), stopped);
}

} // namespace

void TestCursorSteps::initTestCase()
{
    // The platform's own pointer stays away from the windows, which come and go only by the
    // events sent here.
    QCursor::setPos(QPoint(0, 0));
}

void TestCursorSteps::stepsOnlyWhileShown()
{
    AnimatedCursor &arrow = AnimatedCursor::arrow();
    QWidget window;
    window.setGeometry(200, 200, 100, 100);
    arrow.attach(&window);
    QVERIFY(!arrow.isRunning());

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The frames are made after the first paint.
    QTRY_VERIFY(arrow.isReady());
    QVERIFY(!arrow.isPlayedBySystem());
    pointerEnters(&window);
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
    checkNoFrameStepped(arrow);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    pointerEnters(&window);
    QVERIFY(arrow.isRunning());
    window.showMinimized();
    QVERIFY(!arrow.isRunning());
    window.showNormal();
    pointerEnters(&window);
    QVERIFY(arrow.isRunning());

    arrow.detach(&window);
    QVERIFY(!arrow.isRunning());
    window.hide();
    window.show();
    pointerEnters(&window);
    QVERIFY(!arrow.isRunning());
}

void TestCursorSteps::stepsOnlyUnderThePointer()
{
    AnimatedCursor &arrow = AnimatedCursor::arrow();
    QWidget first;
    QWidget second;
    for (QWidget *w : {&first, &second}) {
        w->setGeometry(w == &first ? 200 : 400, 200, 100, 100);
        arrow.attach(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    QTRY_VERIFY(arrow.isReady());
    // Shown, with the pointer over none of them: nothing is stepped.
    checkNoFrameStepped(arrow);

    pointerEnters(&first);
    QVERIFY(arrow.isRunning());
    const int start = arrow.frameIndex();
    QTRY_VERIFY_WITH_TIMEOUT(arrow.frameIndex() != start, 1000);
    QCOMPARE(first.cursor().pixmap().toImage(), arrow.currentFrame().pixmap().toImage());

    // From one window straight onto the other: the animation goes on.
    pointerLeaves(&first);
    pointerEnters(&second);
    QVERIFY(arrow.isRunning());
    pointerLeaves(&second);
    checkNoFrameStepped(arrow);

    // A window hidden under the pointer gets no leave; shown again, it waits for the pointer.
    pointerEnters(&first);
    QVERIFY(arrow.isRunning());
    first.hide();
    QVERIFY(!arrow.isRunning());
    first.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    checkNoFrameStepped(arrow);

    // A child control's own enter and leave are not the window's.
    auto *child = new QWidget(&second);
    child->resize(20, 20);
    child->show();
    pointerEnters(child);
    QVERIFY(!arrow.isRunning());

    arrow.detach(&first);
    arrow.detach(&second);
}

QTEST_MAIN(TestCursorSteps)
#include "tst_cursorsteps.moc"
