// The web site's session pages, written when every weight class has the same format: the
// pairings index "pr.htm" with a page per session ("pr" sss), and the results index "rtl.htm"
// with a table page ("rtlstd" sss) and a press-style page ("rtlap" sss) per session, sss being
// the session number. One session table serves the indexes and the pages: that of the first
// weight class in list order.
#pragma once

#include "core/app/app.h"

namespace reports {

// The index to TextFileName, then each listed session's page or pages, each to its own file.
// False when a page was not written (reported): the pages after it are not written.
bool WebPairingsIndex(core::App& app);
bool WebResultsIndex(core::App& app);

// The pages of session s; the session table is the Weights buffer's.
bool WebPairingsRoundPages(core::App& app, int session);
bool WebResultsStandardPage(core::App& app, int session);
bool WebResultsApPage(core::App& app, int session);

}  // namespace reports
