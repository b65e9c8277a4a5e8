/*
 * Saves and deletes the records in the Misc, Team and wrestlers buffers through core's shared
 * routines, adding the cascade into wrestlers for a team. RosterAppSnapTeamKey must run while the
 * buffer still holds the team's old abbreviation, because the team save compares against it to
 * decide whether a rename is due.
 */
#include "roster/records/roster_record_routines.h"

#include "core/app/open_data_file.h"
#include "core/saves/record_routines.h"

namespace roster {

void RosterAppInitRecordRoutines(RosterState& s) { s.SavedTeamAbbrv.clear(); }

void RosterAppSnapTeamKey(RosterState& s) { s.SavedTeamAbbrv = s.Team.rec.ABBRV.str(); }

kf::Byte RosterAppDeleteWrestlersOfTeam(RosterState& s)
{
    return core::deleteIn(s.app, s.wrestlers, records::WRS_TEAMKEY, &records::WrestlerLayout::TEAM,
                          s.Team.rec.ABBRV.str(), "wrestlers");
}

kf::Byte RosterAppRenameTeamInWrestlers(RosterState& s)
{
    return core::renameIn(s.app, s.wrestlers, records::WRS_TEAMKEY, &records::WrestlerLayout::TEAM, s.SavedTeamAbbrv,
                          s.Team.rec.ABBRV.str(), "wrestlers");
}

kf::Byte RosterAppUpdateMiscRecord(RosterState& s, kf::Byte showReloadNotice)
{
    return core::saveCurrent(s.app, s.Misc, "Misc", showReloadNotice, {});
}

kf::Byte RosterAppUpdateTeamRecord(RosterState& s, kf::Byte showReloadNotice)
{
    core::FileUse wrestlers(s.app, s.wrestlers);
    // With the abbreviation unchanged no wrestler is touched, so the save names no files for a
    // transaction. If a team opened as "ABC" is saved as "ABD", the save below also moves the
    // wrestlers of "ABC" to "ABD".
    if (s.Team.rec.ABBRV == s.SavedTeamAbbrv) return core::saveCurrent(s.app, s.Team, "Team", showReloadNotice, {});
    return core::saveCurrent(s.app, s.Team, "Team", showReloadNotice, {&s.Team, &s.wrestlers},
                             [&] { return RosterAppRenameTeamInWrestlers(s); });
}

kf::Byte RosterAppUpdateWrestlerRecord(RosterState& s, kf::Byte showReloadNotice)
{
    return core::saveCurrent(s.app, s.wrestlers, "wrestlers", showReloadNotice, {});
}

kf::Byte RosterAppDeleteMiscRecord(RosterState& s)
{
    return core::deleteCurrent(s.app, s.Misc, "Misc", {&s.Misc});
}

kf::Byte RosterAppDeleteTeamRecord(RosterState& s)
{
    // The cascade needs wrestlers open, and it picks them by the abbreviation now in the Team
    // buffer, not by the remembered one.
    core::FileUse wrestlers(s.app, s.wrestlers);
    return core::deleteCurrent(s.app, s.Team, "Team", {&s.Team, &s.wrestlers},
                               [&] { return RosterAppDeleteWrestlersOfTeam(s); });
}

kf::Byte RosterAppDeleteWrestlerRecord(RosterState& s)
{
    return core::deleteCurrent(s.app, s.wrestlers, "wrestlers", {&s.wrestlers});
}

}  // namespace roster
