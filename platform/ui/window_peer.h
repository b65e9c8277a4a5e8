// The contract between a Window and a backend: the backend draws the model and reports
// what the user did as Inputs; Window turns inputs into events the same way for every
// backend (picture checks, focus changes, list scrolling).
#pragma once

#include "ui/keys.h"
#include "ui/window_model.h"

#include <deque>
#include <string>

namespace ui {

struct Input {
    enum class Kind {
        Focus,       // the focus moved to control
        Typed,       // the user finished typing text into control (entry, spin, combo, memo)
        Press,       // button pressed
        Choose,      // option: the radio `number` (its id) was chosen
        Toggle,      // check box set to `number` (1 or 0)
        SelectRow,   // list row / drop-list item `number` was chosen (1-based)
        TabChanged,  // sheet shows tab `number` (position)
        ListKey,     // Up, Down, PageUp, PageDown, CtrlPageUp, CtrlPageDown on a list
        Scroll,      // scroll bar of a page-loaded list: `number` is the EventKind wanted
        Drag,        // thumb dragged to `number` (0..100)
        Key,         // a key or click on control (0: the window)
        Menu,        // menu item control chosen
        CloseBox,    // the close box, or Esc (`key` Escape)
        Timer,
        Resized,    // new size in `number` x `number2` dialog units
        ListLines,  // a list now shows `number` lines
    };
    Kind kind = Kind::Focus;
    Id control = 0;
    std::string text;
    int number = 0;
    int number2 = 0;
    Key key = Key::None;
    char32_t character = 0;
};

// What changed in the model, so a backend redraws only that.
struct Change {
    enum class What { Control, Caption, Menu, Status, Timer, Focus, Size, Everything };
    What what = What::Everything;
    Id id = 0;  // control or menu item, status zone number
};

class WindowPeer {
public:
    virtual ~WindowPeer() = default;
    // Redraw what changed.
    virtual void changed(const Change& c) = 0;
    // Block until the user does something; append one or more inputs.
    virtual void waitInput(std::deque<Input>& into) = 0;
    // Put what the user has typed but not yet finished into the model's `shown` texts.
    virtual void collectTyping() {}
    // A pop-up menu at the mouse; returns the chosen item's number or 0.
    virtual int popup(const std::string& menuText) = 0;
    // Paint now, without waiting for input (progress shown from a busy loop).
    virtual void display() {}
};

}  // namespace ui
