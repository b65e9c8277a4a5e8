// The team points one wrestler earned, as the team summary shows them beside his record.
#pragma once

#include "core/app/app.h"

#include <cstdint>
#include <optional>

namespace reports {

// The wrestler at `wrestler` of the team in the Team buffer, in cents: the advancement, bonus
// and placement points of the bouts he won (a bye only its placement points, unless byes score
// like forfeits), less the deductions of every bout he wrestled, each read through his slots
// under the team's abbreviation (compared without regard to case, as the key does). Place
// slots, bouts that cannot be read and sessions not used count for nothing. Nothing, after
// message 35, when a read fails other than by finding nothing.
std::optional<std::int64_t> WrestlerPointCents(core::App& app, kf::Long wrestler);

}  // namespace reports
