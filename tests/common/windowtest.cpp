#include "windowtest.h"

#include "calendar/tclock.h"
#include "checks.h"
#include "modalanswer.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace kmdtest {

void WindowTest::initMain()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void WindowTest::cleanup()
{
    // An answer may still wait for a dialog that is on its way; one that found none must not
    // answer a dialog of the next test function.
    const bool answered = QTest::qWaitFor([] { return pendingAnswers() == 0; });
    const int unanswered = pendingAnswers();
    clearPendingAnswers();
    if (QWidget *message = trayMessageWindow())
        message->close();
    TClock::setTimeSource({});
    QVERIFY2(answered, qPrintable(QString::number(unanswered) + " answers found no dialog"));
    verifyNoWindowLeftOver(m_kept);
}

void WindowTest::keepWindows()
{
    m_kept = windows();
}

QWidget *trayMessageWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && QLatin1String(w->metaObject()->className()) == "QBalloonTip")
            return w;
    }
    return nullptr;
}

} // namespace kmdtest
