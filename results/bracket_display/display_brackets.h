// Display > Brackets: "Display Brackets ...", the weight classes by their list position, each
// shown on screen as its bracket sheet.
#pragma once

#include "core/app/app.h"

namespace results {

// Sets BracketDisplayMode 1 and PrintAllWeights 0 on opening; "&Display" (or a double click)
// shows the highlighted class's sheet through PrintBrackets, BracketDisplayMode set to 1 again
// first, and the window stays for the next class. ResponseCode 2.
void DisplayBrackets(core::App& app);

}  // namespace results
