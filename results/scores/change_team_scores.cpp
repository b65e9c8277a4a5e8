/*
 * Shows the teams with their scores and opens EnterTeamScore for the one selected. The scores are
 * calculated before the window is built, and the list then reads its rows through the Team buffer,
 * which the entry form also edits.
 */
#include "results/scores/change_team_scores.h"

#include "core/app/open_data_file.h"
#include "core/browse/browse_list.h"
#include "results/points/team_scores.h"
#include "results/scores/enter_team_score.h"

namespace results {
namespace {

enum : ui::Id { kChangeScoresSelect = 1, kChangeScoresClose, kChangeScoresList };

const ui::WindowSpec kChangeTeamScoresWindow{
    .caption = "Change Team Scores",
    .controls = {
        ui::list(kChangeScoresList, {ui::column("Name", 164, "s40"), ui::column("Score", 20, "n-7.2", ui::Align::Center)})
            .lines(12)
            .pageLoaded()
            .alert(core::BrowseListKeys),
        ui::button(kChangeScoresSelect, "&Select").defaultButton(),
        ui::button(kChangeScoresClose, "Close"),
    },
    .statusZones = {-1}};

}  // namespace

void ChangeTeamScores(core::App& app)
{
    core::Handshake call(app);
    core::FileUse team(app, app.Team);
    // Must come before any editing: EnterTeamScore adds the difference between the typed and the
    // opening score to the adjustment. With an adjustment of 1.00, changing 45.00 to 47.50 stores
    // 3.50, so an outdated opening score would give a wrong adjustment.
    if (!CalculateTeamScores(app)) return;
    ui::Window w(app.rt, kChangeTeamScoresWindow);
    // Select passes ChangeRecord, the one request EnterTeamScore serves.
    core::BrowseList list(call, w, {
        .file = app.Team,
        .key = records::TM_TMABBRVKEY,
        .list = kChangeScoresList,
        .row = [&] { return ui::Row{{app.Team.rec.NAME.str(), app.Team.rec.SCORE.toDouble()}}; },
        .thumb = core::ThumbKind::Alphabetic,
        .locator = true,
        .buttons = {{kChangeScoresSelect, core::ChangeRecord, EnterTeamScore}},
        .menu = {kChangeScoresSelect},
    });
    w.open();
    w.setStatus(1, "Browsing Records");
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (list.take(e)) continue;
        if (e.accepted(kChangeScoresClose) || e.is(ui::EventKind::CloseWindow)) break;
    }
}

}  // namespace results
