// Print > Bout List > By Match #: the bouts still to be wrestled, from a start to an end bout
// number, two lines a bout, in one of the six outputs of "Output To".
#pragma once

#include "core/app/app.h"
#include "core/output/list_output.h"

namespace printing {

// "Select Bouts to Print ...". Starts the tournament first when it is not started (and does
// not open when it is not then started); with no bout in the queue it warns "No Bout Cards to
// Print " and does not open. Start and End begin at the lowest and highest bout numbers; each
// "&Print" runs the output chosen and the window stays open with its settings.
// ResponseCode := 2.
void PrintBoutListRange(core::App& app);

// The lines of the list: the queued bouts from start to end in queue order, each weight class's
// skipped matches left out. The Results, wrestlers, xRef, Team and Weights files are open.
void WriteBoutRangeLines(core::App& app, core::ListOutput& out, int start, int end);

}  // namespace printing
