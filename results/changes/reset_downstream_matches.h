// Giving back what depended on a wrestler who no longer stands where he stood: after a changed
// winner was carried along a linked match, what byes and links had passed on from the old
// wrestler waits again, so no slot keeps a wrestler the change moved away. No wrestled result is
// ever taken back.
#pragma once

#include "results/advancing/step_files.h"
#include "results/changes/winner_lock.h"

namespace results {

// The linked match k (a link the change of its chain's start moved) had its destinations
// rewritten; the matches there give back what byes and links had passed on. A match completed as
// a bye stays completed while it still holds its bye and passes its present side on (a bye to
// its loser destination); one whose bye was replaced is taken back (no longer decided:
// WRESTLED 0, CANCHANGE 0, WINNERCHANGE 1) and its winner and loser destinations return to
// SlotNotFilled with a blank team, and so do those of every link it carried along, and the walk
// goes on into them. A linked match (never wrestled) left waiting for a wrestler gives back what
// its chain sent on, and the walk goes on there. The walk stops at any other match without a
// result, at place slots, and at every bout the change moves nothing in (`moves`, the change's
// walk, which the lock followed too). A wrestled result is never taken back: a walk that meets
// one ends the change with the refusal "Cannot change winner" (StepRefused; the caller rolls
// back). The weight class is in the Weights buffer; the caller frames the writes and rebuilds
// the queue afterwards. The Results buffer and walking place are as they were.
int ResetDownstreamMatches(StepFiles& files, int k, const ChangeMoves& moves);

}  // namespace results
