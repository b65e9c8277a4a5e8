// The line of one match on the score sheets: the team points its result gives, a bye line, or
// a line for a winner who does not score; nothing for a match not wrestled, a double bye or a
// double forfeit. The sheet by weight class and the sheets by round and by bout number print
// the same points in two line forms, as data below.
#pragma once

#include "core/app/app.h"

#include <optional>
#include <string>

namespace reports {

enum class ScoreSheetForm {
    ByWeight,  // 63-character lines under the weight class; a bye less its winner's deduction
    ByBouts,   // 67-character lines with the weight class (by round, by bout number)
};

// The line of the match in the Results buffer, or nothing. Reads the winner's slot and
// wrestler; may change the Weights buffer (the points read the match's class).
std::optional<std::string> ScoreSheetLine(core::App& app, ScoreSheetForm form);

}  // namespace reports
