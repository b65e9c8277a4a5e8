// "Select Weight ...": the window through which the bracket sheets are printed (Print >
// Brackets, F5).
#pragma once

#include "core/app/app.h"

namespace printing {

// Lists the weight classes as they were stored; "&Print" (or a double-click) prints the
// highlighted one, "Print &All" every class in list order, to the printer with the copies
// chosen (1 to 99), or as the HTML bracket page. The window stays open for further prints
// until "Close". Sets PrintAllWeights and BracketDisplayMode (0) before each; ResponseCode 2.
void SelectWeightToPrint(core::App& app);

}  // namespace printing
