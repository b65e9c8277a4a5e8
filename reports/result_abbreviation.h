// How a match ended, as the result lists abbreviate it.
#pragma once

#include "core/app/app.h"

#include <string>

namespace reports {

enum class ResultFamily {
    Matches,       // lists of matches: a forfeit reads "Forf"
    TeamWrestlers  // lists of a team's wrestlers: "Frft"
};

// "Dec", "M-Dec", "T-Fall", "Fall", "Def", "DQ", "Forf"/"Frft", "P-Dec", or the tournament's
// own two letters (MIS:USERABBRV) for its user-defined result; blank for any other value.
std::string ResultAbbreviation(const core::App& app, int howEnded, ResultFamily family);

}  // namespace reports
