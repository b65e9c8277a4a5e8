// Moving wrestlers between the pre-entry file and the bracket lines of the current weight
// class: a pre-entry wrestler takes the place of a bye, a tournament wrestler goes back and
// leaves a bye, so a weight class never changes its number of lines.
#pragma once

#include "core/app/app.h"

namespace entries {

// Moves one wrestler the way ImportDirection says: 1 MoveImportToBye, 0
// ReturnWrestlerToImport. The current Imp_Wrs record (the highlighted pre-entry wrestler), the
// current wrestlers record (the highlighted line) and the current Weights record are its
// input, each read by its record position; the caller holds Imp_Wrs open. A refusal or a
// failure is shown and leaves both files as they were.
void SwapImportWrestler(core::App& app);

// The pre-entry wrestler into the highlighted bye, else into the first bye of the weight class
// in WRS:WEIGHTKEY order, as a whole copy with the weight class's name (and not a team scorer
// in a round robin); then he leaves Imp_Wrs. Refused without a bye or without his team in the
// tournament. Both writes in one transaction.
void MoveImportToBye(core::App& app);

// A full copy of the highlighted wrestler is added to Imp_Wrs and his line becomes a bye with
// a blank team. Refused for a bye. Both writes in one transaction.
void ReturnWrestlerToImport(core::App& app);

}  // namespace entries
