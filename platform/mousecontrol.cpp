#include "platform/mousecontrol.h"

#include <QCursor>
#include <QGuiApplication>

#if defined(Q_OS_WIN)
#ifndef NOMINMAX
#define NOMINMAX // keeps std::min and std::max usable
#endif
#include <windows.h>
#elif defined(KMD_HAVE_XTEST)
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#endif

namespace {

enum class Button { Left, Right };

#if defined(Q_OS_WIN)
void sendButton(Button button, bool down)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    if (button == Button::Left)
        input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    else
        input.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    SendInput(1, &input, sizeof(INPUT));
}
#elif defined(KMD_HAVE_XTEST)
Display *x11Display()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

void sendButton(Button button, bool down)
{
    // Without an X11 connection (Wayland, offscreen) there is nobody to send the press to.
    Display *display = x11Display();
    if (!display)
        return;
    XTestFakeButtonEvent(display, button == Button::Left ? 1 : 3, down ? True : False, CurrentTime);
    XFlush(display);
}
#else
void sendButton(Button, bool) {}
#endif

} // namespace

TMouseControl::TMouseControl(QObject *owner)
    : QObject(owner)
{}

int TMouseControl::PosX() const
{
    return QCursor::pos().x();
}

int TMouseControl::PosY() const
{
    return QCursor::pos().y();
}

void TMouseControl::GotoPos(int x, int y)
{
    QCursor::setPos(x, y);
}

void TMouseControl::EvLClick()
{
    EvLDown();
    EvLUp();
}

void TMouseControl::EvRClick()
{
    EvRDown();
    EvRUp();
}

void TMouseControl::EvLDown()
{
    sendButton(Button::Left, true);
}

void TMouseControl::EvLUp()
{
    sendButton(Button::Left, false);
}

void TMouseControl::EvRDown()
{
    sendButton(Button::Right, true);
}

void TMouseControl::EvRUp()
{
    sendButton(Button::Right, false);
}

// Hide and Show nest like the system's pointer display count: the pointer comes back only after
// as many Show calls as there were Hide calls.
void TMouseControl::Hide()
{
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    ++m_hidden;
}

void TMouseControl::Show()
{
    if (m_hidden <= 0)
        return;
    QGuiApplication::restoreOverrideCursor();
    --m_hidden;
}
