/*
 * Leads from a list of teams to the lines of one team, and from there to the wrestler form, the
 * bye and the roster. The first window's Select calls the second with the chosen team current in
 * Team, and that buffer then decides which wrestlers are listed. In the second window typed
 * characters are handled ahead of the list; other events go to the list first and only those it
 * leaves reach the buttons.
 */
#include "entries/wrestlers/entry_by_team.h"

#include "core/app/open_data_file.h"
#include "core/browse/browse_list.h"
#include "entries/guard/roster_change_guard.h"
#include "entries/wrestlers/update_team_wrestler.h"
#include "reports/rosters/roster_by_team.h"

namespace entries {
namespace {

const std::vector<ui::Key> kSelectListKeys{ui::Key::MouseLeft2, ui::Key::CtrlEnter, ui::Key::MouseRight,
                                           ui::Key::Printable};

// Ids need to be unique only within one window, so this set and the one below both start at 1.
enum : ui::Id { kByTeamTeamList = 1, kSelectTeam, kCloseTeams };

const ui::WindowSpec kSelectTeamWindow{
    .caption = "Select Team",
    .controls = {
        ui::list(kByTeamTeamList, {ui::column("Team", 160, "s40")}).lines(12).pageLoaded().alert(kSelectListKeys),
        ui::button(kSelectTeam, "&Select").defaultButton(),
        ui::button(kCloseTeams, "Close"),
    }};

enum : ui::Id { kTeamName = 1, kByTeamList, kByTeamSelect, kBye, kPrintRoster, kByTeamClose };

const ui::WindowSpec kSelectWrestlerWindow{
    .caption = "Select Wrestler",
    .controls = {
        ui::string(kTeamName, "Tm:", "s40"),
        ui::list(kByTeamList, {ui::column("Wt", 26, "s5"), ui::column("Name", 92, "s22"), ui::column("Comment", 100, "s25")})
            .lines(12)
            .pageLoaded()
            .alert(kSelectListKeys),
        ui::button(kByTeamSelect, "&Select").defaultButton(),
        ui::button(kBye, "&Bye"),
        ui::button(kPrintRoster, "&Print Roster"),
        ui::button(kByTeamClose, "Close"),
    }};

}  // namespace

void SelectTeamForEntry(core::App& app)
{
    core::Handshake call(app);
    ui::Window w(app.rt, kSelectTeamWindow);
    // Select is registered as a change, but the procedure it runs is the team's list of lines, not
    // a form.
    core::BrowseList list(call, w, {
        .file = app.Team,
        .key = records::TM_TMABBRVKEY,
        .list = kByTeamTeamList,
        .row = [&] { return ui::Row{{app.Team.rec.NAME.str()}}; },
        .locator = true,
        .buttons = {{kSelectTeam, core::ChangeRecord, SelectTeamWrestler}},
        .menu = {kSelectTeam},
    });
    w.open();
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (list.take(e)) continue;
        if (e.accepted(kCloseTeams) || e.is(ui::EventKind::CloseWindow)) break;
    }
}

void SelectTeamWrestler(core::App& app)
{
    core::Handshake call(app);
    core::FileUse team(app, app.Team);
    core::FileUse weights(app, app.Weights);
    ui::Window w(app.rt, kSelectWrestlerWindow);
    // The name is set once, since the team does not change while this window is open.
    w.setValue(kTeamName, app.Team.rec.NAME.str());
    core::BrowseList list(call, w, {
        .file = app.wrestlers,
        .key = records::WRS_TEAMKEY,
        .list = kByTeamList,
        .row = [&] {
            // The row is built from the wrestlers buffer, so it is right only while the list has
            // that row's record loaded there.
            const records::WrestlerLayout& r = app.wrestlers.rec;
            return ui::Row{{r.WEIGHT.str(), r.NAME.str(), r.COMMENT.str()}};
        },
        .range = [&] { return app.Team.rec.ABBRV.str(); },
        .buttons = {{kByTeamSelect, core::ChangeRecord, UpdateTeamWrestler}},
        .menu = {kByTeamSelect},
    });
    w.open();
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        // Every row begins with the team's character: typing it steps one row down, any
        // other character goes back to the team's first line.
        if (e.control == kByTeamList && e.alert(ui::Key::Printable)) {
            // Without a row there is no current wrestler whose team could be compared.
            if (list.empty()) continue;
            const std::string team = kf::upper(app.wrestlers.rec.TEAM.str());
            // Characters from 0x80 up become an empty string, which matches no team and so leads
            // to the first page.
            const std::string typed = e.character < 0x80 ? kf::upper(std::string(1, char(e.character))) : std::string();
            // For a team "Ames", typing "a" gives "A" on both sides and steps down, while "z" goes
            // to the first page. The test for an empty team matters because an empty typed string
            // would otherwise equal its empty first character.
            if (!team.empty() && typed == team.substr(0, 1))
                w.post(ui::EventKind::ScrollDown, kByTeamList);
            else
                list.firstPage();
            // The key is used up here, so the list never gets it.
            continue;
        }
        if (list.take(e)) continue;
        if (e.accepted(kBye)) {
            // A line that is a bye already stays as it is, with no question.
            if (!list.makeCurrent() || records::IsByeName(app.wrestlers.rec.NAME.view())) continue;
            // A refusal or a failure tells itself; the list shows the file either way.
            static_cast<void>(MakeWrestlerBye(app, 0));
            // The bye changes a stored line, so the rows are read from the file again.
            list.refill();
        } else if (e.accepted(kPrintRoster)) {
            // The roster of this team as last recounted; the list keeps its rows.
            app.RequestCode = 2;
            // The printer takes its request from the shared RequestCode, which therefore has to be
            // set immediately before the call.
            reports::RosterByTeamPrinter(app);
        } else if (e.accepted(kByTeamClose) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
}

}  // namespace entries
