// Seeding one weight class from the weight selection: the work files made, the list of the
// method prepared and the method's seeding window opened.
#pragma once

#include "core/app/app.h"

namespace brackets {

// Seeds the weight class in the Weights buffer (Weights open, the tournament's Misc record in
// its buffer): a round robin in its last-round pairs window, any other format in the window of
// MIS:AUTOSEED (no window for a value outside the three methods). Returns when the window
// closes, seeded or cancelled; the work files exist only while it runs. A weight class whose
// wrestlers do not fit its bracket, or whose format has no seed table, is refused with a
// notice before any window opens.
void SeedWeight(core::App& app);

}  // namespace brackets
