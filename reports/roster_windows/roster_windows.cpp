/*
 * Opens the selection windows for the two rosters, one listing weight classes and the other teams.
 * Each window supplies its file, key and row text, and hands the output to the matching roster
 * dispatcher.
 */
#include "reports/roster_windows/roster_windows.h"

#include "core/output/report_selection_window.h"
#include "reports/rosters/roster_by_team.h"
#include "reports/rosters/roster_by_weight.h"

namespace reports {

void RosterByWeight(core::App& app)
{
    core::RunReportSelectionWindow(app, {
        .caption = "Roster By Weight ...",
        .rows = core::ReportRows{.file = app.Weights,
                                 .key = &records::WT_WTNUMBERKEY,
                                 .columns = {ui::column("", 47, "s5", ui::Align::Center)},
                                 .row = [&app] { return ui::Row{{app.Weights.rec.CLASS.str()}}; }},
        .dispatch = RosterByWeightOutput,
    });
}

void RosterByTeamBrowse(core::App& app)
{
    core::RunReportSelectionWindow(app, {
        .caption = "Roster By Team ...",
        .rows = core::ReportRows{.file = app.Team,
                                 .key = &records::TM_TMABBRVKEY,
                                 .columns = {ui::column("", 163, "s40")},
                                 .row = [&app] { return ui::Row{{app.Team.rec.NAME.str()}}; }},
        .dispatch = RosterByTeamOutput,
    });
}

}  // namespace reports
