// Keys typed before the window they belong to can take them: while the program builds a window,
// or while a window's procedure is at work on what the user did. The window system hands them
// to the window that had the keyboard when they were typed (or drops them, for a window a modal
// one blocks or one that has gone); they are kept here, in the order typed, and typed again into
// the window that next waits for input once it is active, every key as it was (Tab moving between
// fields, BackSpace erasing, a mnemonic choosing an option). The key guard then decides, as for
// any key, whether the first of them is the second half of a double press.
#pragma once

#include <QString>
#include <Qt>

class QWidget;

namespace ui::qt {

// One key press as the keyboard made it: Qt's key, the modifiers held, the text it types and the
// window system's time of the press (milliseconds, the clock of every key event).
struct TypedKey {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    unsigned long stamp = 0;
};

// A key that only modifies others (Shift, Control, Alt, Meta): never kept on its own.
bool IsModifierKey(int key);

// Keeps a key typed ahead, in its place by the time it was typed.
void KeepKeyTypedAhead(const TypedKey& key);
bool HasKeysTypedAhead();
// Forgets the keys typed ahead, with the desktop's beep when there were any: for a window that
// takes no typing (a popup menu).
void DropKeysTypedAhead();

// Reads the input queued so far into the keys typed ahead; called just before a window, message
// box or dialog shows, so that no key typed before it can reach it before those typed earlier.
// Timers and watched files wait for the window's own loop.
void TakeKeysTypedAhead();
// While TakeKeysTypedAhead reads the queue, a key the window system's own filter takes is kept
// here; false otherwise.
bool AddKeyTypedAhead(const TypedKey& key);

// Types the keys typed ahead into the active window, one by one, while it waits for input: a key
// that gives its procedure something to do (a button pressed, the focus moved) ends the turn,
// and the keys after it wait for the window that next waits. Nothing while a popup is open.
void ReplayKeysTypedAhead();
// Whether a key now being handled is one typed again from those kept; its time of typing.
bool ReplayingKeyTypedAhead(unsigned long* stamp = nullptr);

// A window whose procedure has yet to take what the user did in it: it takes no key typed ahead
// until it waits again.
bool HasInputPending(const QWidget* window);
void SetInputPending(QWidget* window, bool pending);

}  // namespace ui::qt
