/*
 * Translates both ways between Qt's keys and the runtime's: a key press becomes one runtime key,
 * with Ctrl folded into it where that matters, and a function key becomes a shortcut.
 */
#include "ui/qt/qt_keys.h"

namespace ui::qt {

Key keyOf(const QKeyEvent& e)
{
    const bool ctrl = e.modifiers() & Qt::ControlModifier;
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return ctrl ? Key::CtrlEnter : Key::Enter;
    case Qt::Key_Escape: return Key::Escape;
    case Qt::Key_Tab: return Key::Tab;
    case Qt::Key_Insert: return Key::Insert;
    case Qt::Key_Delete: return Key::Delete;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_PageUp: return ctrl ? Key::CtrlPageUp : Key::PageUp;
    case Qt::Key_PageDown: return ctrl ? Key::CtrlPageDown : Key::PageDown;
    // Without Ctrl both give Key::None, so QtList's event filter maps plain Home and End itself
    // after calling this.
    case Qt::Key_Home: return ctrl ? Key::CtrlPageUp : Key::None;
    case Qt::Key_End: return ctrl ? Key::CtrlPageDown : Key::None;
    case Qt::Key_Apostrophe: return ctrl ? Key::CtrlQuote : Key::Printable;
    default: break;
    }
    // Needs F1 to F12 consecutive in both enums: F3 is offset 2 from either F1.
    if (e.key() >= Qt::Key_F1 && e.key() <= Qt::Key_F12) return Key(int(Key::F1) + (e.key() - Qt::Key_F1));
    if (!ctrl && !(e.modifiers() & Qt::AltModifier) && !e.text().isEmpty() && e.text().at(0).isPrint())
        return Key::Printable;
    return Key::None;
}

QKeySequence shortcutOf(Key k)
{
    // Keys ordered before F1 give a negative offset, hence the lower bound.
    int f = int(k) - int(Key::F1);
    if (f >= 0 && f < 12) return QKeySequence(Qt::Key(Qt::Key_F1 + f));
    return {};
}

}  // namespace ui::qt
