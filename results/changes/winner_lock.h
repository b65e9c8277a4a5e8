// Whether a result's winner may still change. A changed winner rewrites the slots its result
// filled, and from each bout it reaches the wrestlers move on again: through a linked bout
// (which sends its own wrestlers on as its chain decided), through a bout completed as a bye
// (which passes its present wrestler on), and along every link of a chain the changed bout
// starts, however many links deep. The change is refused ("Cannot change winner") as soon as
// any bout so reached has a result of its own: nothing that was wrestled is ever taken back.
#pragma once

#include "results/advancing/step_files.h"

namespace results {

// The match in the Results buffer: `locked` is true when its own winner is locked
// (RTL:WINNERCHANGE 0) or when a change of its winner would reach a bout with a result; that
// bout's number goes into `decidedBout` (0 for the lock of its own). Reads the match's weight
// class into the Weights buffer; the Results buffer and walking place are as they were. Returns
// 0 or the error code of the read that failed (the StepFiles keep it).
int WinnerChangeLocked(StepFiles& files, bool& locked, kf::Short* decidedBout = nullptr);

}  // namespace results
