// The application runtime that every procedure receives: its windows (see window.h),
// message boxes, dialogs, sounds, the busy cursor, the clock, random numbers and the halt.
// Two backends implement it: ScriptedRuntime (tests, no screen) and QtRuntime (the
// programs). Subsystem code sees only this interface.
#pragma once

#include "print/qt/output_result.h"  // plain C++: the outcome of an output, in words
#include "ui/clock.h"
#include "ui/dialogs.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace print {
struct Document;
}

namespace ui {

class Window;
class WindowPeer;

// Thrown by Runtime::halt to leave every procedure at once (their scoped holders release
// files on the way); runProgram catches it and ends the program with exit code 0. It is
// deliberately not a std::exception, so no general handler swallows it.
struct ProgramHalted {
    std::string text;
};

// Work repeated on a timer of the runtime's own for as long as the Ticker lives (Runtime::startTicker).
class Ticker {
public:
    virtual ~Ticker() = default;
};

class Runtime {
public:
    virtual ~Runtime();

    // A modal message box; returns the button pressed (the default button when the box is
    // closed otherwise).
    virtual Button message(const MessageBox& box) = 0;
    Button message(std::string caption, std::string text, Icon icon = Icon::Exclamation, Buttons buttons = Ok,
                   Button defaultButton = Ok);

    virtual void sound(Sound s) = 0;
    void beep() { sound(Sound::Beep); }

    // File dialogs return nothing when cancelled.
    virtual std::optional<std::filesystem::path> chooseFile(const FileDialog& d) = 0;
    virtual std::optional<std::filesystem::path> chooseFolder(const FolderDialog& d) = 0;
    // The platform's printer setup, starting from the current settings; nothing when the
    // user cancelled it.
    virtual std::optional<PrinterSettings> printerSetup(const PrinterSettings& current) = 0;

    // Sends a document to a printer (a blank name: the system's default) through Qt's
    // printer support in the programs; the scripted backend keeps it for the test. A
    // failure comes back in words for a message box.
    virtual print::OutputResult printDocument(const print::Document& document, const PrinterSettings& printer) = 0;

    virtual const Clock& clock() const = 0;
    // Runs `tick` every `hundredths` while the returned Ticker lives, whichever window's loop waits
    // meanwhile. A window's own timer reaches only its own loop, and that loop waits while a procedure
    // called from it runs a window over it: the frame's clock goes on under the windows of its menu so.
    virtual std::unique_ptr<Ticker> startTicker(int hundredths, std::function<void()> tick) = 0;
    // A whole number drawn uniformly from low to high inclusive.
    virtual long random(long low, long high) = 0;

    // Shows the halt text and ends the program with exit code 0 (throws ProgramHalted).
    [[noreturn]] void halt(const std::string& text);

    // A procedure used a window wrongly (an unknown control id, a value for a control that
    // holds none): the scripted backend fails the test, the Qt backend logs it.
    virtual void misuse(const std::string& what) = 0;

    // The window on top, nullptr when none is open.
    Window* topWindow() const { return stack_.empty() ? nullptr : stack_.back(); }
    const std::vector<Window*>& openWindows() const { return stack_; }

protected:
    virtual void showHalt(const std::string& text) = 0;
    virtual void setBusy(bool on) = 0;

private:
    friend class Window;
    friend class BusyCursor;
    virtual std::unique_ptr<WindowPeer> openPeer(Window& w) = 0;
    void windowOpened(Window* w);
    void windowClosed(Window* w);

    std::vector<Window*> stack_;
};

// Shows the busy cursor while it lives.
class BusyCursor {
public:
    explicit BusyCursor(Runtime& rt) : rt_(rt) { rt_.setBusy(true); }
    ~BusyCursor() { rt_.setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Runtime& rt_;
};

// Runs a program's body; a halt ends it like a normal return. Returns the exit code (0).
int runProgram(const std::function<void()>& body);

}  // namespace ui
