// Events that a window procedure receives from Window::waitEvent().
#pragma once

#include "ui/keys.h"
#include "ui/window_spec.h"

#include <string>

namespace ui {

enum class EventKind {
    OpenWindow,    // first event after open()
    GainFocus,     // the window is on top again after a window above it closed
    Sized,         // the window was resized; list visible-line counts may have changed
    CloseWindow,   // close box or Esc (Event::key Escape); the window stays open until the procedure closes it
    Timer,         // the window's timer (setTimer) elapsed
    Accepted,      // a button was pressed, a field's new value was accepted, a radio chosen
    NewSelection,  // a list's selected row or a sheet's tab changed
    Selected,      // a control received the input focus
    AlertKey,      // an alerted key or click; Event::key (and Event::character) tell which
    MenuChosen,    // a menu item was chosen
    ScrollUp,      // page-loaded lists: one row before the first row is wanted ...
    ScrollDown,    // ... one row after the last
    PageUp,
    PageDown,
    ScrollTop,     // first page (Ctrl+PgUp)
    ScrollBottom,  // last page (Ctrl+PgDn)
    ScrollDrag,    // the thumb was dragged to Event::position (0..100)
    WheelUp,       // the mouse wheel: the rows move one down under a selection that stays ...
    WheelDown,     // ... or one up
    Completed,     // acceptAll() accepted every field
    User,          // posted by a procedure; Event::position carries its code
};

struct Event {
    EventKind kind = EventKind::OpenWindow;
    Id control = 0;          // 0 for window events
    Key key = Key::None;     // AlertKey; Escape on a CloseWindow that Esc gave
    char32_t character = 0;  // AlertKey with Key::Printable
    int position = 0;        // ScrollDrag thumb, User code
    bool duringAcceptAll = false;

    bool is(EventKind k) const { return kind == k; }
    bool is(EventKind k, Id id) const { return kind == k && control == id; }
    bool accepted(Id id) const { return is(EventKind::Accepted, id); }
    bool chosen(Id menuItem) const { return is(EventKind::MenuChosen, menuItem); }
    bool alert(Key k) const { return kind == EventKind::AlertKey && key == k; }
    // The window left by Esc rather than by its close box.
    bool escaped() const { return kind == EventKind::CloseWindow && key == Key::Escape; }
};

std::string eventKindName(EventKind kind);
std::string describe(const Event& e);

}  // namespace ui
