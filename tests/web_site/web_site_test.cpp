// The web site as a whole: the name window and its refusals, the steps of a generation, links
// that resolve, pages that tidy passes, and the failures that stop a run.
#include "web_site_fixture.h"

#include "reports/web_site/web_site_name_window.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace web_test {
namespace {

namespace fs = std::filesystem;

// Each page the run wrote, its links resolved against the web folder: every address names a
// page of this run (mail and web addresses aside).
void expectLinksResolve(const fs::path& web, const std::set<std::string>& written)
{
    for (const std::string& page : written)
        for (const std::string& href : WebSiteTest::hrefsOf(web / page)) {
            if (href.rfind("mailto:", 0) == 0 || href.rfind("http:", 0) == 0 || href.rfind("https:", 0) == 0) continue;
            EXPECT_TRUE(written.count(href)) << page << " links to " << href;
        }
}

TEST_F(WebSiteTest, TheStepsRunInOrderAndEveryLinkNamesAPageOfTheRun)
{
    app.WebSiteName = "krv";
    std::vector<std::string> progress;
    ASSERT_TRUE(generate(&progress));
    EXPECT_EQ(progress, (std::vector<std::string>{"Generating Main Page", "Generating Team Pages", "Generating Pairings Pages",
                                                  "Generating Brackets Pages", "Generating Weights Pages",
                                                  "Generating Results Pages", "Generating Photos Pages"}));
    const std::set<std::string> written = filesUnder(web());
    // Home, teams (index and four pages for each of four teams), pairings (index and two
    // sessions), brackets (index and four), weights (index and three for each of four),
    // results (index and two for each session), photos.
    EXPECT_EQ(written.size(), 1u + 17u + 3u + 5u + 13u + 5u + 1u);
    for (const char* page : {"krvhome.htm", "krvtm.htm", "krvpr.htm", "krvpr001.htm", "krvpr002.htm", "krvbrk.htm",
                                    "krvwt.htm", "krvroswt002.htm", "krvrtlwt005.htm", "krvplacewt003.htm", "krvrtl.htm",
                                    "krvrtlstd001.htm", "krvrtlap002.htm", "krvpht.htm", "krvrostm002.htm", "krvplctm005.htm"})
        EXPECT_TRUE(written.count(page)) << page;
    expectLinksResolve(web(), written);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(WebSiteTest, WithoutOneFormatForAllThereAreNoSessionPagesAndFiveNavigationCells)
{
    app.Misc.rec.ALLSAMEFORMAT = 0;
    std::vector<std::string> progress;
    ASSERT_TRUE(generate(&progress));
    EXPECT_EQ(progress.size(), 5u);
    const std::set<std::string> written = filesUnder(web());
    EXPECT_EQ(written.size(), 1u + 17u + 5u + 13u + 1u);
    for (const std::string& page : written) {
        EXPECT_NE(page.rfind("pr", 0), 0u) << page;
        EXPECT_NE(page.rfind("rtl.", 0), 0u) << page;
        EXPECT_NE(page.rfind("rtlstd", 0), 0u) << page;
        EXPECT_NE(page.rfind("rtlap", 0), 0u) << page;
    }
    const std::string home = read(web() / "home.htm");
    std::size_t cells = 0;
    for (std::size_t at = 0; (at = home.find("<td class=\"nav", at)) != std::string::npos; ++at) ++cells;
    EXPECT_EQ(cells, 10u);  // five at the top, five at the bottom
    expectLinksResolve(web(), written);
}

TEST_F(WebSiteTest, EveryPageIsTidyAndNoMarkupOfTheDataComesThrough)
{
    app.WebSiteName = "a:b #%";
    ASSERT_TRUE(generate());
    const std::set<std::string> written = filesUnder(web());
    ASSERT_FALSE(written.empty());
    for (const std::string& page : written) {
        EXPECT_EQ(testing_support::TidyWarnings(web() / page), "") << page;
        std::string text = read(web() / page);
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        EXPECT_EQ(text.find("<script"), std::string::npos) << page;
        for (const std::string& line : testing_support::FileLines(web() / page))
            EXPECT_LE(text::length(line), tf::MaxLineChars) << page;
    }
    expectLinksResolve(web(), written);
    // The names with markup show as text.
    EXPECT_NE(read(web() / "a:b #%wt.htm").find("&lt;i&gt;&amp;"), std::string::npos);
    EXPECT_NE(read(web() / "a:b #%rtlstd001.htm").find("Weight Class:  &lt;i&gt;&amp;"), std::string::npos);
    EXPECT_NE(read(web() / "a:b #%rtlap001.htm").find("Semis &lt;b&gt;&amp;amp;&lt;/b&gt;<br>"), std::string::npos);
}

// The name as typed: refused with the rule shown and the entry selected, or the pages written
// in the web folder alone.
TEST_F(WebSiteTest, SiteNamesAreRefusedOrWriteTheSiteInTheWebFolderOnly)
{
    struct Case {
        std::string name;
        bool refused;
    };
    const std::vector<Case> cases{
        {"", false},     {"krv", false},   {"8chars!!", false}, {"../x", true}, {"/x/y", true},
        {"a/b", true},   {"a\\b", true},   {"x..y", true},      {"\t", true},   {std::string("a\0b", 3), true},
        {"a:b #%", false},
    };
    const fs::path program = temp.path();
    for (const Case& c : cases) {
        SCOPED_TRACE("name \"" + c.name + "\"");
        fs::remove_all(web());
        std::set<std::string> before = filesUnder(program);
        auto& window = ui.window("Web Site Name ...");
        window.type("Web Site File Name:", c.name).press("OK");
        if (c.refused) {
            ui.message("Web Site Name").answer(ui::Ok);
            window.inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.focus, 1); }, "the entry is selected").press("Cancel");
        } else {
            ui.window("Calculate Team Scores");
            ui.message("Web Site").answer(ui::Ok);
        }
        const std::size_t messages = ui.messages().size();
        reports::WebSiteNameWindow(app);
        EXPECT_EQ(ui.leftovers(), "");
        std::set<std::string> after = filesUnder(program);
        std::set<std::string> added;
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::inserter(added, added.end()));
        if (c.refused) {
            EXPECT_EQ(messages, ui.messages().size() - 1);
            EXPECT_TRUE(added.empty());
            continue;
        }
        EXPECT_EQ(app.WebSiteName, c.name);
        // Once written, the director is told where the home page is.
        ASSERT_EQ(ui.messages().size(), messages + 1);
        EXPECT_EQ(ui.messages().back().box.text,
                  "The web site is written.|Its home page is " + (web() / (c.name + "home.htm")).string());
        ASSERT_EQ(added.size(), 45u);
        for (const std::string& file : added) {
            EXPECT_EQ(file.rfind("web/" + c.name, 0), 0u) << file;
            EXPECT_EQ(file.find('/', 4), std::string::npos) << file;
        }
        std::set<std::string> pages;
        for (const std::string& file : added) pages.insert(file.substr(4));
        expectLinksResolve(web(), pages);
    }
}

