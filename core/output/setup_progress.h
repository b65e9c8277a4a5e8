// The small window some outputs show while they gather their lines ("Setting up Report",
// "Creating Report"): the group being read in a text of 15 characters ("Wt: 125") and a bar
// from 0 to 100 that the family advances as it reads.
#pragma once

#include "core/app/app.h"
#include "ui/progress_window.h"

#include <string>

namespace core {

class SetupProgress {
public:
    SetupProgress(App& app, std::string caption);

    // A new group: its text, the bar back at 0, `expected` steps to its end.
    void group(std::string text, long expected);
    // One step done; the bar shows done × 100 / expected, never beyond 0..100 (a group
    // expecting nothing stands at 100).
    void step();

private:
    void show();

    ui::ProgressWindow window_;
    long done_ = 0, expected_ = 0;
    int shown_ = -1;
};

}  // namespace core
