// The team names list: the name in column 17 on paper and 15 in the text file, the comma
// form that is the press-style file itself, the HTML page, and no preview without teams.
#include "printing_fixture.h"
#include "reports/team_names/team_names.h"

#include <fstream>
#include <sstream>

using namespace printing_test;

namespace {

constexpr const char* kPrintTeamNames = "Print Team Names ...";

class TeamNamesTest : public PrintingTest {
protected:
    // The name with a comma and quotes shows how each output form treats such characters. The team
    // with a blank abbreviation is there to be left out: no expected list contains it.
    void SetUp() override
    {
        PrintingTest::SetUp();
        build({{"125", "04:WB 3rd"}});
        team("WES", "West, \"Side\"");
        team("", "No Abbreviation");
    }

    // Reads back the very name that was chosen. The comma test ignores the result, because that
    // form writes under another extension.
    Lines written(const std::string& kind, const std::string& file)
    {
        ui.window(kPrintTeamNames).choose(kind).press("OK");
        ui.fileDialog("Select Text File").choose(path("export/" + file));
        reports::PrintTeamNamesWindow(app);
        return FileLines(path("export/" + file));
    }

    // Reads in binary mode, so line endings count in the comparison. A file that cannot be opened
    // gives an empty string, which is why the press file's content is checked before the two are
    // compared.
    static std::string bytes(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(TeamNamesTest, TheTextFileHasTheCaptionAndTheNameInColumnFifteen)
{
    // The caption shows the column: twelve letters and two blanks put "Name" at 15, and the team
    // names line up under it.
    EXPECT_EQ(written("Text File", "teams.txt"),
              (Lines{"Spring Open", "Central Gym", "March 2", "", "Abbreviation  Name", "  CEN         Central High",
                     "  WES         West, \"Side\""}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamNamesTest, TheCommaFormIsThePressStyleFileByteForByte)
{
    const Lines press = written("Text File (AP)", "press.txt");
    EXPECT_EQ(press, (Lines{"Spring Open", "Central Gym", "March 2", "", "CEN, Central High", "WES, West, \"Side\""}));
    written("Comma Delimited", "comma.csv");
    // Choosing "comma.csv" must give comma.txt. The name's own comma and quotes are written as
    // they are, so a line of this form does not split back into two fields.
    EXPECT_FALSE(std::filesystem::exists(path("export/comma.CSV")));
    EXPECT_EQ(bytes(path("export/comma.txt")), bytes(path("export/press.txt")));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamNamesTest, OnPaperTheNameBeginsInColumnSeventeen)
{
    ui.window(kPrintTeamNames).press("OK");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    reports::PrintTeamNamesWindow(app);
    ASSERT_EQ(ui.printed().size(), 1u);
    const print::Page& page = ui.printed()[0].document.pages.at(0);
    // Paper has four blanks after the caption's twelve letters, two more than the text file, which
    // moves the name from column 15 to 17.
    EXPECT_NE(page.findText("Abbreviation    Name"), nullptr);
    const print::TextItem* line = page.findText("  CEN           Central High");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(page.findText("No Abbreviation"), nullptr);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamNamesTest, TheHtmlPageShowsTheNamesOnly)
{
    ui.window(kPrintTeamNames).choose("HTML").press("OK");
    ui.fileDialog("Save HTML File").choose(path("web/teams.htm"));
    reports::PrintTeamNamesWindow(app);
    EXPECT_EQ(TidyWarnings(path("web/teams.htm")), "");
    std::string all;
    for (const std::string& l : FileLines(path("web/teams.htm"))) all += l + "\n";
    EXPECT_NE(all.find("West, &quot;Side&quot;<br>"), std::string::npos) << all;
    // The search is case-sensitive, so "West" in the name does not match. Only a printed
    // abbreviation would.
    EXPECT_EQ(all.find("WES"), std::string::npos);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamNamesTest, WithoutTeamsThePrinterShowsNoPreviewAndCancelWritesNothing)
{
    {
        core::FileUse teams(app, app.Team);
        EXPECT_EQ(app.Team.set(), kf::Ok);
        while (app.Team.next() == kf::Ok) ASSERT_EQ(app.Team.erase(), kf::Ok);
    }
    // One script serves the three calls below: the first prints to paper, the second chooses a
    // text file whose dialog is cancelled, and the third cancels the window itself. None of them
    // may leave a file in the export folder.
    ui.window(kPrintTeamNames).press("OK").choose("Text File").press("OK").press("Cancel");
    ui.window("Generating Report").tickUntilClosed();
    ui.fileDialog("Select Text File").cancel();
    reports::PrintTeamNamesWindow(app);
    reports::PrintTeamNamesWindow(app);
    reports::PrintTeamNamesWindow(app);
    EXPECT_FALSE(ui.wasSeen("Report Preview"));
    EXPECT_TRUE(std::filesystem::is_empty(path("export")));
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
