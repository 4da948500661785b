#include "checks.h"
#include "widgets/animatedcursor.h"
#include "widgets/trayicon.h"
#include "windowtest.h"

#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWidget>

using namespace widgets;

// A display without a notification area, in a program that links no pictures.
class TestWidgetsFallback : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void minimiseStaysOrdinary();
    void cursorWithoutPictures();
};

void TestWidgetsFallback::minimiseStaysOrdinary()
{
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    QWidget window;
    window.resize(300, 200);
    QMenu menu;
    TrayIcon tray(&window, QIcon(), "Kortelmund", &menu);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    tray.minimise();
    QVERIFY(window.isMinimized());
    // What the minimise set going (a hide would follow the state change at once) has run.
    QCoreApplication::processEvents();
    // Hiding it here would leave no way back to the window.
    QVERIFY(window.isVisible());
    QVERIFY(!tray.isIconShown());

    tray.restore();
    QVERIFY(window.isVisible());
    QVERIFY(!window.isMinimized());
}

void TestWidgetsFallback::cursorWithoutPictures()
{
    AnimatedCursor &arrow = AnimatedCursor::arrow();
    QCOMPARE(arrow.currentFrame().shape(), Qt::ArrowCursor);
    QWidget window;
    arrow.attach(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    // One plain arrow has nothing to animate, so nothing wakes the program for it.
    QVERIFY(!arrow.isRunning());
    arrow.detach(&window);
}

QTEST_MAIN(TestWidgetsFallback)
#include "tst_widgetsfallback.moc"
