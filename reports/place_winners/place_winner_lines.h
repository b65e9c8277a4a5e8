// The lines of the place winners list, the same reads for every output kind.
#pragma once

#include "core/app/app.h"
#include "core/output/list_output.h"

namespace reports {

// Writes the weight classes of PrintScope `scope` (1 every class in weight-number order, 2 the
// class in the Weights buffer), each with its places 1 to 8 that score placement points and
// whose slot holds a wrestler or a forfeit. A slot, wrestler or team that is not there gives
// no line (no slot, no wrestler) or a blank team name; any other failed read is reported
// (message 35) and ends the output without result.
void WritePlaceWinnerLines(core::App& app, core::ListOutput& out, long scope);

}  // namespace reports
