// Qt key presses and shortcuts in the runtime's terms.
#pragma once

#include "ui/keys.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace ui::qt {

// The runtime key of a key press; Key::None for keys the runtime has no name for.
Key keyOf(const QKeyEvent& e);
// The shortcut of a menu item's key (F keys); empty for none.
QKeySequence shortcutOf(Key k);

}  // namespace ui::qt
