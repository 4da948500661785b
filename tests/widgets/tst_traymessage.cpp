// Messages from the tray icon, on a display with a notification area: the icon comes for the
// message and goes after it, unless the window went to the notification area meanwhile.

#include "checks.h"
#include "notificationarea.h"
#include "widgets/trayicon.h"
#include "windowtest.h"

#include <QApplication>
#include <QLabel>
#include <QSystemTrayIcon>
#include <QTest>

using namespace widgets;

namespace {

constexpr int MessageMs = 600;

} // namespace

class TestTrayMessage : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void initTestCase() { m_tray.start(); }
    void cleanupTestCase() { m_tray.stop(); }

    void iconComesForTheMessage_data();
    void iconComesForTheMessage();

private:
    kmdtest::NotificationArea m_tray;
};

void TestTrayMessage::iconComesForTheMessage_data()
{
    QTest::addColumn<bool>("inTrayBefore");
    QTest::addColumn<bool>("toTrayMeanwhile");
    QTest::addColumn<bool>("iconStays");

    QTest::newRow("window on show: the icon goes again") << false << false << false;
    QTest::newRow("minimised meanwhile: the icon stays") << false << true << true;
    QTest::newRow("icon there before: it stays") << true << false << true;
}

void TestTrayMessage::iconComesForTheMessage()
{
    QFETCH(bool, inTrayBefore);
    QFETCH(bool, toTrayMeanwhile);
    QFETCH(bool, iconStays);
    QVERIFY(TrayIcon::canNotify());

    QWidget window;
    window.resize(300, 200);
    TrayIcon tray(&window, QIcon(":/icons/tray.png"), "Kortelmund", nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (inTrayBefore) {
        tray.minimise();
        QTRY_VERIFY(!window.isVisible());
        tray.restore();
        QVERIFY(window.isVisible());
    }
    QCOMPARE(tray.isIconShown(), inTrayBefore);

    QVERIFY(tray.notify("Скоро занятие", "9.40 — Физика, лаба, ауд. 115", MessageMs));
    QVERIFY(tray.isIconShown());
    QCOMPARE(tray.isIconShownForMessage(), !inTrayBefore);
    QTRY_VERIFY(kmdtest::trayMessageWindow());
    QStringList texts;
    for (QLabel *l : kmdtest::trayMessageWindow()->findChildren<QLabel *>())
        texts << l->text();
    QVERIFY2(texts.contains("9.40 — Физика, лаба, ауд. 115"), qPrintable(texts.join('|')));

    if (toTrayMeanwhile) {
        tray.minimise();
        QTRY_VERIFY(!window.isVisible());
    }
    QCOMPARE(tray.isIconShownForMessage(), !iconStays);
    QTRY_VERIFY(!kmdtest::trayMessageWindow());
    if (iconStays)
        QVERIFY(tray.isIconShown());
    else
        QTRY_VERIFY(!tray.isIconShown());
}

QTEST_MAIN(TestTrayMessage)
#include "tst_traymessage.moc"
