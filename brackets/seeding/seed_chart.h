// The seeding chart in ShowBrackets: 2n - 1 lines for a bracket of n lines, line 2p - 1
// standing for bracket line (position) p, drawn with box characters like a bracket sheet.
#pragma once

#include "core/app/app.h"

#include <string>

namespace brackets {

// The box characters of the chart (code page 437 191, 217, 195, 179 and 196).
extern const std::string ChartUpperCorner, ChartLowerCorner, ChartTee, ChartVertical, ChartHorizontal;

// The line rule: 30 horizontal line characters.
std::string ChartRule();
// Where the next number goes: "──** Seed  5 **" (seed steps) or "──** Posn  5 **" and the rule.
std::string ChartMarker(int number, bool seedSteps);
// An entry on its line: a horizontal line, the name, a space, the team and the rule.
std::string ChartPlacement(std::string_view name, std::string_view team);
// A forced-bye line: "──* Forfeit *" when the tournament calls byes forfeits, else an
// asterisk after sixteen spaces; then the rule.
std::string ChartForcedBye(const core::App& app);
// A line the fill left empty: "── FORFEIT " or "── BYE " and the rule.
std::string ChartEmptyLine(const core::App& app);

// The chart line of bracket line (position) p.
constexpr int ChartLineOf(int position) { return 2 * position - 1; }

// Draws the empty chart of the weight class in the Weights buffer into ShowBrackets, which
// is open and empty, under the window "Preparing Seeds ...". Returns false after a message
// when a line could not be added.
bool DrawSeedChart(core::App& app);

}  // namespace brackets
