// "ScoreSheet on Bracket ...": the window through which the score sheets on the bracket are
// printed (Print > Results > ScoreSheet > On Bracket).
#pragma once

#include "core/app/app.h"

namespace printing {

// Lists the weight classes as they were stored; "&Print" (or a double-click) shows the score
// sheet of the highlighted one in the preview, "Print &All" those of every class in list
// order. The window stays open until "Close". Sets PrintAllWeights before each; ResponseCode 2.
void ScoreSheetBracketBrowse(core::App& app);

}  // namespace printing
