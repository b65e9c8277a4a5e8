// The window of the prints by weight class (first-round list and labels, final round
// pairings): the weight classes by name, "Print &All", "&Print" (or a double-click), an
// optional "Output To" choice and "Close". Either print button runs the print and closes the
// window.
#pragma once

#include "core/app/app.h"

#include <functional>
#include <string>

namespace printing {

struct WeightPrintWindow {
    std::string caption;
    bool outputTo = true;  // offer "Output To" (OutputChoice starts at "Printer")
    // Runs with the highlighted weight class read again into the Weights buffer (cleared when
    // the list is empty) and PrintScope: PrintAll or PrintSelected.
    std::function<void(core::App&, long scope)> print;
};

// Holds Weights open while the window is open; ResponseCode := 2.
void RunWeightPrintWindow(core::App& app, const WeightPrintWindow& window);

// Runs `each` with every weight class in scope in the Weights buffer: for PrintAll every class
// in weight-number order from the first, else the class in the buffer. False after message
// 35 when the weight classes cannot be read, or when `each` returns false.
bool ForEachWeightInScope(core::App& app, long scope, const std::function<bool()>& each);

}  // namespace printing
