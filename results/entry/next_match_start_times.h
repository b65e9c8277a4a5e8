// The earliest start of the next matches of a decided match's winner and loser: its end time
// plus the tournament's rest time.
#pragma once

#include "results/advancing/step_files.h"

namespace results {

// For the decided match in the Results buffer (its weight class in the Weights buffer), offers
// its end time plus MIS:RESTTIME minutes to the matches its winner and its loser go to (place
// slots have no start). An offer replaces a stored earliest start only when it is later; its
// day is the day the match ended, one more when the rest time runs past midnight. The Results
// buffer and walking place are as they were afterwards.
int SetNextMatchStartTimes(StepFiles& files);

}  // namespace results
