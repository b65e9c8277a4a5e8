// "Enter Match Results": the form in which the director records how one queued match ended.
#pragma once

#include "core/app/app.h"

namespace results {

// The match is in the Results buffer, read watched, with RequestCode 2. The form presets the
// top wrestler's win by decision (a forfeit side's opponent by forfeit), the end time now and
// today. Ok stores the result whole through SaveMatchResult: the match wrestled, the next
// matches' earliest start, winner and loser advanced, the tournament finished when nothing is
// left to wrestle. ResponseCode 1 when stored, 2 when left without storing. Requests 1 and 3
// are refused with messages 19 and 21.
void EnterMatchResults(core::App& app);

}  // namespace results
