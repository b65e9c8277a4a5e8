#include "roster/wrestlers/select_team.h"

#include "roster/lists/roster_list_window.h"
#include "roster/wrestlers/team_wrestler_browse.h"

namespace roster {
namespace {

enum : ui::Id { kSelectTeamList = 1, kSelectTeamSelect, kSelectTeamClose };

const ui::WindowSpec kSelectTeamWindow{
    .caption = "Select Team ...",
    .controls = {
        ui::list(kSelectTeamList, {ui::column("", 160, "s40")})
            .noHeadings()
            .tip("Browsing Records")
            .lines(12)
            .pageLoaded()
            .alert(SelectingListKeys),
        ui::button(kSelectTeamSelect, "&Select").defaultButton(),
        ui::button(kSelectTeamClose, "Close"),
    }};

}  // namespace

void RosterAppSelectTeam(RosterState& s)
{
    RosterListWindow w(s, kSelectTeamWindow,
                       {
                           .file = s.Team,
                           .key = records::TM_TMABBRVKEY,
                           .list = kSelectTeamList,
                           .row = [&s] { return ui::Row{{s.Team.rec.NAME.str()}}; },
                           .locator = true,
                           .buttons = {{kSelectTeamSelect, core::ChangeRecord}},  // a double-click presses it
                       },
                       kSelectTeamSelect, kSelectTeamClose);
    core::BrowseList& list = w.list();
    // With no team there is nothing to open: Select is disabled and a double-click does nothing.
    // When the wrestler list returns, this list is read again around the same team.
    w.run({.act = [&](const ui::Event& e) {
        if (!e.accepted(kSelectTeamSelect)) return false;
        if (list.makeCurrent()) RosterAppTeamWrestlerBrowse(s);
        return true;
    }});
}

}  // namespace roster
