#pragma once
// A window's control found by its objectName, as the windows name them for the tests and the
// screen readers: the windows keep their controls private.

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace kmdtest {

// The control `name` of `window` (a pointer to it, plain or owning); a test that names a
// control the window does not have stops the test program with that name, rather than failing
// later on a null pointer.
template <class T, class Window> T *control(const Window &window, const char *name)
{
    const QObject *w = &*window;
    T *found = w->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("%s has no %s", qPrintable(w->objectName()), name);
    return found;
}

} // namespace kmdtest
