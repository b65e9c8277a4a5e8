// The frame's menus by tournament status: which menus and items each status enables,
// disables, hides and shows again.
#pragma once

#include "ui/window.h"

namespace krv7 {

// Applies the row of `status` to the frame's menus. Menus and items the row does not name
// keep their state, and a status outside 0..4 changes nothing. The state of a menu holds for
// everything inside it.
void ApplyMenuStates(ui::Window& frame, int status);

}  // namespace krv7
