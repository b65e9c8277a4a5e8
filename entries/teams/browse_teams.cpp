/*
 * Runs the team list as an event loop in which the browse list gets each event first and opens the
 * team form for its own buttons, leaving import and closing to the loop. What the window offers is
 * settled once, before it opens, from the tournament kind in the Misc buffer and the presence of
 * the pre-entry file.
 */
#include "entries/teams/browse_teams.h"

#include "core/browse/browse_list.h"
#include "entries/teams/import_teams.h"
#include "entries/teams/update_team.h"

namespace entries {
namespace {

enum : ui::Id {
    kBrowseTeamsList = 1, kBrowseTeamsSelect, kBrowseTeamsDelete, kBrowseTeamsInsert, kImport, kBrowseTeamsClose,
};

const ui::WindowSpec kTeamsWindow{
    .caption = "Team to Edit ...",
    .controls = {
        ui::list(kBrowseTeamsList, {ui::column("Name", 163, "s40"), ui::column("Abbrv", 44, "s8")})
            .lines(12)
            .pageLoaded()
            .alert(core::BrowseListKeys),
        ui::button(kBrowseTeamsSelect, "&Select").defaultButton(),
        ui::button(kBrowseTeamsDelete, "&Delete"),
        ui::button(kBrowseTeamsInsert, "&Insert"),
        ui::button(kImport, "I&mport"),
        ui::button(kBrowseTeamsClose, "Close"),
    }};

}  // namespace

void BrowseTeams(core::App& app)
{
    core::Handshake call(app);
    ui::Window w(app.rt, kTeamsWindow);
    // Teams are added and removed only in an open tournament; the pre-entry teams are offered
    // while their file exists, even empty.
    const bool open = app.Misc.rec.OPENTRNY == records::TourneyKind::OpenTourney;
    // Both conditions must hold: in a team tournament Import stays hidden even when the pre-entry
    // file exists.
    const bool importable = open && kf::Session::exists(app.Imp_Team.name());
    // Changing a team is possible in either kind of tournament, so Select is the one entry present
    // from the start.
    std::vector<core::ListButton> buttons{{kBrowseTeamsSelect, core::ChangeRecord, UpdateTeam}};
    std::vector<ui::Id> menu{kBrowseTeamsSelect};
    if (open) {
        buttons.push_back({kBrowseTeamsDelete, core::DeleteRecord, UpdateTeam});
        buttons.push_back({kBrowseTeamsInsert, core::InsertRecord, UpdateTeam});
        // The menu is replaced rather than extended, which puts Insert ahead of Select.
        menu = {kBrowseTeamsInsert, kBrowseTeamsSelect, kBrowseTeamsDelete};
    }
    // The window description contains these buttons in every case, so they are hidden and disabled
    // here to agree with the entries given to the list.
    for (ui::Id id : {kBrowseTeamsInsert, kBrowseTeamsDelete}) {
        w.setVisible(id, open);
        w.setEnabled(id, open);
    }
    w.setVisible(kImport, importable);
    w.setEnabled(kImport, importable);
    core::BrowseList list(call, w, {
        .file = app.Team,
        .key = records::TM_TMABBRVKEY,
        .list = kBrowseTeamsList,
        .row = [&] { return ui::Row{{app.Team.rec.NAME.str(), app.Team.rec.ABBRV.str()}}; },
        .thumb = core::ThumbKind::Alphabetic,
        .locator = true,
        .buttons = buttons,
        .menu = menu,
    });
    w.open();
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        // An event the list has used must not reach the tests below.
        if (list.take(e)) continue;
        if (e.accepted(kImport)) {
            SelectImportTeams(app);  // the list shows the teams taken over when it gains the focus
        } else if (e.accepted(kBrowseTeamsClose) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
}

}  // namespace entries
