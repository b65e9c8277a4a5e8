// Stand-in until the win-loss recount lands; replaced by results/points/win_loss_records.h.
#pragma once

#include "core/app/app.h"

namespace results {
[[nodiscard]] inline bool UpdateWinLossRecords(core::App&) { return true; }
}  // namespace results
