#pragma once
// The system's question to a window which part of it lies under the pointer (the non-client hit
// test). Where the system asks it (Windows), a window can answer "caption" for free spots of its
// surface and the system then moves the window when they are dragged. Elsewhere (X11, Wayland)
// nobody asks; the window starts the move itself on a press.

#include <QByteArray>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace platform {

// The answers that matter here.
constexpr int HitClient = 1;
constexpr int HitCaption = 2;

// True where the system asks the hit-test question.
bool systemAsksHitTest();

// Takes the system's own answer for the point under the pointer and gives the window's answer,
// or nothing to let the system and Qt answer as usual.
using HitTestAnswer = std::function<std::optional<int>(int systemAnswer)>;

// For a window's nativeEvent(): when `message` is the hit-test question, asks `answer` and hands
// its answer to the system. True when the question was answered here.
bool answerHitTest(const QByteArray &eventType, void *message, qintptr *result,
                   const HitTestAnswer &answer);

} // namespace platform
