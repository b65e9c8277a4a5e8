/*
 * Shows the teams in a list and sends its insert, change and delete buttons to the team form. The
 * browse description ties the window's controls to s.Team: the key gives the order, the row
 * closure turns the record buffer into cells, and each button pairs a request code with
 * RosterAppTeamForm. List and form share the one s.Team buffer, so no record is passed between
 * them.
 */
#include "roster/teams/team_browse.h"

#include "roster/lists/roster_list_window.h"
#include "roster/teams/team_form.h"

namespace roster {
namespace {

enum : ui::Id { kList = 1, kInsert, kChange, kDelete, kTeamBrowseClose };

const ui::WindowSpec kTeamsWindow{
    .caption = "Team to Edit ...",
    .controls = {
        ui::button(kInsert, "&Insert"),
        ui::button(kChange, "&Change").defaultButton(),
        ui::button(kDelete, "&Delete"),
        ui::button(kTeamBrowseClose, "Close"),
        ui::list(kList, {ui::column("", 163, "s40"), ui::column("", 44, "s8")})
            .noHeadings()
            .tip("Browsing Records")
            .lines(12)
            .pageLoaded()
            .alert(EditingListKeys),
    }};

}  // namespace

void RosterAppTeamBrowse(RosterState& s)
{
    // The row closure takes no record: it reads s.Team.rec when called, so the buffer must hold
    // that row's team by then. Its two cells match the list's two columns in order.
    RosterListWindow w(s, kTeamsWindow,
                       {
                           .file = s.Team,
                           .key = records::TM_TMABBRVKEY,
                           .list = kList,
                           .row = [&s] { return ui::Row{{s.Team.rec.NAME.str(), s.Team.rec.ABBRV.str()}}; },
                           // The constant stops over an abbreviation: a blank, then A to Z in quarters.
                           .thumb = core::ThumbKind::Alphabetic,
                           .locator = true,
                           .buttons = {FormButton(s, kChange, core::ChangeRecord, RosterAppTeamForm),
                                       FormButton(s, kDelete, core::DeleteRecord, RosterAppTeamForm),
                                       FormButton(s, kInsert, core::InsertRecord, RosterAppTeamForm)},
                           .menu = {kInsert, kChange, kDelete},
                       },
                       kList, kTeamBrowseClose);
    w.run();
}

}  // namespace roster
