// Keys typed before a window shows belong to the window that was on top when they were
// typed: the window system keeps them queued while the program builds the next window, and
// would hand them to that window once it shows. A second Enter typed while a result form is
// being built would press the form's Ok, a result nobody chose.
#pragma once

namespace ui::qt {

// Reads the input queued so far and drops its keys; called just before a window, message box
// or dialog shows. Timers and watched files wait for the window's own loop.
void DropKeysTypedAhead();

}  // namespace ui::qt
