// Print > Bout List > By Round: the queued bouts of one round, or of every round, two lines a
// bout, in one of the six outputs of "Output To".
#pragma once

#include "core/app/app.h"
#include "core/output/list_output.h"

namespace printing {

// "Bout List by Round ...": the rounds of the weight class in the Weights buffer (else the
// first weight class) in the scratch list Seeds, removed when the window closes. "&Print" (or
// a double-click) lists the highlighted round, "Print &All" every round; the window stays open.
void PrintBoutListByRound(core::App& app);

// The lines: for each round in scope (every Seeds record for PrintScope 1, else the one in the
// Seeds buffer), every queued bout in bout-number order whose match number lies in that
// round's range of `reference` and is not skipped there, whatever its weight class.
void WriteRoundBoutLines(core::App& app, core::ListOutput& out, const records::Weights& reference, long scope);

}  // namespace printing
