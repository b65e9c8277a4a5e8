// The form "Enter Score ...": the director types the score a team should have, and the
// difference from its calculated score goes into the team's manual adjustment.
#pragma once

#include "core/app/app.h"

namespace results {

// For the current Team record, RequestCode 2 (change); an insert or a delete is refused with
// message 19 or 21. The adjustment is worked out when the form completes, from the score and
// adjustment it opened with: adjustment := adjustment at opening + (typed - score at opening),
// score := typed, saved with UpdateTeamRecord. A typed score equal to the one at opening writes
// nothing. ResponseCode 1 when completed, else 2.
void EnterTeamScore(core::App& app);

}  // namespace results
