// What a web site name may hold. The name starts every page's file name in the web folder and
// every link between the pages, so it must name a file there and nothing else.
#pragma once

#include <string>
#include <string_view>

namespace reports {

// Blank when the name can start the pages' file names (a blank name is allowed: the pages are
// then "home.htm", "tm.htm" ...); otherwise the rule the name breaks, as the window says it.
std::string WebSiteNameFault(std::string_view name);

}  // namespace reports
