// Results > Enter Results (F3): "Select Match", the queued bouts from which the director picks
// the one whose result is to be entered.
#pragma once

#include "core/app/app.h"
#include "results/advancing/step_files.h"

namespace results {

// Starts a tournament that is ready (nothing opens when the start is declined), tells a
// finished one "All matches completed", and otherwise lists the queue in the order its
// matches were made. Select enters the highlighted bout's result (EnterMatchResults); when no
// bout is left to wrestle (no bout queued, some bout with a result, every bout decided) the
// tournament is finished ("All Matches Completed") and the window closes. An empty queue in a
// tournament that is not over, at opening or after a result, is built again by the queue rule
// and shown as it then stands (FinishWhenNothingQueued). Brackets and bout cards print from
// here. Sets AutoQueue to 1; ResponseCode 2.
void SelectMatch(core::App& app);

// What the finish test found.
enum class FinishTest {
    Finished,  // nothing left to wrestle: said so, MIS:STATUS 4 stored
    Requeued,  // nothing was queued, yet something is due: the queue rule queued it again
    GoesOn,    // bouts queued, or none to queue (nothing wrestled yet, a bout that waits), or a
               // file failure, reported
};

// The finish test (TourneyIsOver): nothing left to wrestle stores MIS:STATUS 4 (when it is not
// already) and tells `text` under "Tourney Completed". An empty queue in a tournament that is
// not over has the queue rule applied again to every weight class (RebuildEveryWeightQueue), in
// one transaction over Results and xRef, whole or nothing: a failure is rolled back and reported
// (message 34 or 15). A file that cannot be read is reported (message 35) and the tournament goes
// on. Nothing is rebuilt while a bout is queued.
FinishTest FinishWhenNothingQueued(core::App& app, const std::string& text, const WriteProbe& probe = {});

}  // namespace results
