// A progress window driven from a loop: its caption, one line of text, an optional bar and
// a "Cancel" button. The loop does a slice of work per timer tick, so the window stays
// responsive and can be cancelled:
//
//   ui::ProgressWindow progress(rt, "Generating Report", "0% Completed");
//   progress.open();
//   while (progress.nextTick()) {             // false once Cancel or the close box was used
//       ... read up to 25 records ...
//       progress.setText(percentText + "% Completed");
//       if (done) break;
//   }
//   progress.close();
//
// Windows that only show progress (no Cancel) set the text and bar and call display()
// from their loop instead of nextTick(). Under the scripted backend a test scripts the
// caption with tick() or tickUntilClosed() (and press("Cancel")).
#pragma once

#include "ui/window.h"

#include <string>

namespace ui {

class ProgressWindow {
public:
    enum : Id { kText = 1, kBar, kCancel };
    struct Options {
        bool cancel = true;  // show a "Cancel" button
        bool bar = false;    // show a bar from 0 to 100
        int textWidth = 30;  // characters of the text line
    };

    ProgressWindow(Runtime& rt, std::string caption, std::string text);
    ProgressWindow(Runtime& rt, std::string caption, std::string text, Options options);

    void open() { window_.open(); }
    void close() { window_.close(); }
    // Waits for the next timer tick; false when the user cancelled.
    bool nextTick();
    bool cancelled() const { return cancelled_; }
    void setText(std::string text) { window_.setValue(kText, Value(std::move(text))); }
    void setPercent(int percent) { window_.setValue(kBar, Value(percent)); }
    void display() { window_.display(); }
    Window& window() { return window_; }

private:
    Window window_;
    bool cancelled_ = false;
};

}  // namespace ui