TEST_F(WebSiteTest, AMissingWebFolderIsCreated)
{
    fs::remove_all(web());
    ASSERT_TRUE(generate());
    EXPECT_TRUE(fs::exists(web() / "home.htm"));
}

TEST_F(WebSiteTest, AWebFolderThatTakesNoFileStopsAtTheFirstPageWithItsName)
{
    // Root writes into any folder: a file system that takes no files stands in for it.
    if (::geteuid() == 0) {
        fs::create_directory_symlink("/proc", web());
    } else {
        fs::create_directories(web());
        fs::permissions(web(), fs::perms::owner_read | fs::perms::owner_exec);
    }
    ui.message("File Write Error").answer(ui::Ok);
    app.WebSiteName = "krv";
    EXPECT_FALSE(generate());
    if (::geteuid() != 0) fs::permissions(web(), fs::perms::owner_all);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages().at(0).box.text.find((web() / "krvhome.htm").string()), std::string::npos);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(WebSiteTest, AWebFolderThatIsAFileIsReported)
{
    std::ofstream(web()) << "not a folder";
    ui.message("File Write Error").answer(ui::Ok);
    EXPECT_FALSE(generate());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages().at(0).box.text.find(web().string()), std::string::npos);
    EXPECT_EQ(read(web()), "not a folder");
}

// At status 2 the window starts the tournament first; declined, no window opens.
TEST_F(WebSiteTest, ATournamentNotStartedIsStartedFirstOrTheWindowDoesNotOpen)
{
    app.Misc.rec.STATUS = records::TourneyStatus::ReadyToEnterResults;
    ui.message("Start Tourney").answer(ui::Cancel);
    reports::WebSiteNameWindow(app);
    EXPECT_FALSE(fs::exists(web()));
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
}  // namespace web_test
