// Taking back what depended on a wrestler who no longer stands where he stood: after a changed
// winner was carried along a linked match, every later result built on the old wrestler is
// undone, so no match waits in the queue with a wrestler whose result was taken back.
#pragma once

#include "results/advancing/step_files.h"

namespace results {

// The linked match k (WT:AUTO of the changed match) had its destinations rewritten; the
// matches there give back what their results placed. A match with a result is taken back
// (no longer wrestled, changeable or locked: WRESTLED 0, CANCHANGE 0, WINNERCHANGE 1) and its
// winner and loser destinations return to SlotNotFilled with a blank team, and so do those of
// every link its result carried along, and the walk goes on into them. A match completed as a
// bye stays completed while it still holds its bye and passes its present side on (a bye to
// its loser destination); one whose bye was replaced is taken back like a result. A linked match
// (never wrestled) left waiting for a wrestler gives back what its chain sent on, and the walk
// goes on there. The walk stops at any other match without a result and at place slots. A winner
// change reaches no match with a result (it is refused before), so there the walk only gives back
// what byes and links had passed on.
// The weight class is in the Weights buffer; the caller frames the writes and rebuilds the
// queue afterwards. The Results buffer and walking place are as they were.
int ResetDownstreamMatches(StepFiles& files, int k);

}  // namespace results
