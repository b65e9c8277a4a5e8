// The settings a new tournament starts with.
#pragma once

#include "core/records/misc_layout.h"

namespace tourney {

// Writes a new tournament's options, point tables and scoring switches into a Misc record.
// Every other field keeps its value: the name, location and date are the form's, the number,
// the same-format flag and the data version are set when the tournament is created, and the
// contact block, championship facts, logo and notes stay as the tournament last read left
// them.
void SetNewTourneyDefaults(records::Misc& m);

}  // namespace tourney
