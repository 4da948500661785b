// The frame a window will get, learnt before it shows: what the window manager announces is the
// frame the window then has.

#include "platform/windowframe.h"
#include "windowtest.h"

#include <QDialog>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// An unset variable differs from "none", so a window manager is expected unless the environment
// says otherwise. The two tests skip on opposite answers, so one of them runs on any display.
bool bareDisplay()
{
    return qgetenv("KMD_TEST_WM") == "none";
}

} // namespace

class TestWindowFrame : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void announcedFrameIsTheFrameGot_data();
    void announcedFrameIsTheFrameGot();
    void nothingAnnouncedWithoutManager();
};

void TestWindowFrame::announcedFrameIsTheFrameGot_data()
{
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<bool>("fixedSize");
    QTest::addColumn<Qt::WindowFlags>("flags");
    // The answer fetched ahead right after the question: mostly before the manager has answered.
    QTest::addColumn<bool>("fetchedAhead");
    // No hint is set, so the frame is left to the window manager.
    const Qt::WindowFlags plain;
    QTest::newRow("window") << false << false << plain << false;
    QTest::newRow("window of a fixed size") << false << true << plain << false;
    QTest::newRow("dialog") << true << false << plain << false;
    QTest::newRow("dialog of a fixed size") << true << true << plain << false;
    QTest::newRow("without a frame")
        << false << false << Qt::WindowFlags(Qt::FramelessWindowHint) << false;
    QTest::newRow("window, answer fetched ahead") << false << false << plain << true;
    QTest::newRow("dialog of a fixed size, answer fetched ahead") << true << true << plain << true;
}

void TestWindowFrame::announcedFrameIsTheFrameGot()
{
    if (bareDisplay())
        QSKIP("no window manager runs on this display");
    QFETCH(bool, dialog);
    QFETCH(bool, fixedSize);
    QFETCH(Qt::WindowFlags, flags);
    QFETCH(bool, fetchedAhead);
    std::unique_ptr<QWidget> window(dialog ? new QDialog(nullptr, flags)
                                           : new QWidget(nullptr, flags));
    if (fixedSize)
        window->setFixedSize(320, 200);
    else
        window->resize(320, 200);
    // Without a native window windowHandle() would still return null.
    window->winId(); // made, not shown
    QWindow *handle = window->windowHandle();

    QVERIFY(platform::askForFrame(handle));
    // Such a row checks that an answer already taken in is kept for answeredFrame() below.
    if (fetchedAhead)
        platform::fetchAnswer(handle);
    // The ten seconds are only the longest wait.
    const std::optional<QMargins> announced
        = platform::answeredFrame(handle, Clock::now() + std::chrono::seconds(10));
    QVERIFY(announced);
    // QMargins are null when all four sides are 0, so the frameless row must be told 0, 0, 0, 0
    // and every other row at least one side that is not 0.
    QCOMPARE(announced->isNull(), flags.testFlag(Qt::FramelessWindowHint));

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The margins may reach the window after it is exposed, so the comparison is repeated until it
    // holds or times out.
    QTRY_COMPARE(handle->frameMargins(), *announced);
}

void TestWindowFrame::nothingAnnouncedWithoutManager()
{
    if (!bareDisplay())
        QSKIP("a window manager runs on this display");
    QWidget window;
    window.resize(320, 200);
    // Creates the native window, so that windowHandle() below is not null.
    window.winId();
    // Asked all the same, the answer says at once that nobody answers.
    if (platform::askForFrame(window.windowHandle()))
        QVERIFY(
            !platform::answeredFrame(window.windowHandle(), Clock::now() + std::chrono::hours(1)));
}

QTEST_MAIN(TestWindowFrame)
#include "tst_windowframe.moc"
