// Results > Enter Results (F3): "Select Match", the queued bouts from which the director picks
// the one whose result is to be entered.
#pragma once

#include "core/app/app.h"

namespace results {

// Starts a tournament that is ready (nothing opens when the start is declined), tells a
// finished one "All matches completed", and otherwise lists the queue in the order its
// matches were made. Select enters the highlighted bout's result (EnterMatchResults); when no
// bout is left to wrestle (no bout queued, some bout with a result, every bout decided) the
// tournament is finished ("All Matches Completed") and the window closes. Brackets and bout cards print from here. Sets AutoQueue
// to 1; ResponseCode 2.
void SelectMatch(core::App& app);

// The finish test (TourneyIsOver): nothing left to wrestle stores MIS:STATUS 4 (when it is not
// already), tells `text` under "Tourney Completed" and returns true. A file that cannot be read
// is reported (message 35) and the tournament goes on.
bool FinishWhenNothingQueued(core::App& app, const std::string& text);

}  // namespace results
