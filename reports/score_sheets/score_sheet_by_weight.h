// Print > Results > ScoreSheet > By Weight: bout by bout, the team points of each weight
// class's results, printed through the results-by-weight report. Refused while team scoring is
// off; starts the tournament first when it is not started.
#pragma once

#include "core/app/app.h"

namespace reports {

// "Results by Weight": the weight classes by number; "&Print" (or a double-click) the selected
// one, "Print &All" every one; the window stays open for the next print.
void ScoreSheetByWeight(core::App& app);

}  // namespace reports
