#include "results/scores/enter_team_score.h"

#include "core/browse/update_form.h"
#include "core/saves/record_saves.h"

namespace results {
namespace {

enum : ui::Id { kName = 1, kPrompt, kScore, kEnterScoreOk, kEnterScoreCancel, kEnterScoreAction };

const ui::WindowSpec kEnterScoreWindow{
    .caption = "Enter Score ...",
    .controls = {
        ui::string(kName, "", "s40"),
        ui::prompt(kPrompt, "Score:"),
        ui::entry(kScore, "", "n-7.2"),
        ui::button(kEnterScoreOk, "Ok").defaultButton(),
        ui::button(kEnterScoreCancel, "Cancel"),
        ui::string(kEnterScoreAction, "", "s40"),
    }};

}  // namespace

void EnterTeamScore(core::App& app)
{
    auto& team = app.Team.rec;
    // The score and adjustment the form opened with; taken again when the form shows another
    // station's version. The adjustment is worked out from them at completion only, so a score
    // typed after the Ok button took the focus is the one saved, and a second Ok after a failed
    // save gives the same figures.
    kf::Decimal<9, 2> openingScore;
    kf::Decimal<7, 2> openingAdjustment;
    core::UpdateForm form(app, {
        .window = kEnterScoreWindow,
        .file = app.Team,
        .fields = {{kName, [&] { return ui::Value(team.NAME.str()); }}, {kScore, team.SCORE}},
        .ok = kEnterScoreOk,
        .cancel = kEnterScoreCancel,
        .serves = {core::ChangeRecord},
        .save = core::UpdateTeamRecord,
        .snapshot =
            [&](core::App& a) {
                core::SnapTeamKey(a);
                openingScore = team.SCORE;
                openingAdjustment = team.ADJUSTPTS;
            },
        .actionText = kEnterScoreAction,
        .completing =
            [&](core::UpdateForm& f) {
                if (team.SCORE == openingScore) {
                    team.ADJUSTPTS = openingAdjustment;
                    return true;
                }
                const std::int64_t adjusted = openingAdjustment.scaled() + team.SCORE.scaled() - openingScore.scaled();
                if (team.ADJUSTPTS.setScaled(adjusted)) return true;
                // An adjustment beyond its field: the score is refused as a typed value would be.
                f.app.rt.beep();
                f.window().select(kScore);
                return false;
            },
    });
    form.run();
}

}  // namespace results
