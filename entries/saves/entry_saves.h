// The saves of the team and wrestler forms: a team's new abbreviation and a wrestler's new
// team reach the bracket slots in the same transaction as the record, so the slots never say
// what the saved record does not.
#pragma once

#include "core/app/app.h"

#include <string>

namespace entries {

// Saves the team in the Team buffer as UpdateTeamRecord does; when its abbreviation differs
// from the team snapshot, the team, its wrestlers and its slots are rewritten in one
// transaction. The caller holds Team open.
[[nodiscard]] kf::Byte SaveTeamEntry(core::App& app, kf::Byte showRecall);

// What a wrestler's save marks besides his record.
enum class ReseedMark {
    None,
    WeightAndStatus,           // his weight class must be reseeded; the tournament goes to status 1
    WeightAndStatusAbove1,     // the same, the status only when it is above 1
};

// Saves the wrestler in the wrestlers buffer as UpdateWrestlerRecord does. When retagSlots is
// set and his team differs from keptTeam, his slots take the new team; `mark` marks his weight
// class and the tournament (file and buffer). Record, slots and marks are written in one
// transaction; when the save does not go through, the Weights and Misc buffers stay as they
// were. The caller holds wrestlers open.
[[nodiscard]] kf::Byte SaveWrestlerEntry(core::App& app, kf::Byte showRecall, const std::string& keptTeam, bool retagSlots,
                           ReseedMark mark);

// The slots of the team snapshot's abbreviation take the Team buffer's (case does not matter
// in the match). 0 done; 1 after message 35 or 15 naming "xRef".
[[nodiscard]] kf::Byte RenameTeamInSlots(core::App& app);

// The slots that hold the wrestler current in wrestlers take his team. 0 done; 1 after
// message 35 or 15 naming "xRef".
[[nodiscard]] kf::Byte RetagWrestlerSlots(core::App& app);

}  // namespace entries
