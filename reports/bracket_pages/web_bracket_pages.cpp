/*
 * Builds the bracket part of the web site: an index of the weight classes and a page for each.
 * Weights is walked once in key order, and the list this gives drives both the links and the
 * pages, so the two agree. WebBracketPage draws the class in the Weights buffer into the file
 * named by TextFileName, so both must be set before it is called.
 */
#include "reports/bracket_pages/web_bracket_pages.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/output/html_writer.h"
#include "reports/bracket_pages/bracket_text.h"
#include "reports/bracket_pages/streamed_reads.h"
#include "reports/web_page_frame/web_page_frame.h"

#include <vector>

namespace reports {
namespace {

constexpr std::string_view IndexPage = "brk.htm";
constexpr std::string_view PageStem = "brk";

// The position serves twice: as the number in the page's name, and to read the record again when
// its page is drawn.
struct ClassEntry {
    kf::FileBase::Position at;
    std::string cls;
};

// The weight classes in list order; false after message 35.
bool classesInOrder(core::App& app, std::vector<ClassEntry>& classes)
{
    app.Weights.clearBuffer();
    int e = app.Weights.set(records::WT_WTNUMBERKEY);
    while (e == kf::Ok && (e = app.Weights.next()) == kf::Ok)
        classes.push_back({app.Weights.position(), app.Weights.rec.CLASS.str()});
    if (e == kf::NoRecord) return true;
    core::ShowRetrievalError(app, "Weights");
    return false;
}

}  // namespace

bool WebBracketsIndex(core::App& app)
{
    core::FileUse weights(app, app.Weights);
    std::vector<ClassEntry> classes;
    if (!classesInOrder(app, classes)) return false;

    const bool indexWritten = WriteWebPage(app, app.TextFileName, "Brackets", [&](tf::TextFile& page) {
        core::WriteHtml(app, page, core::SectionBar, "Select Weight");
        // A list without items is not HTML: a tournament without classes has none.
        if (!classes.empty()) core::WriteHtmlMarkup(page, "<ul>");
        for (const ClassEntry& c : classes)
            core::WriteHtmlMarkup(page, "<li>" + core::HtmlLink(c.cls, WebPageLink(app, RecordPageName(PageStem, long(c.at)))) +
                                            "</li>");
        if (!classes.empty()) core::WriteHtmlMarkup(page, "</ul>");
        core::WriteHtmlMarkup(page, "<hr>");
        return true;
    });
    if (!indexWritten) return false;

    for (const ClassEntry& c : classes) {
        if (app.Weights.getAt(c.at) != kf::Ok) {
            core::ShowRetrievalError(app, "Weights");
            return false;
        }
        // Must use the same stem and position as the link in the index, or the link leads nowhere.
        // TextFileName is left at the last page's name.
        app.TextFileName = WebPageFile(app, RecordPageName(PageStem, long(c.at)));
        if (!WebBracketPage(app)) return false;
    }
    return true;
}

bool WebBracketPage(core::App& app)
{
    core::FileUse slots(app, app.xRef), wrestlers(app, app.wrestlers), results(app, app.Results);
    return WriteWebPage(app, app.TextFileName, "Weight Class: " + app.Weights.rec.CLASS.str(), [&](tf::TextFile& page) {
        StreamedReads streams{&app.xRef, &app.wrestlers, &app.Results};
        WriteBracketText(app, page, WebPageText);
        core::WriteHtmlMarkup(page, "<hr>");
        // Ended here and not left to the destructor, which drops the result: only inside this
        // callback can a failed stream still turn the page into a failure.
        if (kf::FileBase* failed = streams.end()) {
            core::ShowRetrievalError(app, failed->label());
            return false;
        }
        return true;
    });
}

}  // namespace reports
