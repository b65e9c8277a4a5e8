// The score sheet on the bracket: the bracket drawing with, under each bout, how it ended and
// the team points it earned (advancement + bonus + placement) instead of its score, bye
// matches included.
#pragma once

#include "printing/brackets/bracket_sheet_layout.h"

namespace printing {

// Draws the current Weights record as BuildBracketSheet does, under the window "Setting up
// ScoreSheet Bracket", the tournament files not in stream mode (the points read them).
int BuildScoreSheetBracket(core::App& app);

// The bracket sheet's line loop with the points under each bout.
int LayoutScoreSheetBracketLines(core::App& app, BracketSheetState& state, const std::function<void(int line)>& lineDone);

// A bout's text on the score sheet: "Bye" or how it ended, and its three kinds of points, each
// in five characters with one decimal, joined by "+"; for a wrestled bout of a session in use.
std::string ScoreSheetResultText(core::App& app, const BracketSheetState& state);

}  // namespace printing
