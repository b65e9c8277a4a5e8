// The bracket-sheet drawing of a format, made from its plan: which slot stands in which line
// and column (POSN, SPACE), the sheet's size and orientation and where its pages break.
#pragma once

#include "formats/bracket_plan.h"

#include <string>
#include <vector>

namespace formats {

// Fills POSN, SPACE, LINES, MAXWIDE, MAINCOL, PAGEBRK and PORTRAIT of `format` from the plan.
// Returns what kept the drawing from coming out right (empty when it did).
//
// An elimination bracket is drawn as trees, one per place that a bout decides: each tree is
// rooted at the place cell (the champion, 3rd place, ...) and grows to the left through the
// bouts whose winners move on, a bout's two slots one column left of its winner's slot, the
// winner on the middle line between them. The championship tree comes first with its first
// round in column 1, then the consolation bracket, then the single place bouts under the
// place cell before them, and last the block of place winners. A round robin shows its rounds
// as pairs of columns, each bout's two slots and right of them its own winner slot; its places
// follow the whole round, so no cell names a place.
std::vector<std::string> DrawBracketSheet(const BracketPlan& plan, records::FormatLayout& format);

}  // namespace formats
