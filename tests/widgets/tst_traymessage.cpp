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

// Passed to notify() as the message's time in milliseconds. It has to leave time to find the
// balloon and read its labels, yet end well within the five seconds that QTRY_VERIFY waits by
// default.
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
    void balloonShowsTextsAsWritten();

private:
    kmdtest::NotificationArea m_tray;
};

void TestTrayMessage::iconComesForTheMessage_data()
{
    // The last column is the expected result: the icon stays if either of the first two is true.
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
    // Going to the tray and back leaves the window visible with the icon shown, which is the state
    // the third row starts from.
    if (inTrayBefore) {
        tray.minimise();
        QTRY_VERIFY(!window.isVisible());
        tray.restore();
        QVERIFY(window.isVisible());
    }
    QCOMPARE(tray.isIconShown(), inTrayBefore);

    QVERIFY(tray.notify("Скоро занятие", "9.40 — Физика, лаба, ауд. 115", MessageMs));
    QVERIFY(tray.isIconShown());
    // The flag marks an icon that is there only because of the message, so it is false if the icon
    // was there before.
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
    // In the first row the flag is still true. In the second minimise() has turned it from true to
    // false, since the window now needs the icon, and in the third it was false all along.
    QCOMPARE(tray.isIconShownForMessage(), !iconStays);
    QTRY_VERIFY(!kmdtest::trayMessageWindow());
    if (iconStays)
        QVERIFY(tray.isIconShown());
    else
        QTRY_VERIFY(!tray.isIconShown());
}

// The docked icon's message is Qt's own balloon: it shows texts that read as markup as they are
// written, and no server's escaping reaches it.
void TestTrayMessage::balloonShowsTextsAsWritten()
{
    QWidget window;
    // The braces fill the Desktop by position, so reordering its members would change which
    // question gets the answer false.
    TrayIcon tray(&window, QIcon(":/icons/tray.png"), "Kortelmund", nullptr,
                  {nullptr, nullptr, [] { return false; }});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString title = "<b>Скоро</b> занятие";
    const QString text = "9.40 — <a href=\"http://e\">e</a> <img src=\"file:///x\"> &amp;";
    QVERIFY(tray.notify(title, text, MessageMs));
    QTRY_VERIFY(kmdtest::trayMessageWindow());
    QStringList texts;
    for (QLabel *l : kmdtest::trayMessageWindow()->findChildren<QLabel *>()) {
        if (l->text().isEmpty())
            continue;
        texts << l->text();
        // QLabel::text() returns the string as it was set even when the label draws it as rich
        // text, so comparing texts is not enough. A label passes if its format is plain or if Qt
        // would not take its text for markup.
        QVERIFY2(l->textFormat() == Qt::PlainText || !Qt::mightBeRichText(l->text()),
                 qPrintable(l->text()));
    }
    // This catches escaping: had "&amp;" become "&amp;amp;" on the way, the text would no longer
    // match.
    QVERIFY2(texts.contains(title) && texts.contains(text), qPrintable(texts.join('|')));
    // Also checks that the balloon closes without a click.
    QTRY_VERIFY(!kmdtest::trayMessageWindow());
}

QTEST_MAIN(TestTrayMessage)
#include "tst_traymessage.moc"
