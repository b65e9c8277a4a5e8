// Whether a result's winner may still change. A changed winner rewrites the match's own
// destinations and, when the match is linked, the destinations of every link its chain carries
// along, and those of a linked match it feeds: the change is refused as soon as any of those
// bouts has been wrestled, which the engine records by locking the feeders of every decided
// match (RTL:WINNERCHANGE 0).
#pragma once

#include "results/advancing/step_files.h"

namespace results {

// The match in the Results buffer: `locked` is true when its own winner is locked or when any
// linked match its result carries along, or any linked match it sends a wrestler to, is. Reads the match's weight class into the Weights
// buffer; the Results buffer and walking place are as they were. Returns 0 or the error code of
// the read that failed (the StepFiles keep it).
int WinnerChangeLocked(StepFiles& files, bool& locked);

}  // namespace results
