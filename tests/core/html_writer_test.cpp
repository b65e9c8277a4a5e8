// The HTML writer: every kind makes valid HTML5 that tidy passes without a warning, data shows
// as text whatever it holds, no line passes 255 characters or is cut inside markup, the
// footer's lines, the table specifications, the links and the file dialog.
#include "app_fixture.h"
#include "html_check.h"
#include "core/output/html_writer.h"
#include "core/output/output_file_dialogs.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

using Lines = std::vector<std::string>;

// Supplies the angle brackets; with the ampersand and both kinds of quote in kQuoted, the two
// strings cover the five characters that HTML text and attributes need escaped.
constexpr const char* kScript = "<script>alert(1)</script>";
constexpr const char* kQuoted = "A&B \"C\" 'D'";

class HtmlWriterTest : public AppTest {
protected:
    // The record is filled in place, and GoogleTest builds a new fixture for each test, so a test
    // may overwrite a field without touching the next one.
    HtmlWriterTest()
    {
        records::Misc& m = app.Misc.rec;
        m.NAME = kScript;
        m.LOCATION = kQuoted;
        m.DATE = "March 2 <b>";
        m.TOURNEYMGR = kScript;
        m.ORGANIZATION = kQuoted;
        m.ADDRESS1 = "1 Main St";
        m.CITY = "Boston";
        m.STATE = "MA";
        m.ZIP = 2134;
        // The quote after "org" would end a quoted href early and turn the rest into an onclick
        // attribute if it were written unescaped.
        m.EMAIL = "td@example.org\" onclick=\"x";
    }

    // Writes a page through `body` between the head and the foot; its lines.
    Lines page(const std::function<void(tf::TextFile&)>& body, const std::string& name = "page.htm")
    {
        // The path is kept in the fixture so that a test can give the finished page to tidy after
        // this returns. The body writes into the open file between head and foot, so a table it
        // starts must also be ended there.
        file = temp.path() / name;
        tf::TextFile out;
        out.setName(file);
        EXPECT_EQ(out.create(), tf::Ok);
        core::WriteHtml(app, out, core::PageHead, kScript);
        body(out);
        core::WriteHtml(app, out, core::PageFoot, " ");
        EXPECT_EQ(out.close(), tf::Ok);
        return FileLines(file);
    }

    // Lines one element writes alone.
    Lines element(int kind, const std::string& text)
    {
        // A separate file name leaves `file` and the page it names alone. With no head or foot
        // around the element, its lines can be counted and compared exactly.
        const std::filesystem::path part = temp.path() / "part.htm";
        tf::TextFile out;
        out.setName(part);
        EXPECT_EQ(out.create(), tf::Ok);
        core::WriteHtml(app, out, kind, text);
        EXPECT_EQ(out.close(), tf::Ok);
        return FileLines(part);
    }

    std::filesystem::path file;
};

