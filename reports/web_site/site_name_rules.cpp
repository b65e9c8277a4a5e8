#include "reports/web_site/site_name_rules.h"

namespace reports {

std::string WebSiteNameFault(std::string_view name)
{
    // A folder separator or ".." would put the pages outside the web folder, a control
    // character cannot stand in a file name.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return "The web site name cannot hold a tab, a line break or another control character.";
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return "The web site name cannot hold \"/\" or \"\\\": the pages are written in the web folder only.";
    if (name.find("..") != std::string_view::npos)
        return "The web site name cannot hold \"..\": the pages are written in the web folder only.";
    return {};
}

}  // namespace reports
