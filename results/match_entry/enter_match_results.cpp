#include "results/match_entry/enter_match_results.h"

#include "core/app/open_data_file.h"
#include "core/browse/update_form.h"
#include "results/entry/save_match_result.h"
#include "results/match_entry/match_sides.h"
#include "results/match_entry/result_form_controls.h"

#include <array>

namespace results {
namespace {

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

// A double forfeit ends by forfeit: How Ended is set and cannot be chosen.
void FollowWinner(core::UpdateForm& form)
{
    records::Results& r = form.app.Results.rec;
    if (r.WINNER == records::MatchWinner::DoubleForfeit) {
        r.HOWENDED = records::HowEnded::Forfeit;
        form.window().disable(kHowEnded);
    } else {
        form.window().enable(kHowEnded);
    }
}

}  // namespace

void EnterMatchResults(core::App& app)
{
    core::FileUse misc(app, app.Misc), results(app, app.Results), team(app, app.Team), slots(app, app.xRef),
        wrestlers(app, app.wrestlers);
    records::Results& r = app.Results.rec;
    std::array<MatchSide, 3> sides;
    std::array<std::string, 3> teamNames;

    core::UpdateForm form(app, {
        .window = kEnterMatchResultsWindow,
        .file = app.Results,
        .fields = {{kMatch, r.BIGMATCH},
                   {kWt, r.WTCLASS},
                   {kWinner, r.WINNER},
                   {kHowEnded, r.HOWENDED},
                   {kScoreTime, r.ENDMSG},
                   {kEndTime, r.ENDTIME},
                   {kTopTeamName, [&] { return ui::Value(teamNames[1]); }},
                   {kTopWarned, r.TMWARNING(1)},
                   {kTopDeduct, r.DEDUCTPTS(1)},
                   {kBottomTeamName, [&] { return ui::Value(teamNames[2]); }},
                   {kBottomWarned, r.TMWARNING(2)},
                   {kBottomDeduct, r.DEDUCTPTS(2)}},
        .ok = kOk,
        .cancel = kCancel,
        .serves = {core::ChangeRecord},
        .save = [](core::App& a, kf::Byte showRecall) { return SaveMatchResult(a, showRecall); },
        .showRecall = 1,
        .actionText = kAction,
        .prime =
            [&](core::UpdateForm& f) {
                f.app.AutoQueue = 1;
                r.HOWENDED = records::HowEnded::Decision;
                r.WINNER = records::MatchWinner::Top;
                for (int side : {1, 2}) {
                    sides[side] = ReadMatchSide(f.app, side);
                    teamNames[side] = SideTeamName(f.app, sides[side]);
                }
                return true;
            },
        .opened =
            [&](core::UpdateForm& f) {
                ui::Window& w = f.window();
                w.setText(kTopRadio, SideRadioText(sides[1], true));
                w.setText(kBottomRadio, SideRadioText(sides[2], true));
                if (sides[1].forfeit) w.disable(kTopRadio);
                if (sides[2].forfeit) w.disable(kBottomRadio);
                if (sides[1].forfeit || sides[2].forfeit) {
                    r.WINNER = sides[1].forfeit && !sides[2].forfeit ? records::MatchWinner::Bottom
                                                                      : records::MatchWinner::Top;
                    r.HOWENDED = records::HowEnded::Forfeit;
                }
                // After the copy: leaving without Ok always asks whether to save.
                const ui::Clock& clock = f.app.rt.clock();
                r.ENDTIME = kf::Long(clock.timeOfDay());
                r.DATEENDED = kf::Long(clock.today());
                if (f.app.Misc.rec.USERDEFINED.view() == "UserDef")
                    w.hide(kUserDefinedRadio);
                else
                    w.setText(kUserDefinedRadio, f.app.Misc.rec.USERDEFINED.str());
                FollowWinner(f);
                f.display();
            },
        .check =
            [&](core::UpdateForm& f, ui::Id control) {
                if (control == kWinner) FollowWinner(f);
                return true;
            },
    });
    form.run();
}

}  // namespace results
