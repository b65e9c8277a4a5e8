// Keys the X server sends to a window that a modal window now blocks, typed after the program
// showed the modal window but before the window manager gave it the keyboard, or to a window that
// has gone (the form before the one being built). Qt drops them without an event; they are kept
// with the keys typed ahead, in the order typed, and typed into the modal window once it waits,
// so a name typed while a form opens lands whole.
#pragma once

class QWidget;

namespace ui::qt {

// Installed once on the application; it acts on the X11 (xcb) platform only.
void TypeBlockedKeysIntoModal();

// The window under the modal window on top, which Qt gives no key (popups and tool tips aside).
bool BlockedByModal(const QWidget* window);

}  // namespace ui::qt
