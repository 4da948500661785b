/*
 * Lists the top-level widgets, waits for those outside a kept set to go, and gives a window's
 * outer frame.
 */
#include "checks.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>
#include <QWindow>

namespace kmdtest {

QSet<QWidget *> windows()
{
    const QWidgetList all = QApplication::topLevelWidgets();
    return QSet<QWidget *>(all.cbegin(), all.cend());
}

namespace {

QString leftOver(const QSet<QWidget *> &kept)
{
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!kept.contains(w))
            names << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ')
                    + w->objectName();
    }
    return names.join(QLatin1String(", "));
}

} // namespace

void verifyNoWindowLeftOver(const QSet<QWidget *> &kept)
{
    // The macro polls while events run, for 5 seconds by default, and leftOver() looks at the
    // windows afresh each time.
    QTRY_VERIFY2(leftOver(kept).isEmpty(), qPrintable("windows left over: " + leftOver(kept)));
}

QRect outerGeometry(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    // There is no handle until the native window exists; the widget's own frame serves then.
    return handle ? handle->frameGeometry() : window->frameGeometry();
}

} // namespace kmdtest
