// Every wrestler's won-lost record of this tournament, recounted from the results.
#pragma once

#include "core/app/app.h"
#include "results/advancing/step_files.h"

namespace results {

// Rewrites WRS:WINLOSE[1,2] (wins) and [2,2] (losses) of every wrestler from the bouts of his
// slots that have a result and were not byes: a win whatever how it ended, a loss unless it
// was by forfeit. The records brought in ([*,1]) are left as they are. The caller's Weights
// buffer and place are the same afterwards.
// The writes are one transaction on wrestlers, or join the caller's stream or transaction
// when it holds wrestlers in one (the caller commits). Returns false after a message (30, 34,
// 35 or 15) when a file cannot be opened, read or written: nothing of the recount is stored.
[[nodiscard]] bool UpdateWinLossRecords(core::App& app, const WriteProbe& probe = {});

}  // namespace results
