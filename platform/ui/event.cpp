/*
 * Gives events a readable form: the kind's name, then the details that matter for that kind.
 * describe builds on eventKindName and, for alerted keys, on keyName.
 */
#include "ui/event.h"

namespace ui {

std::string eventKindName(EventKind kind)
{
    switch (kind) {
    case EventKind::OpenWindow: return "OpenWindow";
    case EventKind::GainFocus: return "GainFocus";
    case EventKind::Sized: return "Sized";
    case EventKind::CloseWindow: return "CloseWindow";
    case EventKind::Timer: return "Timer";
    case EventKind::Accepted: return "Accepted";
    case EventKind::NewSelection: return "NewSelection";
    case EventKind::Selected: return "Selected";
    case EventKind::AlertKey: return "AlertKey";
    case EventKind::MenuChosen: return "MenuChosen";
    case EventKind::ScrollUp: return "ScrollUp";
    case EventKind::ScrollDown: return "ScrollDown";
    case EventKind::WheelUp: return "WheelUp";
    case EventKind::WheelDown: return "WheelDown";
    case EventKind::PageUp: return "PageUp";
    case EventKind::PageDown: return "PageDown";
    case EventKind::ScrollTop: return "ScrollTop";
    case EventKind::ScrollBottom: return "ScrollBottom";
    case EventKind::ScrollDrag: return "ScrollDrag";
    case EventKind::Completed: return "Completed";
    case EventKind::User: return "User";
    }
    // Reached only by a value that is none of the enumerators.
    return "Event";
}

// Adds the control only when it isn't 0, so window events show just their name. An alerted F2 on
// control 5 gives "AlertKey #5 F2". ScrollDrag and User show their position even when it is 0.
std::string describe(const Event& e)
{
    std::string s = eventKindName(e.kind);
    if (e.control != 0) s += " #" + std::to_string(e.control);
    if (e.kind == EventKind::AlertKey) s += " " + keyName(e.key);
    if (e.kind == EventKind::ScrollDrag || e.kind == EventKind::User) s += " " + std::to_string(e.position);
    return s;
}

}  // namespace ui
