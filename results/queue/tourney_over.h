// The finish test: a tournament is over only when nothing is left to wrestle. An empty queue
// alone does not tell it: a bout that waits for what never comes would end the tournament with
// brackets the results contradict, so every bout of every weight class is looked at.
#pragma once

#include "results/advancing/step_files.h"

namespace results {

// Whether the open tournament (the Misc buffer) is over: no bout queued, some bout wrestled, and
// every bout of every weight class decided: wrestled, completed as a bye, or a linked bout its
// chain resolved (its chain's start decided and both its wrestlers known); a place bout the
// tournament skips needs no decision. Reads Results, xRef and Weights; the Results and Weights
// buffers and walking places are kept. Returns 0, or the error code of the read that failed
// (the StepFiles keep it).
int TourneyIsOver(StepFiles& files, bool& over);

}  // namespace results
