// Publish > Web Site: the window that asks for the web site's name and writes the site.
#pragma once

#include "core/app/app.h"

namespace reports {

// Starts a tournament not started yet (StartTourney; refused or declined, no window opens),
// then asks for the site name, kept in WebSiteName between runs. "OK" refuses a name that
// cannot start the pages' file names, showing the rule with the entry selected; otherwise it
// writes the site with each step's progress in the window, which then closes.
void WebSiteNameWindow(core::App& app);

}  // namespace reports
