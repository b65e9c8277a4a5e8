// Bout cards by bout range: the window "Select Bouts to Print ..." of the frame's Print > Bout
// Cards > By Match # and of the match selection window's Print Bout Cards button.
#pragma once

#include "core/app/app.h"

namespace printing {

// Opens BoutCard, Misc, Results, Team, Weights, xRef and wrestlers through their use counters
// (released on every way out), starts a tournament whose status is 2 or less (no window when
// the start is declined or fails) and warns "No Bout Cards to Print " when no bout is queued.
// Otherwise the window offers the first and the last queued bout (1 to 32767 each); Print
// prints one card per queued bout of the range, in stored order, straight to the printer, and
// closes the window; Close closes it. ResponseCode is 2 when it returns.
void SelectBoutsToPrint(core::App& app);

}  // namespace printing
