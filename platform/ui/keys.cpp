/*
 * Gives each key and click a display name, from a table of cases or, for the function keys, by
 * arithmetic.
 */
#include "ui/keys.h"

namespace ui {

std::string keyName(Key key)
{
    switch (key) {
    case Key::None: return "none";
    case Key::Enter: return "Enter";
    case Key::CtrlEnter: return "Ctrl+Enter";
    case Key::Escape: return "Esc";
    case Key::Tab: return "Tab";
    case Key::Insert: return "Insert";
    case Key::Delete: return "Delete";
    case Key::Up: return "Up";
    case Key::Down: return "Down";
    case Key::PageUp: return "PgUp";
    case Key::PageDown: return "PgDn";
    case Key::CtrlPageUp: return "Ctrl+PgUp";
    case Key::CtrlPageDown: return "Ctrl+PgDn";
    case Key::CtrlQuote: return "Ctrl+'";
    case Key::Printable: return "character";
    case Key::MouseLeft: return "left click";
    case Key::MouseLeft2: return "double click";
    case Key::MouseRight: return "right click";
    default: break;
    }
    // Relies on F1 to F12 standing together and in order in the enum: F5 is four past F1, giving
    // 5. A key inserted between them would shift the names.
    int f = int(key) - int(Key::F1) + 1;
    if (f >= 1 && f <= 12) return "F" + std::to_string(f);
    return "key";
}

}  // namespace ui
