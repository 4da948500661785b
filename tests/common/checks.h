#pragma once
// Checks made inside helper functions. A failed QVERIFY or QCOMPARE returns only from the
// function it is written in; a helper called through KMD_CHECK stops the calling test as well,
// so the test does not go on against a state it has already found wrong.

#include <QTest>

#define KMD_CHECK(call)                                                                            \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

#include <QRect>
#include <QSet>

class QWidget;

namespace kmdtest {

// The windows that exist now: every top-level widget, hidden ones included.
QSet<QWidget *> windows();

// For cleanup(): fails the test when a window is left over that is not among `kept` (what the
// test case keeps for all its tests), once the deletions that are pending have run.
void verifyNoWindowLeftOver(const QSet<QWidget *> &kept = {});

// A shown window with the frame the window manager gave it, as the window system tells it now.
// QWidget::frameGeometry() may still hold a frame read before the manager had framed the window.
QRect outerGeometry(const QWidget *window);

// `text` without the marks that isolate the outside texts in it (platform/isolated.h): for
// comparing the words a window shows.
inline QString withoutIsolates(QString text)
{
    return text.remove(QChar(0x2068)).remove(QChar(0x2069));
}

} // namespace kmdtest
