#pragma once
// The X11 and the Wayland side of each need that differs between them; the Linux files of the
// needs choose one at run time (session.h).

#include <QColor>
#include <QMargins>
#include <QRect>
#include <QVector>

#include <chrono>
#include <optional>

#include "platform/pointer.h"

class QWindow;

namespace platform::x11 {
void waitForServer();
bool canPaintOnScreen();
void paintOnScreen(const QVector<QRect> &rects, const QColor &colour);
void sendPointerButton(PointerButton button, bool down);
bool windowMayAskToBeActive();
bool prepareFrameQuestions();
bool askForFrame(QWindow *window);
void fetchAnswer(QWindow *window);
std::optional<QMargins> answeredFrame(QWindow *window,
                                      std::chrono::steady_clock::time_point deadline);
} // namespace platform::x11

namespace platform::wayland {
void letPointerThrough(QWindow *window);
bool canPaintOnScreen();
void paintOnScreen(const QVector<QRect> &rects, const QColor &colour);
void sendPointerButton(PointerButton button, bool down);
bool windowMayAskToBeActive();
bool askForFrame(QWindow *window);
std::optional<QMargins> answeredFrame(QWindow *window,
                                      std::chrono::steady_clock::time_point deadline);
} // namespace platform::wayland
