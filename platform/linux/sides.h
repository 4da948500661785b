#pragma once
// The X11 and the Wayland side of each need that differs between them; the Linux files of the
// needs choose one at run time (session.h).

#include <QColor>
#include <QRect>
#include <QVector>

#include "platform/pointer.h"

class QWindow;

namespace platform::x11 {
bool canPaintOnScreen();
void paintOnScreen(const QVector<QRect> &rects, const QColor &colour);
void sendPointerButton(PointerButton button, bool down);
bool windowMayAskToBeActive();
} // namespace platform::x11

namespace platform::wayland {
void letPointerThrough(QWindow *window);
bool canPaintOnScreen();
void paintOnScreen(const QVector<QRect> &rects, const QColor &colour);
void sendPointerButton(PointerButton button, bool down);
bool windowMayAskToBeActive();
} // namespace platform::wayland
