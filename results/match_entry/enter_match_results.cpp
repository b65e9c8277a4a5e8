/*
 * Runs the form that records a queued match's result, editing the Results buffer directly through
 * its field bindings. Before the window opens, prime sets the ordinary presets and reads both
 * sides; once it is open, opened adjusts them for forfeits, stamps the end and displays the
 * record. Accepted controls go through FollowWinnerChosen, and Ok hands the buffer to
 * SaveMatchResult.
 */
#include "results/match_entry/enter_match_results.h"

#include "core/app/open_data_file.h"
#include "core/browse/update_form.h"
#include "results/entry/save_match_result.h"
#include "results/match_entry/result_form_controls.h"

#include <array>

namespace results {
namespace {

// The winner, How Ended and deduction controls come from the shared builders, so a change there
// also alters the other result form.
const ui::WindowSpec kEnterMatchResultsWindow{
    .caption = "Enter Match Results",
    .controls = {
        ui::string(kMatch, "Match:", "n6"),
        ui::string(kWt, "Wt:", "s5"),
        ui::sheet(kSheet, {ui::tab(kGeneralTab, "&General",
                                   {WinnerOption("Select Winner"), HowEndedOption(),
                                    ui::entry(kScoreTime, "&Score/Time:", "s12"),
                                    ui::entry(kEndTime, " End Time:", "t1")}),
                           DeductTab()}),
        ui::button(kOk, "Ok").defaultButton(),
        ui::button(kCancel, "Cancel"),
        ui::string(kAction, "", "S30"),
    }};

}  // namespace

void EnterMatchResults(core::App& app)
{
    // Reading the sides needs xRef, wrestlers and Team; the save writes Results, xRef and Misc.
    // All five stay in use until the form ends.
    core::FileUse misc(app, app.Misc), results(app, app.Results), team(app, app.Team), slots(app, app.xRef),
        wrestlers(app, app.wrestlers);
    records::Results& r = app.Results.rec;
    // Declared before the form because the team name fields keep a reference to it and are
    // evaluated while the form runs.
    ResultFormSides s;

    core::UpdateForm form(app, {
        .window = kEnterMatchResultsWindow,
        .file = app.Results,
        .fields = WithDeductFields({{kMatch, r.BIGMATCH},
                                    {kWt, r.WTCLASS},
                                    {kWinner, r.WINNER},
                                    {kHowEnded, r.HOWENDED},
                                    {kScoreTime, r.ENDMSG},
                                    {kEndTime, r.ENDTIME}},
                                   r, s),
        .ok = kOk,
        .cancel = kCancel,
        .serves = {core::ChangeRecord},
        .save = [](core::App& a, kf::Byte showRecall) { return SaveMatchResult(a, showRecall); },
        .showRecall = 1,
        .actionText = kAction,
        .prime =
            [&](core::UpdateForm& f) {
                // Tells the save to queue next matches that become complete through this result.
                f.app.AutoQueue = 1;
                r.HOWENDED = records::HowEnded::Decision;
                r.WINNER = records::MatchWinner::Top;
                // Must precede opened, which takes the radio texts and the forfeit test from these
                // sides.
                s.read(f.app);
                return true;
            },
        .opened =
            [&](core::UpdateForm& f) {
                ShowSideRadios(f.window(), s, true);
                const std::array<MatchSide, 3>& sides = s.sides;
                if (sides[1].forfeit || sides[2].forfeit) {
                    // Only a forfeit on top alone makes the bottom side the winner. With the
                    // bottom side forfeited, or both, the preset stays Top.
                    r.WINNER = sides[1].forfeit && !sides[2].forfeit ? records::MatchWinner::Bottom
                                                                      : records::MatchWinner::Top;
                    r.HOWENDED = records::HowEnded::Forfeit;
                }
                // After the copy: leaving without Ok always asks whether to save.
                const ui::Clock& clock = f.app.rt.clock();
                r.ENDTIME = kf::Long(clock.timeOfDay());
                r.DATEENDED = kf::Long(clock.today());
                // Last, because it displays the record: the winner, way of ending and end time set
                // above would otherwise not be on screen.
                ShowWaysAndRecord(f);
            },
        .check = FollowWinnerChosen,
    });
    form.run();
}

}  // namespace results
