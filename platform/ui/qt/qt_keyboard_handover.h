// The keyboard when a window closes. The X server sends the keys typed after a window has gone
// to where its focus falls back (the window manager's frame, the root), and they are lost, until
// the window manager gives the keyboard to another window: a name typed at once after Return in
// one form of a series, while the next is being built, lost its first letters. A closing window
// that has the keyboard hands it to the window under it first; the keys go there, and on into the
// window that opens next as text typed ahead.
#pragma once

class QWidget;

namespace ui::qt {

// Gives the keyboard to `to`, a shown window of this program, at once; called by a window that
// has the keyboard just before it closes. Nothing off the X11 (xcb) platform.
void HandKeyboardTo(QWidget* to);

}  // namespace ui::qt
