// The lines of the results by weight class, for each output kind.
#pragma once

#include "core/output/list_output.h"
#include "reports/result_lines/result_lines.h"

#include <string>

namespace reports {

// The 96 columns of a result, bye or double-forfeit line: the bout in "n6", the winner's and
// the loser's side texts (31), the how-ended text (15) and the points (7), apart by blanks.
struct WeightResultColumns {
    std::string bout, winner, loser, howEnded, points;
    std::string line() const;  // blank-separated
};

// The columns of a listed match; nullopt-like empty bout when the match prints no columnar line.
bool ColumnsOfMatch(const records::Misc& tourney, const records::Results& match, const ResultLine& line,
                    WeightResultColumns& columns);

// The sentence of a decided match (HTML and the press-style outputs).
std::string ProseOfMatch(const ResultLine& line);

// Writes the weight classes of the scope (RequestCode) with their matches to `out`.
void WriteResultsByWeight(core::App& app, core::ListOutput& out, long scope);

}  // namespace reports
