// The check a new tournament passes before anything of it is stored: its summary, shown for
// the user to confirm and to print.
#pragma once

#include "core/app/app.h"

namespace tourney {

// Shows the name, date, number and kind in the Misc buffer and the weight classes of the
// current Weights file with their formats in the window "Tournament Verification ...", whose
// "&Print" prints them. 1 when the user pressed "Verified", else 0. The lines live in the
// scratch file ShowBrackets only while the window is open; every use counter is as it was.
kf::Byte VerifyTourney(core::App& app);

}  // namespace tourney
