// The files the bracket pages are written to: the HTML bracket file of the bracket print
// window (one class, every class in list order, a cancelled dialog, a folder that cannot take
// the file) and the web site's bracket index with a page per class.
#include "bracket_page_fixture.h"

#include "printing/brackets/select_weight_to_print.h"
#include "reports/bracket_pages/publish_bracket_html.h"
#include "reports/bracket_pages/web_bracket_pages.h"
#include "reports/web_page_frame/web_page_frame.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace bracket_page_test;
using namespace testing_support;

namespace {

namespace fs = std::filesystem;

// The class headings of a bracket file, in order.
std::vector<std::string> headings(const fs::path& file)
{
    std::vector<std::string> out;
    for (const std::string& line : FileLines(file))
        if (line.rfind("<h3 class=\"center\">Weight: ", 0) == 0)
            out.push_back(line.substr(27, line.find("</h3>") - 27));
    return out;
}

class BracketFiles : public BracketPageTest {
protected:
    void SetUp() override
    {
        BracketPageTest::SetUp();
        // Stored in this order (positions 2, 3, 4); their list order is 103, 119, 112.
        build({{"112", "08:Single Elim 3rd"}, {"103", "04:WB 3rd"}, {"119", "64:Dbl Elim 8 Places"}});
        changeFormat("112", [](records::Weights& w) { w.NUMBER = 30; });
        changeFormat("103", [](records::Weights& w) { w.NUMBER = 10; });
        changeFormat("119", [](records::Weights& w) { w.NUMBER = 20; });
        setSlot("103", 1, records::Side::Top, wrestler("103", "<script>alert(1)</script>", "A&B", "\"'"));
        setSlot("103", 1, records::Side::Bottom, wrestler("103", "Zoë Ñúñez", "Ünïón", "12"));
        web = app.ProgramFolder / "web";
        fs::create_directories(web);
    }

    void makeCurrent(const std::string& cls)
    {
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = cls;
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
        at = app.Weights.position();
    }

