// Every team's score, deductions, non-scorer flag and place winners counted again from the
// results alone, by the scoring rules written out here apart from the program's, and compared
// with what the Team records hold. Team scores are not kept up to date as results come in: the
// comparison means something right after the program's own count (Results > Change Team Scores
// runs it and lists these records).
#pragma once

#include "tourney_invariants.h"

namespace day {

std::vector<Fault> CheckTeamScores(const std::filesystem::path& programFolder, short number);

}  // namespace day
