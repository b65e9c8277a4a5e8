// The tournament's web site: every page written into the "web" folder of the program folder,
// each named with the site name (WebSiteName) before the page's own name.
#pragma once

#include "core/app/app.h"

#include <functional>
#include <string_view>

namespace reports {

// Shows a step's progress text ("Generating Main Page" ...).
using WebSiteProgress = std::function<void(std::string_view)>;

// Recounts the wrestlers' records and percentages and the team scores, then writes, in order,
// the home, team, pairings, bracket, weight, results and photos pages; pairings and results
// only when every weight class has the same format (MIS:ALLSAMEFORMAT). A missing web folder is
// created. The first failure (a recount, the folder, a page that cannot be written, a read)
// stops the run after its message: each page written is whole, and a page not written stays as
// it was. True when the whole site was written. The site name must pass WebSiteNameFault.
bool GenerateWebSite(core::App& app, const WebSiteProgress& progress = {});

}  // namespace reports