    fs::path web;
    kf::FileBase::Position at = 0;
};

// "&Print" with the HTML output: the highlighted class alone, in a file named as the dialog
// says with ".htm", written under "Setting up Bracket ..."; "Print &All": every class in list
// order. Both pass tidy.
TEST_F(BracketFiles, ThroughTheBracketPrintWindow)
{
    ui.window("Select Weight ...")
        .choose("Output To", "HTML")
        .press("&Print")
        .type("Copies:", "5")
        .press("Print &All")
        .press("Close");
    ui.fileDialog("Save HTML File").choose(web / "one.html").choose(web / "all");
    ui.window("Setting up Bracket ...");
    printing::SelectWeightToPrint(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_TRUE(ui.wasSeen("Setting up Bracket ..."));
    EXPECT_EQ(ui.messages().size(), 0u);
    EXPECT_EQ(ui.printed().size(), 0u);
    ASSERT_TRUE(fs::exists(web / "one.htm"));
    EXPECT_EQ(headings(web / "one.htm"), (std::vector<std::string>{"112"}));
    EXPECT_EQ(headings(web / "all.htm"), (std::vector<std::string>{"103", "119", "112"}));
    EXPECT_EQ(PreBlocks(web / "all.htm").size(), 3u);
    EXPECT_EQ(TidyWarnings(web / "one.htm"), "");
    EXPECT_EQ(TidyWarnings(web / "all.htm"), "");
    const std::string all = FileText(web / "all.htm");
    EXPECT_NE(all.find("<title>Brackets</title>"), std::string::npos);
    EXPECT_NE(all.find("<h2 class=\"center\">Spring Open<br>"), std::string::npos);
    EXPECT_EQ(all.find("<script>"), std::string::npos);
    EXPECT_NE(all.find("Zoë Ñúñez"), std::string::npos);
    EXPECT_NE(all.find("<pre class=\"small\">"), std::string::npos);  // the wide class
    EXPECT_NE(all.find("<pre>"), std::string::npos);
}

// Print All leaves the caller's class current, as it was; one class draws the current one. A
// class without a layout is an empty bracket among the others.
TEST_F(BracketFiles, TheCurrentClassIsTheCallersAgain)
{
    changeFormat("112", [](records::Weights& w) { w.LINES = 0; });
    app.PrintAllWeights = 1;
    ui.fileDialog("Save HTML File").choose(web / "every.htm").choose(web / "current.htm");
    ui.window("Setting up Bracket ...");
    {
        // The caller holds Weights open on its class, as the bracket print window does.
        core::FileUse weights(app, app.Weights);
        makeCurrent("119");
        reports::PublishBracketHtml(app);
        EXPECT_EQ(app.Weights.rec.CLASS.str(), "119");
        EXPECT_EQ(app.Weights.position(), at);
        app.PrintAllWeights = 0;
        reports::PublishBracketHtml(app);
        EXPECT_EQ(app.Weights.rec.CLASS.str(), "119");
    }
    EXPECT_EQ(headings(web / "every.htm"), (std::vector<std::string>{"103", "119", "112"}));
    const auto blocks = PreBlocks(web / "every.htm");
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_FALSE(blocks[0].empty());
    EXPECT_FALSE(blocks[1].empty());
    EXPECT_TRUE(blocks[2].empty());
    EXPECT_EQ(headings(web / "current.htm"), (std::vector<std::string>{"119"}));
    EXPECT_EQ(ui.leftovers(), "");
}

// A cancelled dialog writes nothing and opens no window; a folder that cannot take the file is
// told with the file's name, and a file of that name stays as it was.
TEST_F(BracketFiles, NothingHalfWritten)
{
    makeCurrent("103");
    ui.fileDialog("Save HTML File").cancel();
    reports::PublishBracketHtml(app);
    EXPECT_FALSE(ui.wasSeen("Setting up Bracket ..."));
    EXPECT_EQ(fs::directory_iterator(web), fs::directory_iterator());

    // A folder that is not there; a name that is a folder.
    fs::create_directories(web / "taken.htm" / "inside");
    ui.fileDialog("Save HTML File").choose(web / "gone" / "x.htm").choose(web / "taken.htm");
    ui.window("Setting up Bracket ...");
    ui.message("File Write Error").answer(ui::Ok, 2);
    reports::PublishBracketHtml(app);
    reports::PublishBracketHtml(app);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_NE(ui.messages()[0].box.text.find((web / "gone" / "x.htm").string()), std::string::npos);
    EXPECT_NE(ui.messages()[1].box.text.find((web / "taken.htm").string()), std::string::npos);
    EXPECT_TRUE(fs::is_directory(web / "taken.htm" / "inside"));
    EXPECT_FALSE(fs::exists(web / "gone"));

    // A read-only folder (which holds only for a user other than root).
    if (::geteuid() != 0) {
        {
            std::ofstream old(web / "old.htm");
            old << "old page\n";
        }
        ::chmod(web.c_str(), 0555);
        ui.fileDialog("Save HTML File").choose(web / "old.htm");
        ui.message("File Write Error").answer(ui::Ok);
        reports::PublishBracketHtml(app);
        ::chmod(web.c_str(), 0755);
        EXPECT_EQ(ui.messages().size(), 3u);
        EXPECT_EQ(FileText(web / "old.htm"), "old page\n");
    }
    EXPECT_EQ(ui.leftovers(), "");
}

// The web site's index and a page per class in list order, named by record position; links
// carry the site name percent-encoded, so any name makes working addresses.
TEST_F(BracketFiles, WebIndexAndPages)
{
    app.WebSiteName = "Sp ring&";
    app.TextFileName = reports::WebPageFile(app, "brk.htm");
    ASSERT_TRUE(reports::WebBracketsIndex(app));
    EXPECT_EQ(ui.messages().size(), 0u);
    const fs::path index = web / "Sp ring&brk.htm";
    ASSERT_TRUE(fs::exists(index));
    std::vector<std::string> links;
    for (const std::string& line : FileLines(index))
        if (line.rfind("<li>", 0) == 0) links.push_back(line);
    EXPECT_EQ(links, (std::vector<std::string>{"<li><a href=\"Sp%20ring%26brk003.htm\">103</a></li>",
                                                "<li><a href=\"Sp%20ring%26brk004.htm\">119</a></li>",
                                                "<li><a href=\"Sp%20ring%26brk002.htm\">112</a></li>"}));
    EXPECT_NE(FileText(index).find("href=\"Sp%20ring%26home.htm\""), std::string::npos);
    EXPECT_EQ(TidyWarnings(index), "");
    for (const char* name : {"Sp ring&brk002.htm", "Sp ring&brk003.htm", "Sp ring&brk004.htm"}) {
        EXPECT_EQ(PreBlocks(web / name).size(), 1u) << name;
        EXPECT_EQ(TidyWarnings(web / name), "") << name;
    }
    EXPECT_NE(FileText(web / "Sp ring&brk004.htm").find("<title>Weight Class: 119</title>"), std::string::npos);
    EXPECT_EQ(app.TextFileName, web / "Sp ring&brk002.htm");  // the last in list order

    EXPECT_EQ(reports::RecordPageName("brk", 1234), "brk1234.htm");
    EXPECT_EQ(reports::PercentEncoded("Zoë-._~A9"), "Zo%C3%AB-._~A9");

    // Without the folder nothing is written, and that is told once.
    fs::remove_all(web);
    ui.message("File Write Error").answer(ui::Ok);
    EXPECT_FALSE(reports::WebBracketsIndex(app));
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
