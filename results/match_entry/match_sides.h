// The two sides of a match as the result windows show them: each slot's content and team (what
// the engine passes on), and the wrestler's team and name, or "Forfeit" with a blank team.
#pragma once

#include "core/app/app.h"

#include <string>

namespace results {

struct MatchSide {
    kf::Long slot = records::SlotWrestler::SlotNotFilled;  // X:WRSNUM
    std::string slotTeam;                                   // X:TEAM
    bool forfeit = false;                                   // the slot holds SlotForfeit
    std::string team;                                       // WRS:TEAM as stored, blank for a forfeit
    std::string name;                                       // WRS:NAME, or "Forfeit"
};

// Side 1 (top) or 2 (bottom) of the match in the Results buffer: its slot by X:XCOMBO and the
// wrestler at the slot's record position. A slot or wrestler that cannot be read shows blank.
// The caller holds xRef and wrestlers open; their buffers change.
MatchSide ReadMatchSide(core::App& app, int side);

// The radio text of a side in the result forms: the team (padded to its 8 characters, or
// without trailing blanks), a blank and the name, cut to 31 characters; "Forfeit" alone.
std::string SideRadioText(const MatchSide& side, bool padTeam);

// The first 20 characters of the full name of the side's team (Team open), blank for a forfeit
// or a team that is not on file.
std::string SideTeamName(core::App& app, const MatchSide& side);

}  // namespace results
