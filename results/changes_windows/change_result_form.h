// Results > Change Results: "Change Result", every entered result with the team points it
// awarded, and the form "Change Results" in which one is corrected.
#pragma once

#include "core/app/app.h"

namespace results {

// Sets AutoQueue to 0. "No Matches to Change" when no match has a result; otherwise lists the
// results entered through the result form in the order their matches were made, opening on
// the last one. Select opens ChangeResultForm for the highlighted result. ResponseCode 2.
void ChangeResultList(core::App& app);

// The result in the Results buffer (read watched, RequestCode 2): how it ended, the score
// text, the warnings and deductions, and the winner while no later match depends on it
// ("Cannot change winner" otherwise). Ok stores the change whole through SaveResultChange.
// ResponseCode 1 when stored; requests 1 and 3 are refused with messages 19 and 21.
void ChangeResultForm(core::App& app);

}  // namespace results
