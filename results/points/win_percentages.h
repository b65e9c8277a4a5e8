// Every wrestler's win percentage, from his won-lost records brought in and of this
// tournament; what seeding and the rosters order wrestlers by.
#pragma once

#include "core/app/app.h"

namespace results {

// Recounts this tournament's won-lost records (UpdateWinLossRecords) and then sets every
// wrestler's percentage from all four counts, in one transaction on wrestlers. Returns false,
// after one message, when a file cannot be opened, the transaction cannot start (34), a record
// cannot be read (35) or saved (15); nothing is saved then. The caller's Weights buffer is the
// same afterwards.
[[nodiscard]] bool RecalcWinPercentages(core::App& app);

}  // namespace results
