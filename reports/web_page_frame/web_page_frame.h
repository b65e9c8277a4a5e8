// The frame every page of the web site shares, and the names of its pages and links.
//
//   app.TextFileName = WebPageFile(app, "brk.htm");
//   if (!WriteWebPage(app, app.TextFileName, "Brackets", [&](tf::TextFile& page) {
//           core::WriteHtml(app, page, core::SectionBar, "Select Weight");
//           ...
//           return true;                   // false: a read failed and was reported
//       }))
//       return false;                      // the page was not written
//
// Pages lie in the "web" folder of the program folder, each named after the site name the
// director typed (WebSiteName) and the page's own name. A link between pages is the site name,
// percent-encoded so that any name makes a working address, and the page's name.
#pragma once

#include "core/app/app.h"
#include "textfile/textfile.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace reports {

// The page file: the web folder, the site name without its trailing blanks and the page name.
std::filesystem::path WebPageFile(const core::App& app, std::string_view pageName);
// A link to a page from another page of the site.
std::string WebPageLink(const core::App& app, std::string_view pageName);
// The site name as an address holds it: every byte but letters, digits and "-._~" as %XX.
std::string PercentEncoded(std::string_view text);
// The name of a page of one record: stem, the record position in at least three digits, ".htm".
std::string RecordPageName(std::string_view stem, long position);

// Writes the page `file`: the head titled `title`, the navigation bar, the body, the bar again
// and the foot. The page is whole or not there: a file that cannot be created or written is
// reported with its name and error, and a body that returns false (a read failed and was
// reported) writes nothing; an older page of that name then stays as it was. True when the
// page was written.
bool WriteWebPage(core::App& app, const std::filesystem::path& file, std::string_view title,
                  const std::function<bool(tf::TextFile& page)>& body);

}  // namespace reports
