/*
 * Supplies the text under each bout of the score-sheet bracket and plugs it into the shared
 * bracket drawing. DrawWeightBracket calls the line layout, which in turn calls
 * ScoreSheetResultText for the bout in the Results buffer.
 */
#include "printing/score_sheet_brackets/score_sheet_bracket_layout.h"

#include "core/records/how_ended_abbreviations.h"
#include "results/points/match_points.h"
#include "text/utf8.h"
#include "ui/picture.h"

namespace printing {
namespace {

constexpr std::size_t ScoreResultWidth = 30;
constexpr std::string_view ByeWord = "Bye";

std::string points(double value) { return ui::Picture::parse("n5.1").format(ui::Value(value)); }

}  // namespace

std::string ScoreSheetResultText(core::App& app, const BracketSheetState& state)
{
    // A copy, so the bout's values hold even if the points calculation moves the Results buffer.
    const records::Results match = app.Results.rec;
    if (match.WRESTLED == 0 || !SessionInUse(state.weight, match.SESSION)) return {};
    const results::MatchPoints earned = results::ComputeMatchPoints(app);
    const std::string text = points(earned.advancement) + "+" + points(earned.bonus) + "+" + points(earned.placement);
    const std::string word = match.BYEMATCH != 0 ? std::string(ByeWord)
                                                 : records::HowEndedAbbreviation(match.HOWENDED, app.Misc.rec.USERDEFINED.view());
    // Points of 1, 2 and 0 take 5 + 1 + 5 + 1 + 5 = 17 characters; with the blank before them, 12
    // of the 30 remain for the word. A longer word pushes the last points past the cut.
    return std::string(text::prefix(std::string(kf::clip(word)) + " " + std::string(kf::clip(text)), ScoreResultWidth));
}

int LayoutScoreSheetBracketLines(core::App& app, BracketSheetState& state, const std::function<void(int line)>& lineDone)
{
    return LayoutSheetLines(app, state, ScoreSheetResultText, lineDone);
}

int BuildScoreSheetBracket(core::App& app)
{
    return DrawWeightBracket(app, "Setting up ScoreSheet Bracket", LayoutScoreSheetBracketLines);
}

}  // namespace printing
