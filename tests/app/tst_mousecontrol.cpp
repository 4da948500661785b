// The pointer component on a real display: position, synthetic button presses, hiding.

#include "app/mousecontrol.h"
#include "checks.h"
#include "windowtest.h"

#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <dlfcn.h>

class TstMouseControl : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void positionIsReadAfresh();
    void theTestExtensionIsLoadedAtTheFirstPress();
    void clicksReachTheControlUnderThePointer_data();
    void clicksReachTheControlUnderThePointer();
    void hideAndShowNest();
};

void TstMouseControl::positionIsReadAfresh()
{
    TMouseControl mc;
    mc.GotoPos(300, 200);
    QTRY_COMPARE(QPoint(mc.PosX(), mc.PosY()), QPoint(300, 200));
    // Moved without the component's help: a position remembered from GotoPos() would still read
    // 300, 200.
    QCursor::setPos(17, 900);
    QTRY_COMPARE(QPoint(mc.PosX(), mc.PosY()), QPoint(17, 900));
}

void TstMouseControl::theTestExtensionIsLoadedAtTheFirstPress()
{
    // The program starts without the library of the X test extension; the first press opens it.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("the test extension is X11's");
    // RTLD_NOLOAD yields a handle only for a library already in the process, so the question
    // itself loads nothing.
    QVERIFY(!dlopen("libXtst.so.6", RTLD_LAZY | RTLD_NOLOAD));
    TMouseControl mc;
    mc.GotoPos(5, 5);
    mc.EvLUp(); // a release with no button down changes nothing under the pointer
    void *library = dlopen("libXtst.so.6", RTLD_LAZY | RTLD_NOLOAD);
    QVERIFY(library);
    // Even with RTLD_NOLOAD a successful dlopen() adds a reference, which is given back here.
    dlclose(library);
}

void TstMouseControl::clicksReachTheControlUnderThePointer_data()
{
    QTest::addColumn<bool>("right");
    QTest::newRow("left") << false;
    QTest::newRow("right") << true;
}

void TstMouseControl::clicksReachTheControlUnderThePointer()
{
    QFETCH(bool, right);
    QPushButton button("target");
    button.setGeometry(200, 200, 120, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicked(&button, &QPushButton::clicked);
    QSignalSpy menu(&button, &QWidget::customContextMenuRequested);
    // With this policy a right click emits customContextMenuRequested, which the spy counts.
    button.setContextMenuPolicy(Qt::CustomContextMenu);

    TMouseControl mc;
    // Mapped from the widget, since a window manager may place the window elsewhere than at 200,
    // 200.
    const QPoint centre = button.mapToGlobal(button.rect().center());
    mc.GotoPos(centre.x(), centre.y());
    // The press lands wherever the pointer is, so its arrival is awaited first.
    QTRY_COMPARE(QPoint(mc.PosX(), mc.PosY()), centre);
    if (right)
        mc.EvRClick();
    else
        mc.EvLClick();
    if (right) {
        QTRY_COMPARE(menu.count(), 1);
        QCOMPARE(clicked.count(), 0);
    } else {
        QTRY_COMPARE(clicked.count(), 1);
    }

    // A press alone holds the button down until its release.
    if (!right) {
        mc.EvLDown();
        QTRY_VERIFY(button.isDown());
        mc.EvLUp();
        // One click came from EvLClick() above; this release makes the second.
        QTRY_COMPARE(clicked.count(), 2);
    }
}

void TstMouseControl::hideAndShowNest()
{
    // Override cursors form a stack, so this one must reappear once the blank cursor is taken off.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor); // somebody else's
    TMouseControl mc;
    mc.Hide();
    mc.Hide();
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    mc.Show();
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    mc.Show();
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // More shows than hides leave the other override alone.
    mc.Show();
    // overrideCursor() is null on an empty stack, so this precedes the dereference.
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Takes off the wait cursor pushed at the top.
    QGuiApplication::restoreOverrideCursor();
}

QTEST_MAIN(TstMouseControl)
#include "tst_mousecontrol.moc"