std::string joined(const Lines& lines)
{
    // A line end follows each line, the last one included, so a search for text without a line
    // break cannot match across two lines.
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// Every "&" starts a whole entity on its line.
void ExpectWholeEntities(const Lines& lines)
{
    // An entity cut by a line break leaves its "&" on a line without the matching ";" and fails
    // here, as does an ampersand that was never escaped.
    static const std::regex entity("&(amp|lt|gt|quot|#39|nbsp);");
    for (const std::string& l : lines) {
        for (std::size_t at = l.find('&'); at != std::string::npos; at = l.find('&', at + 1)) {
            std::smatch m;
            // The match object points into this string, so it needs a name and must outlive the
            // search. The continuous flag ties the match to the "&" itself; without it, a later
            // entity on the line would hide a bad one.
            const std::string rest = l.substr(at);
            EXPECT_TRUE(std::regex_search(rest, m, entity, std::regex_constants::match_continuous)) << l;
        }
    }
}

TEST_F(HtmlWriterTest, EveryKindIsValidHtml5AndShowsHostileDataAsText)
{
    const Lines lines = page([&](tf::TextFile& out) {
        core::WriteHtml(app, out, core::NavigationBar, "site\" x");
        core::WriteHtml(app, out, core::SectionBar, std::string("Wt Class: ") + kScript);
        core::WriteHtml(app, out, core::SubHeading, kQuoted);
        core::WriteHtml(app, out, core::SubHeading, "");
        core::WriteHtml(app, out, core::BoldParagraph, kScript);
        core::WriteHtml(app, out, core::BoldParagraph, "");
        core::WriteHtml(app, out, core::TextLine, std::string("     1 125   ") + kScript + ", " + kQuoted);
        core::WriteHtml(app, out, core::TextLine, "");
        // After the count come pairs of width and text. The second width carries a style rule of
        // its own, which must not reach the style attribute.
        core::WriteHtml(app, out, core::TableHeader, std::string("3|20%|") + kScript + "|x;color:red|Name|40%|" + kQuoted);
        // The count is 3 but five fields follow, so the third cell takes all that remains, bars
        // included: "last|with|bars".
        core::WriteHtml(app, out, core::TableRow, std::string("3|") + kScript + "|" + kQuoted + "|last|with|bars");
        core::WriteHtml(app, out, core::TableEnd, "");
    });
    EXPECT_EQ(TidyWarnings(file), "");
    const std::string all = joined(lines);
    EXPECT_EQ(all.find("<script"), std::string::npos) << all;
    // An escaped quote shows as onclick=&quot; in the text, so just the raw form, which would make
    // a real attribute, is looked for.
    EXPECT_EQ(all.find("onclick=\""), std::string::npos) << all;
    EXPECT_EQ(all.find("color:red"), std::string::npos) << all;
    EXPECT_NE(all.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(all.find("A&amp;B &quot;C&quot; &#39;D&#39;"), std::string::npos);
    EXPECT_NE(all.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_EQ(lines.front(), "<!DOCTYPE html>");
    EXPECT_NE(all.find("<h3>&nbsp;</h3>"), std::string::npos);
    EXPECT_NE(all.find("<td>last|with|bars</td></tr>"), std::string::npos);
    ExpectWholeEntities(lines);
}

TEST_F(HtmlWriterTest, LongDataBreaksBetweenPiecesAndNoLinePasses255Characters)
{
    // Each ampersand grows to the five characters of "&amp;", so even 255 of them need 1275 and
    // must spread over several lines.
    const std::string ampersands(300, '&');
    std::string words;
    while (words.size() < 300) words += "<b>&\"word\" ";
    // Escaped, 65 ampersands take 325 characters and 60 quotes take 360, so neither value fits
    // whole on one line of 255.
    app.Misc.rec.EMAIL = std::string(65, '&');
    app.Misc.rec.NAME = std::string(60, '"');
    const Lines lines = page([&](tf::TextFile& out) {
        core::WriteHtml(app, out, core::TextLine, ampersands);
        core::WriteHtml(app, out, core::TextLine, words);
        core::WriteHtml(app, out, core::SectionBar, words);
        core::WriteHtml(app, out, core::TableHeader, "1|20%|" + words);
        core::WriteHtml(app, out, core::TableRow, "2|" + ampersands + "|" + words);
        core::WriteHtml(app, out, core::TableEnd, "");
    });
    EXPECT_EQ(TidyWarnings(file), "");
    for (const std::string& l : lines) EXPECT_LE(l.size(), 255u) << l;
    ExpectWholeEntities(lines);
    // A text line holds the whole 255 characters of its field: 255 escaped ampersands.
    std::size_t amps = 0;
    const std::string all = joined(lines);
    for (std::size_t at = all.find("&amp;"); at != std::string::npos; at = all.find("&amp;", at + 1)) ++amps;
    EXPECT_GE(amps, 255u);
}

// No postal code entered shows none, not "00000".
TEST_F(HtmlWriterTest, TheFooterHas15LinesOr16WithASecondAddressLineAndTheZipInFiveDigits)
{
    struct Case {
        const char* address2;
        long zip;
        std::size_t lines;
        const char* town;
    };
    // The postal code is held as a number, which loses its leading zero: 2134 has to be filled
    // back to 02134.
    const Case cases[] = {
        {"", 2134, 15, "Boston MA 02134<br>"},
        {"Suite 5", 2134, 16, "Boston MA 02134<br>"},
        {"", 0, 15, "Boston MA<br>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address2);
        app.Misc.rec.ADDRESS2 = c.address2;
        app.Misc.rec.ZIP = kf::Long(c.zip);
        const Lines foot = element(core::PageFoot, " ");
        // Stops the test on a wrong count, so that back() is not called on an empty list.
        ASSERT_EQ(foot.size(), c.lines);
        EXPECT_NE(std::find(foot.begin(), foot.end(), c.town), foot.end()) << joined(foot);
        EXPECT_EQ(foot.back(), "</body></html>");
    }
    // No e-mail address entered shows no e-mail line, as no second address line shows none:
    // only the publisher's address is linked.
    app.Misc.rec.EMAIL = "";
    const Lines foot = element(core::PageFoot, "");
    EXPECT_EQ(foot.size(), 14u) << joined(foot);
    const std::string all = joined(foot);
    EXPECT_EQ(all.find("href=\"mailto:\""), std::string::npos) << all;
    EXPECT_EQ(std::count_if(foot.begin(), foot.end(), [](const std::string& l) { return l.starts_with("e-mail: "); }),
              1)
        << all;
}

TEST_F(HtmlWriterTest, TableSpecificationsGiveOneCellPerField)
{
    const Lines header = element(core::TableHeader, "4|20%|Weight|40%|Name|20%|Year|20%|Record");
    // The table's opening has a line to itself, then each cell has one, and the last cell closes
    // the row. The table stays open until TableEnd.
    EXPECT_EQ(header, (Lines{"<table class=\"list\"><tr class=\"head\">", "<th style=\"width: 20%\">Weight</th>",
                             "<th style=\"width: 40%\">Name</th>", "<th style=\"width: 20%\">Year</th>",
                             "<th style=\"width: 20%\">Record</th></tr>"}));
    // An empty width becomes 0%, and a bare number is taken as pixels: 30 gives 30px.
    EXPECT_EQ(element(core::TableHeader, "2||Blank|30|Pixels"),
              (Lines{"<table class=\"list\"><tr class=\"head\">", "<th style=\"width: 0%\">Blank</th>",
                     "<th style=\"width: 30px\">Pixels</th></tr>"}));
    // A count that is not one or two digits writes one cell.
    EXPECT_EQ(element(core::TableHeader, "x|10%|Only").size(), 2u);
    EXPECT_EQ(element(core::TableRow, "3|a|b|c"), (Lines{"<tr>", "<td>a</td>", "<td>b</td>", "<td>c</td></tr>"}));
    EXPECT_EQ(element(core::TableEnd, "ignored"), (Lines{"</table>"}));
    // Numbers on either side of the known kinds write nothing at all, not even an empty line.
    EXPECT_TRUE(element(0, "x").empty());
    EXPECT_TRUE(element(11, "x").empty());
}

TEST_F(HtmlWriterTest, TheNavigationBarHasFiveCellsOrSevenWithOneFormat)
{
    app.Misc.rec.ALLSAMEFORMAT = 0;
    Lines bar = element(core::NavigationBar, "spring");
    // Five cells sit at indexes 1 to 5, with one line before them and two after. With one format,
    // seven cells make ten lines, Pairings coming second and Results sixth.
    ASSERT_EQ(bar.size(), 8u);
    EXPECT_EQ(bar[1], "<td class=\"nav5\">[<a href=\"springhome.htm\">Home</a>]</td>");
    EXPECT_EQ(bar[5], "<td class=\"nav5\">[<a href=\"springpht.htm\">Photos</a>]</td>");
    app.Misc.rec.ALLSAMEFORMAT = 1;
    bar = element(core::NavigationBar, "spring");
    ASSERT_EQ(bar.size(), 10u);
    EXPECT_EQ(bar[2], "<td class=\"nav7\">[<a href=\"springpr.htm\">Pairings</a>]</td>");
    EXPECT_EQ(bar[6], "<td class=\"nav7\">[<a href=\"springrtl.htm\">Results</a>]</td>");
}

TEST_F(HtmlWriterTest, LinksAreQuotedEscapedEncodedAndAlwaysWhole)
{
    // Trailing blanks go from both parts, while a blank inside the address becomes %20.
    EXPECT_EQ(core::HtmlLink("Team A&B  ", "my page.htm  "), "<a href=\"my%20page.htm\">Team A&amp;B</a>");
    // Quotes and angle brackets in the address are percent-encoded, but the ampersand keeps its
    // meaning there and is only escaped for HTML.
    EXPECT_EQ(core::HtmlLink("x", "a\"b'c<d>e&f"), "<a href=\"a%22b%27c%3Cd%3Ee&amp;f\">x</a>");
    // Escaped in full, the two parts would take 800 and 1000 characters. The cut must therefore
    // fall between entities and still leave room for the closing tag.
    const std::string longest = core::HtmlLink(std::string(200, '<'), std::string(200, '&'));
    EXPECT_LE(longest.size(), 235u);
    EXPECT_TRUE(longest.ends_with("</a>"));
    ExpectWholeEntities({longest});
}

// A pre block's line of fifteen columns, each of characters that escape to the longest
// entities: no file line passes 255 characters, a file line ends inside a start tag only
// (never after text, whose blanks the file would drop), entities stay whole, and the line
// reads back column for column, the texts cut or filled to their widths.
TEST_F(HtmlWriterTest, APreLineOfManyColumnsCarriesOverInsideTags)
{
    // The quotes are longer than the width of 31 and get cut; the accented text has 18 characters
    // and gets filled. Its "&amp;" is plain data here, so it has to be escaped once more.
    const std::string quotes(40, '"'), accents = "Zoë Ñúñez <b>&amp;";
    std::vector<core::PreColumn> columns;
    // A column of 31 quotes takes 186 characters once escaped, so two such columns cannot share a
    // file line and the row has to carry over.
    for (int c = 0; c < 15; ++c) columns.push_back({c % 3 == 2 ? std::string_view(accents) : std::string_view(quotes), 31});
    columns.push_back({"  ", 31});  // blanks only: kept in their span
    const Lines lines = page([&](tf::TextFile& out) {
        core::WriteHtmlPreStart(out, true);
        core::WriteHtmlPreLine(out, columns);
        core::WriteHtmlPreLine(out, std::vector<core::PreColumn>{{"short", 5}});
        core::WriteHtmlPreEnd(out);
    });
    EXPECT_EQ(TidyWarnings(file), "");
    ExpectWholeEntities(lines);
    const auto start = std::find(lines.begin(), lines.end(), "<pre class=\"small\">");
    const auto end = std::find(lines.begin(), lines.end(), "</pre>");
    ASSERT_TRUE(start != lines.end() && end != lines.end());
    std::string drawn;
    for (auto l = start + 1; l != end; ++l) {
        // Characters are counted here, not bytes, since each accented letter takes two bytes in
        // UTF-8.
        EXPECT_LE(text::length(*l), 255u) << *l;
        // A file line ending in an unfinished start tag continues on the next one, so the two are
        // joined without a line break. The breaks that remain are those a browser would show.
        const bool carried = l->ends_with("<span");
        if (l + 1 != end && !carried) {
            EXPECT_TRUE(l->ends_with("</span>") || l->find("<span") == std::string::npos) << *l;
        }
        drawn += *l + (carried ? "" : "\n");
    }
    // Tags go before entities are decoded; in the other order the "<b>" in the data would turn
    // into a tag and vanish.
    drawn = std::regex_replace(drawn, std::regex("<[^>]*>"), "");
    // The ampersand comes last, and the search moves on past each replacement, so "&amp;amp;"
    // becomes "&amp;" and is not decoded a second time to "&".
    for (const auto& [from, to] : {std::pair{"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
        for (std::size_t at = 0; (at = drawn.find(from, at)) != std::string::npos; at += std::string_view(to).size())
            drawn.replace(at, std::string_view(from).size(), to);
    std::string expected;
    for (int c = 0; c < 15; ++c) {
        const std::string t = c % 3 == 2 ? accents + std::string(31 - text::length(accents), ' ') : std::string(31, '"');
        expected += t;
    }
    expected += std::string(31, ' ') + "\nshort\n";
    EXPECT_EQ(drawn, expected);
}

// The head and foot of a page of its own: no banner; the tournament's name, location and
// date centred; the publisher's block; valid HTML5 with hostile data as text.
TEST_F(HtmlWriterTest, ThePlainHeadAndFoot)
{
    // Written by hand because page() would put the ordinary head and foot around the body.
    file = temp.path() / "plain.htm";
    tf::TextFile out;
    out.setName(file);
    ASSERT_EQ(out.create(), tf::Ok);
    core::WriteHtmlPlainHead(app, out, kScript);
    core::WriteHtml(app, out, core::TextLine, "body");
    core::WriteHtmlPlainFoot(out);
    ASSERT_EQ(out.close(), tf::Ok);
    EXPECT_EQ(TidyWarnings(file), "");
    const std::string all = joined(FileLines(file));
    EXPECT_EQ(all.find("<script>"), std::string::npos);
    EXPECT_NE(all.find("<h2 class=\"center\">&lt;script&gt;"), std::string::npos);
    EXPECT_EQ(all.find("banner\">"), std::string::npos);
    EXPECT_TRUE(all.ends_with("</body></html>\n"));
}

TEST_F(HtmlWriterTest, TheFileDialogStartsInTheWebFolderAndTakesHtm)
{
    // The answer is prepared before the call that asks for it. The chosen name loses everything
    // from its first dot, so "bouts.final.html" becomes "bouts.htm".
    ui.fileDialog("Save HTML File").choose(app.ProgramFolder / "web" / "bouts.final.html");
    core::AskHtmlFileName(app);
    EXPECT_EQ(app.TextFileName, app.ProgramFolder / "web" / "bouts.htm");
    ASSERT_EQ(ui.fileDialogs().size(), 1u);
    EXPECT_EQ(ui.fileDialogs()[0].request.folder, app.ProgramFolder / "web");
    EXPECT_EQ(ui.fileDialogs()[0].request.filter, "HTML File|*.HTM|HTML File|*.HTML|All Files|*.*");
    EXPECT_TRUE(ui.fileDialogs()[0].request.save);

    ui.fileDialog("Save HTML File").cancel();
    core::AskHtmlFileName(app);
    // The name from the first choice was still set, so this shows that cancelling clears it and
    // does not keep the old one.
    EXPECT_TRUE(app.TextFileName.empty());
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
