// The prints of the pre-entry files: three reports in a row, each in its key order, an empty
// file or a cancelled run ending that report only; no tournament needed.
#include "app_fixture.h"
#include "core/app/open_data_file.h"
#include "reports/import_prints/import_prints.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Fills the import team and wrestler files with a few records and checks the three prints that a
// single call makes: teams, wrestlers by weight, wrestlers by team. Each print with something to
// show takes one progress window and then one preview, so the queued answers must follow that
// order.
constexpr const char* kProgress = "Generating Report";
constexpr const char* kPreview = "Report Preview";

class ImportPrintsTest : public testing_support::AppTest {
protected:
    void team(const std::string& abbrv, const std::string& name)
    {
        // The file is opened for this one record and released when the helper returns.
        core::FileUse teams(app, app.Imp_Team);
        app.Imp_Team.clearBuffer();
        app.Imp_Team.rec.ABBRV = abbrv;
        app.Imp_Team.rec.NAME = name;
        ASSERT_EQ(app.Imp_Team.add(), kf::Ok);
    }
    void wrestler(const std::string& weight, const std::string& team, const std::string& name, int won = 0,
                  int lost = 0)
    {
        core::FileUse wrestlers(app, app.Imp_Wrs);
        app.Imp_Wrs.clearBuffer();
        app.Imp_Wrs.rec.WEIGHT = weight;
        app.Imp_Wrs.rec.TEAM = team;
        app.Imp_Wrs.rec.NAME = name;
        app.Imp_Wrs.rec.YEAR = "Sr";
        // Comma, quotes and markup must come out in print unchanged.
        app.Imp_Wrs.rec.COMMENT = "a, \"note\" <b>";
        // The first index picks wins (1) or losses (2); each is stored as a byte, so test values
        // must stay within 0 to 255.
        app.Imp_Wrs.rec.WINLOSE(1, 1) = kf::Byte(won);
        app.Imp_Wrs.rec.WINLOSE(2, 1) = kf::Byte(lost);
        ASSERT_EQ(app.Imp_Wrs.add(), kf::Ok);
    }

    // The lines of every page of the printed document `n`.
    std::vector<std::string> lines(std::size_t n)
    {
        std::vector<std::string> out;
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value; the next line then avoids reading past the end.
        EXPECT_GT(ui.printed().size(), n);
        if (ui.printed().size() <= n) return out;
        for (const print::Page& page : ui.printed()[n].document.pages)
            for (const std::string& l : page.readLines()) out.push_back(l);
        return out;
    }
};

TEST_F(ImportPrintsTest, EmptyFilesShowNoPreviewAndNoMessage)
{
    ui.window(kProgress);
    reports::PrintImportFiles(app);
    EXPECT_TRUE(ui.printed().empty());
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(std::count(ui.opened().begin(), ui.opened().end(), kPreview), 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ImportPrintsTest, EachPrintReadsItsKeyAndLeavesOutWhatItsKeyLeavesOut)
{
    // The records are added out of key order, some with a blank key field, so both the sorting and
    // the omissions show.
    team("WES", "West High");
    team("", "No Abbreviation");
    team("CEN", "Central & <Co>");
    wrestler("130", "WES", "Bo Dee", 12, 3);
    wrestler("", "CEN", "No Weight");
    wrestler("125", "", "No Team", 1, 0);
    wrestler("125", "CEN", "Al Bee", 0, 100);
    ui.window(kProgress).tickUntilClosed().tickUntilClosed().tickUntilClosed();
    ui.window(kPreview).press("Print").press("Print").press("Print");
    reports::PrintImportFiles(app);
    ASSERT_EQ(ui.printed().size(), 3u);

    // The team without an abbreviation is left out, and CEN comes before WES.
    EXPECT_EQ(lines(0), (std::vector<std::string>{"Import Teams", "Abbrv Team", "CEN Central & <Co>", "WES West High"}));

    const std::vector<std::string> byWeight = lines(1);
    // Three heading lines and all four wrestlers: a blank weight or team does not exclude anyone
    // here.
    ASSERT_EQ(byWeight.size(), 7u);
    EXPECT_EQ(byWeight[0], "Import Wrestlers");
    EXPECT_EQ(byWeight[1], "By Weight");
    EXPECT_EQ(byWeight[2], "Wt Team Name Year Win Lose Comment");
    // A blank weight sorts first and leaves the line starting with the team. Wins and losses are
    // right-aligned to three places.
    EXPECT_EQ(byWeight[3], "CEN No Weight Sr   0   0 a, \"note\" <b>");
    EXPECT_EQ(byWeight[4], "125 No Team Sr   1   0 a, \"note\" <b>");
    EXPECT_EQ(byWeight[5], "125 CEN Al Bee Sr   0 100 a, \"note\" <b>");
    EXPECT_EQ(byWeight[6], "130 WES Bo Dee Sr  12   3 a, \"note\" <b>");

    const std::vector<std::string> byTeam = lines(2);
    // One line fewer than by weight, because the wrestler without a team is omitted; within CEN
    // the blank weight precedes 125.
    ASSERT_EQ(byTeam.size(), 6u);
    EXPECT_EQ(byTeam[1], "By Team");
    EXPECT_EQ(byTeam[3], "CEN No Weight Sr   0   0 a, \"note\" <b>");
    EXPECT_EQ(byTeam[4], "125 CEN Al Bee Sr   0 100 a, \"note\" <b>");
    EXPECT_EQ(byTeam[5], "130 WES Bo Dee Sr  12   3 a, \"note\" <b>");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ImportPrintsTest, CancellingTheFirstStillRunsTheOthers)
{
    // Sixty teams keep the first print busy beyond one tick, so that Cancel still finds it
    // running.
    for (int n = 10; n < 70; ++n) team("T" + std::to_string(n), "Team " + std::to_string(n));
    // Without a wrestler the second and third prints would be empty and open no preview.
    wrestler("125", "T10", "Al Bee");
    // A window closed by Cancel drops a "tick until closed" next in line: the second run ticks first.
    ui.window(kProgress).tick().press("Cancel").tick().tickUntilClosed().tickUntilClosed();
    // The cancelled team print reaches no preview, so Exit answers the print by weight and Print
    // the one by team.
    ui.window(kPreview).press("Exit").press("Print");
    reports::PrintImportFiles(app);
    EXPECT_EQ(std::count(ui.opened().begin(), ui.opened().end(), kPreview), 2);
    ASSERT_EQ(ui.printed().size(), 1u);
    EXPECT_EQ(ui.printed()[0].document.pages[0].readLines()[1], "By Team");
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
