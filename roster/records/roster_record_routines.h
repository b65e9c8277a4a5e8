// The roster program's save and delete routines for its three files. A record changed by
// another station is reported and reread (result 2); every other failure is reported once with
// a standard message (result 1). A team's save and delete carry into its wrestlers in one
// transaction with them, so a failure part-way leaves both files as they were.
#pragma once

#include "roster/state/roster_state.h"

namespace roster {

// Clears what the routines remember between calls (the team's abbreviation at opening).
void RosterAppInitRecordRoutines(RosterState& s);

// The team form remembers the abbreviation it opened with: a save that changes it carries the
// new one into the wrestlers.
void RosterAppSnapTeamKey(RosterState& s);

// showReloadNotice: 1 reports a conflict with message 38 (the form can recall the user's
// changes), 0 with message 15 "Record Changed by Another Station". The caller holds the file
// open; the record is the one in its buffer.
[[nodiscard]] kf::Byte RosterAppUpdateMiscRecord(RosterState& s, kf::Byte showReloadNotice);
[[nodiscard]] kf::Byte RosterAppUpdateTeamRecord(RosterState& s, kf::Byte showReloadNotice);
[[nodiscard]] kf::Byte RosterAppUpdateWrestlerRecord(RosterState& s, kf::Byte showReloadNotice);

[[nodiscard]] kf::Byte RosterAppDeleteMiscRecord(RosterState& s);
[[nodiscard]] kf::Byte RosterAppDeleteTeamRecord(RosterState& s);  // the team's wrestlers with it
[[nodiscard]] kf::Byte RosterAppDeleteWrestlerRecord(RosterState& s);

// The cascades, on wrestlers (held open by the caller): 0 done, 1 failed with a message shown.
// They collect the matching wrestlers (the abbreviation in any letter case) before they change
// any, so a rename never chases the records it moves.
[[nodiscard]] kf::Byte RosterAppDeleteWrestlersOfTeam(RosterState& s);
[[nodiscard]] kf::Byte RosterAppRenameTeamInWrestlers(RosterState& s);

}  // namespace roster
