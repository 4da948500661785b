#pragma once
// The program's connection to the X server, where it runs on X11.

#include <QGuiApplication>

#include <X11/Xlib.h>

namespace platform::x11 {

// Null where the program does not run on X11 (Wayland, the offscreen platform).
inline Display *display()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

} // namespace platform::x11
