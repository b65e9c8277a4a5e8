/*
 * Names the site's pages, builds the links between them and writes each page within a common
 * frame. File names use the site name as typed and links use it percent-encoded, so both must
 * start from the same clipped WebSiteName.
 */
#include "reports/web_page_frame/web_page_frame.h"

#include "core/output/html_writer.h"
#include "core/output/list_output.h"
#include "keyedfile/fields.h"

#include <cstdio>

namespace reports {

std::filesystem::path WebPageFile(const core::App& app, std::string_view pageName)
{
    return app.ProgramFolder / "web" / (std::string(kf::clip(app.WebSiteName)) + std::string(pageName));
}

std::string PercentEncoded(std::string_view text)
{
    std::string out;
    for (char c : text) {
        // Without the unsigned conversion a byte such as E9 could be negative and print as more
        // than two hex digits.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += c;
            continue;
        }
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", byte);
        out += hex;
    }
    return out;
}

std::string WebPageLink(const core::App& app, std::string_view pageName)
{
    // Only the site name is encoded; the page name is added as given, so it must already be fit
    // for an address.
    return PercentEncoded(kf::clip(app.WebSiteName)) + std::string(pageName);
}

std::string RecordPageName(std::string_view stem, long position)
{
    char digits[24];
    // Three digits are a minimum: 7 gives "007" and 1234 stays "1234".
    std::snprintf(digits, sizeof digits, "%03ld", position);
    return std::string(stem) + digits + ".htm";
}

bool WriteWebPage(core::App& app, const std::filesystem::path& file, std::string_view title,
                  const std::function<bool(tf::TextFile& page)>& body)
{
    tf::TextFile page;
    page.setName(file);
    if (page.create() != tf::Ok) {
        core::ShowFileWriteError(app, file, page.error());
        return false;
    }
    const std::string site = PercentEncoded(kf::clip(app.WebSiteName));
    core::WriteHtml(app, page, core::PageHead, title);
    core::WriteHtml(app, page, core::NavigationBar, site);
    // A page cut short is dropped with the file: the older page stays.
    if (!body(page)) return false;
    core::WriteHtml(app, page, core::NavigationBar, site);
    core::WriteHtml(app, page, core::PageFoot, " ");
    // The page counts as written only once close() succeeds, so its result is checked like that of
    // create().
    if (page.close() != tf::Ok) {
        core::ShowFileWriteError(app, file, page.error());
        return false;
    }
    return true;
}

}  // namespace reports
