// Compiled on its own, outside the unity batches: Xlib's macros (KeyPress, None, Bool) would
// reach the other files of a batch.
#include "ui/qt/qt_keyboard_handover.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>

namespace ui::qt {

void HandKeyboardTo(QWidget* to)
{
    if (!to || !to->isVisible() || !to->windowHandle()) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return;
    // Before the closing window is unmapped: the X server takes requests in order, so no key
    // falls between the two.
    XSetInputFocus(display, static_cast<::Window>(to->winId()), RevertToParent, CurrentTime);
    XFlush(display);
}

}  // namespace ui::qt
