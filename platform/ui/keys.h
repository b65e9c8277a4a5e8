// Keys and mouse clicks that a window can be alerted to. A window or a control lists the
// keys it wants (its "alerts"); pressing one of them gives an AlertKey event. Keys that are
// not alerted keep their ordinary meaning (or none).
#pragma once

#include <string>

namespace ui {

enum class Key {
    None,
    Enter,
    CtrlEnter,
    Escape,
    Tab,
    Insert,
    Delete,
    Up,
    Down,
    PageUp,
    PageDown,
    CtrlPageUp,    // first page of a list
    CtrlPageDown,  // last page of a list
    CtrlQuote,     // Ctrl+' (recall the field's earlier value)
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Printable,     // any printable character; the event carries it
    MouseLeft,
    MouseLeft2,    // double click
    MouseRight,
};

std::string keyName(Key key);

}  // namespace ui
