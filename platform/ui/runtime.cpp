/*
 * Keeps the stack of open windows and turns a halt into a normal end of the program.
 */
#include "ui/runtime.h"

#include "ui/window.h"

#include <algorithm>

namespace ui {

Runtime::~Runtime() = default;

Button Runtime::message(std::string caption, std::string text, Icon icon, Buttons buttons, Button defaultButton)
{
    return message(MessageBox{std::move(caption), std::move(text), icon, buttons, defaultButton});
}

void Runtime::halt(const std::string& text)
{
    // Shown before the throw, while the windows are still open.
    showHalt(text);
    throw ProgramHalted{text};
}

void Runtime::windowOpened(Window* w) { stack_.push_back(w); }

void Runtime::windowClosed(Window* w)
{
    // Asked before the erase: only closing the top window gives focus to the one beneath.
    bool wasTop = !stack_.empty() && stack_.back() == w;
    stack_.erase(std::remove(stack_.begin(), stack_.end(), w), stack_.end());
    if (wasTop && !stack_.empty()) stack_.back()->gainFocus();
}

int runProgram(const std::function<void()>& body)
{
    try {
        body();
    } catch (const ProgramHalted&) {
    }
    return 0;
}

}  // namespace ui
