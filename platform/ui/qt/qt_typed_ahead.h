// Keys typed before a window shows belong to the window that was on top when they were
// typed: the window system keeps them queued while the program builds the next window, and
// would hand them to that window once it shows. A second Enter typed while a result form is
// being built would press the form's Ok, a result nobody chose. Text typed then is the start
// of what the user types into the new window, and goes there whole.
#pragma once

#include <QString>

class QWidget;

namespace ui::qt {

// Reads the input queued so far and drops its keys, keeping the text they type; called just
// before a window, message box or dialog shows. Timers and watched files wait for the
// window's own loop.
QString TakeKeysTypedAhead();

// While TakeKeysTypedAhead reads the queue, or text taken ahead waits for its dialog to show, a
// key the window system's own filter takes adds its text there, in its place among the others;
// false otherwise.
bool AddKeyTypedAhead(const QString& text);

// Types text taken ahead into the field that has the focus; nothing when the focus is not in
// a field that takes text, unless `intoAnyControl` (a list's locator keys), where a blank, which
// would press a button, is left out.
void TypeTakenText(QWidget* focus, const QString& text, bool intoAnyControl = false);

// Types text taken ahead into the field that has the focus in a dialog of Qt's (a file dialog)
// once it shows, before any key typed once it is up.
void TypeOnceShown(QWidget& dialog, const QString& text);

}  // namespace ui::qt
