// The web site's weight-class pages: the weights index "wt.htm" and per class its wrestlers
// ("roswt" nnn), results ("rtlwt" nnn) and place winners ("placewt" nnn), nnn being the
// class's record position in Weights.
#pragma once

#include "core/app/app.h"

namespace reports {

// The index to TextFileName, then every class's wrestlers page, every class's results page and
// every class's place page, in list order, each to its own file. False when a page was not
// written (reported): the pages after it are not written.
bool WebWeightsIndex(core::App& app);

// The pages of the class in the Weights buffer, each to TextFileName.
bool WebWeightRosterPage(core::App& app);
bool WebWeightResultsPage(core::App& app);
bool WebWeightPlacePage(core::App& app);

}  // namespace reports
