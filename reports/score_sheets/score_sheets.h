// Print > Results > ScoreSheet > By Round and By Match #: bout by bout, the team points each
// result gives, for the rounds of the brackets or a range of bout numbers, on the printer only.
// Both windows close after one print; both are refused while team scoring is off.
#pragma once

#include "core/app/app.h"

namespace reports {

// "ScoreSheet by Round ...": the rounds of the weight class in the Weights buffer; "&Print"
// (or a double-click) the selected one, "Print &All" every round of every weight class, "Exit". The round list is
// removed on every way out.
void ScoreSheetByRound(core::App& app);
// Recounts the team scores, then spools the rounds of RequestCode's scope (1 every round of
// every class, each bout under its own class's round name; else the session in the Seeds
// buffer), each weight class with its own bouts of the round, and prints them.
void BuildRoundScoreSheet(core::App& app);
void PrintRoundScoreSheet(core::App& app);

// "Scoresheet by Match # ...": "Start Match:" and "End Match:" (0 to 32767) from the lowest
// and highest bout number; "&Print" prints the range and closes.
void ScoreSheetByMatch(core::App& app);
// Recounts the team scores, then spools the bouts from first to last and prints them; a first
// bout above the last lists nothing.
void BuildMatchScoreSheet(core::App& app, int first, int last);
void PrintMatchScoreSheet(core::App& app);

}  // namespace reports
