// The rosters by weight class and by team in their outputs: the order by percentage, the
// percentage rounded, the record part of the press lines, the comma form read back, the
// printed groups and the request on every page of the team roster, and the two buttons of
// the wrestler entry that print a roster of stored values.
#include "core/browse/handshake.h"
#include "core/output/comma_fields.h"
#include "entries/wrestlers/entry_by_team.h"
#include "entries/wrestlers/entry_by_weight.h"
#include "printing_fixture.h"
#include "reports/roster_windows/roster_windows.h"
#include "reports/rosters/roster_by_team.h"
#include "reports/rosters/roster_by_weight.h"

using namespace printing_test;

namespace {

constexpr const char* kWeightWindow = "Roster By Weight ...";
constexpr const char* kTeamWindow = "Roster By Team ...";

class RosterPrintsTest : public PrintingTest {
protected:
    // The base SetUp has to come first, since build, team and wrestler all work on the app it
    // prepares. The three entrants in 125 give the percentages 100.000, 66.667 and 0.000, so their
    // order in a roster shows the sort.
    void SetUp() override
    {
        PrintingTest::SetUp();
        build({{"125", "04:WB 3rd"}, {"130", "04:WB 3rd"}});
        team("WES", "West Side");
        // No entrant joins this team. The team tests use it to tell paper, which leaves it out,
        // from the text file, which prints its heading.
        team("EMP", "Empty & <Co>");
        ann = entrant("125", "Ann Lee", "CEN", "Sr", "state qualifier, 2nd", {4, 0});
        bea = entrant("125", "Bea Cruz", "WES", "Jr", "", {2, 1});
        cy = entrant("125", "Cy Ode", "CEN", "So", "", {0, 0});
        // The classes' bracket lines are "Bye" records without a team; 130 is left with none.
        core::FileUse w(app, app.wrestlers);
        EXPECT_EQ(app.wrestlers.set(), kf::Ok);
        // One pass does both jobs: it counts the bracket lines of 125, so that no test has to
        // assume their number, and empties 130, whose heading must then be printed with nothing
        // under it.
        while (app.wrestlers.next() == kf::Ok) {
            if (app.wrestlers.rec.NAME == "Bye" && app.wrestlers.rec.WEIGHT == "125") ++byes125;
            if (app.wrestlers.rec.WEIGHT == "130") {
                ASSERT_EQ(app.wrestlers.erase(), kf::Ok);
            }
        }
    }

    // Stores a wrestler through the base helper, then rereads the record by the position returned
    // and fills in the weight and comment. A record of {2, 1} is passed on as {2, 1, 0, 0}. The
    // checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    kf::Long entrant(const std::string& weight, const std::string& name, const std::string& team,
                     const std::string& year, const std::string& comment, std::array<int, 2> broughtIn)
    {
        const kf::Long at = wrestler(name, team, year, {broughtIn[0], broughtIn[1], 0, 0});
        core::FileUse w(app, app.wrestlers);
        EXPECT_EQ(app.wrestlers.getAt(at), kf::Ok);
        app.wrestlers.rec.WEIGHT = weight;
        app.wrestlers.rec.COMMENT = comment;
        EXPECT_EQ(app.wrestlers.put(), kf::Ok);
        return at;
    }

    // The lines a text output wrote through the window.
    Lines weightRoster(const std::string& kind, const std::string& dialog, const std::string& file)
    {
        // The answers of the window and the file dialog are queued before the report is called,
        // because the call itself uses them up. A test proves that all were used by checking that
        // ui.leftovers() is empty.
        ui.window(kWeightWindow).choose(kind).press("Print &All").press("Close");
        ui.fileDialog(dialog).choose(path("export/" + file));
        reports::RosterByWeight(app);
        // The name is cut at its first dot and gets the extension expected of the output:
        // "roster.csv" from "Select File" is read back as "roster.CSV", "press.txt" as
        // "press.txt".
        return FileLines(path("export/" + file.substr(0, file.find('.')) +
                              (dialog == "Select File" ? ".CSV" : ".txt")));
    }

    // Document n in the order of printing, from 0. EXPECT only records the failure; with too few
    // documents it is at() that stops the test.
    const print::Document& printed(std::size_t n = 0)
    {
        EXPECT_GT(ui.printed().size(), n);
        return ui.printed().at(n).document;
    }

    // Joins the pages in order, so a search does not depend on where the page breaks fall.
    static Lines allLines(const print::Document& d)
    {
        Lines out;
        for (const print::Page& p : d.pages)
            for (const std::string& l : p.readLines()) out.push_back(l);
        return out;
    }

    kf::Long ann = 0, bea = 0, cy = 0;
    int byes125 = 0;
};

// Text file and paper share these lines. Bea's 2 wins in 3 bouts give 66.667; a record without
// bouts gives 0.000, and a bracket line has blanks where the team would stand.
const std::string kAnn = "CEN       Ann Lee                  4   0 100.000    Sr    state qualifier, 2nd";
const std::string kBea = "WES       Bea Cruz                 2   1  66.667    Jr";
const std::string kCy = "CEN       Cy Ode                   0   0   0.000    So";
const std::string kBye = "          Bye                      0   0   0.000";

TEST_F(RosterPrintsTest, TheTextRosterRecountsAndListsEveryRecordBestPercentageFirst)
{
    // Without bracket lines, Cy would be the only one at 0.000 and the order of equal percentages
    // would go untested.
    ASSERT_GT(byes125, 0);
    const Lines lines = weightRoster("Text File", "Select Text File", "roster.txt");
    Lines expected{"Spring Open", "Central Gym", "March 2", "", "Weight class: 125",
                   "Team      Name                   Won Lost   Pct     Year  Comment", kAnn, kBea};
    // Equal percentages keep the key's order of duplicates: the bracket lines were stored first.
    for (int i = 0; i < byes125; ++i) expected.push_back(kBye);
    // Six heading lines and two entrants come before the bracket lines, so with two of those Cy
    // would be at index 10.
    expected.push_back(kCy);
    for (const char* l : {"", "", "Weight class: 130", "Team      Name                   Won Lost   Pct     Year  Comment", ""})
        expected.push_back(l);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(RosterPrintsTest, TheCommaFormReadsBackFieldForField)
{
    const Lines lines = weightRoster("Comma Delimited", "Select File", "roster.csv");
    // Seven lines are the least that the indexes below need: four of tournament heading, the class
    // at 4, Ann at 5 and Bea at 6. The comma form has no column captions.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[4], "Weight class: 125");
    const core::CommaLine first = core::SplitCommaLine(lines[5]);
    EXPECT_EQ(first.fault, "");
    // The numbers keep their padding, three wide for wins and losses and ten for the percentage.
    // The comma inside Ann's comment must not split it into two fields.
    EXPECT_EQ(first.fields, (std::vector<std::string>{"CEN", "Ann Lee", "  4", "  0", "100.000   ", "Sr",
                                                      "state qualifier, 2nd"}));
    EXPECT_EQ(core::SplitCommaLine(lines[6]).fields[4], " 66.667   ");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(RosterPrintsTest, PressLinesKeepTenBlanksWithoutBoutsAndHtmlShowsThePercentage)
{
    const Lines press = weightRoster("Text File (AP)", "Select Text File", "press.txt");
    ASSERT_GE(press.size(), 8u);
    EXPECT_EQ(press[5], "Ann Lee, Central High, Sr (  4-  0)   state qualifier, 2nd");
    EXPECT_EQ(press[6], "Bea Cruz, West Side, Jr (  2-  1)");
    EXPECT_EQ(press[7], "Bye, ,");  // no team: a blank name, not the team read before
    // Cy follows the bracket lines, at index 9 if there are two. His record of 0-0 leaves out the
    // whole part in parentheses.
    EXPECT_EQ(press[7 + byes125], "Cy Ode, Central High, So");

    {
        // The block ends this use of the file before the report is called. The comment stored here
        // consists of markup characters, so the page is right only if it shows them escaped.
        core::FileUse w(app, app.wrestlers);
        ASSERT_EQ(app.wrestlers.getAt(cy), kf::Ok);
        app.wrestlers.rec.COMMENT = "<b>&";
        ASSERT_EQ(app.wrestlers.put(), kf::Ok);
    }
    ui.window(kWeightWindow).choose("HTML").press("&Print").press("Close");
    ui.fileDialog("Save HTML File").choose(path("web/roster.htm"));
    reports::RosterByWeight(app);
    EXPECT_EQ(TidyWarnings(path("web/roster.htm")), "");
    std::string all;
    for (const std::string& l : FileLines(path("web/roster.htm"))) all += l + "\n";
    // The HTML line adds the percentage with two decimals inside the parentheses, where the press
    // line has the record alone.
    EXPECT_NE(all.find("Ann Lee, Central High, Sr (  4-  0 / 100.00)   state qualifier, 2nd"), std::string::npos);
    EXPECT_NE(all.find("Cy Ode, Central High, So   &lt;b&gt;&amp;"), std::string::npos);
    EXPECT_EQ(all.find("Weight class: 130"), std::string::npos);  // "&Print": the selected class only
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(RosterPrintsTest, OnPaperEveryClassHasItsHeaderEvenWithoutWrestlers)
{
    // No output kind is chosen, so the window's starting choice applies, which is the printer. The
    // progress window has to tick to its end before the preview can be answered.
    ui.window(kWeightWindow).press("Print &All").press("Close");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    reports::RosterByWeight(app);
    const Lines lines = allLines(printed());
    const auto at130 = std::find(lines.begin(), lines.end(), "Weight class: 130");
    ASSERT_NE(at130, lines.end());
    ASSERT_NE(at130 + 1, lines.end());
    // The caption on paper differs from the text file's: "Pct" stands one column further left,
    // while "Year" keeps its place. The wrestlers' lines are the same in both.
    EXPECT_EQ(*(at130 + 1), "Team      Name                   Won Lost  Pct      Year  Comment");
    EXPECT_NE(std::find(lines.begin(), lines.end(), kAnn), lines.end());
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(RosterPrintsTest, EachTeamPrintsOnItsOwnPageUnderTheRequestAndATeamWithoutWrestlersIsNotOnPaper)
{
    ui.window(kTeamWindow).press("Print &All").press("Close");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    reports::RosterByTeamBrowse(app);
    const print::Document& doc = printed();
    // Two pages for three teams: the one without wrestlers takes none. The request is looked up by
    // its position, which must be the same on both pages.
    ASSERT_EQ(doc.pageCount(), 2u);
    for (const print::Page& page : doc.pages) {
        const print::TextItem* request = page.textAt({1563, 9760});
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->text, "Make all corrections and return to Tournament Manager ASAP");
        EXPECT_EQ(page.findText("Empty & <Co>"), nullptr);
    }
    EXPECT_NE(doc.pages[0].findText("Central High"), nullptr);
    EXPECT_NE(doc.pages[0].findText("  125    Ann Lee                       4     0   Sr    state qualifier, 2nd"),
              nullptr);
    EXPECT_NE(doc.pages[1].findText("West Side"), nullptr);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(RosterPrintsTest, TheTeamRosterInTextListsATeamWithoutWrestlersUnderItsHeading)
{
    ui.window(kTeamWindow).choose("Text File (AP)").press("Print &All").press("Close");
    ui.fileDialog("Select Text File").choose(path("export/teams.txt"));
    reports::RosterByTeamBrowse(app);
    const Lines lines = FileLines(path("export/teams.txt"));
    // The teams come in the order CEN, EMP, WES, each under its own heading. Unlike the press
    // lines by weight, this form prints Cy's record of 0-0.
    const Lines expected{"Spring Open", "Central Gym", "March 2", "",
                         "", "Team: Central High", "", "125    Ann Lee Sr, Record:   4-  0",
                         "125    Cy Ode So, Record:   0-  0", "", "Team: Empty & <Co>", "",
                         "", "Team: West Side", "", "125    Bea Cruz Jr, Record:   2-  1"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(RosterPrintsTest, PrintRosterFromTheEntryListsPrintsStoredValuesAndKeepsTheSelection)
{
    // A percentage stored before Ann's record was brought in: the entry list prints it as stored.
    {
        core::FileUse w(app, app.wrestlers);
        ASSERT_EQ(app.wrestlers.getAt(ann), kf::Ok);
        // The value has four implied decimals, so 500000 prints as 50.000. A recount from Ann's
        // 4-0 would give 100.000, which is how the test tells stored values from recounted ones.
        app.wrestlers.rec.WINLOSEPCT.setScaled(500000);
        ASSERT_EQ(app.wrestlers.put(), kf::Ok);
    }
    makeCurrent("125");
    ui.window("Select Wrestler ...")
        .selectRow(2, 2)
        .press("&Print Roster")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.find(2)->selection, 2); })
        .press("Close");
    // Both the ticks and the preview are answered twice, once for the print from the weight list
    // and once for the later one from the team list.
    ui.window("Generating Report").tickUntilClosed().tickUntilClosed();
    ui.window("Report Preview").press("Print").press("Print");
    core::CallProcedure(app, core::ChangeRecord, entries::SelectWeightWrestler);
    const Lines byWeight = allLines(printed(0));
    EXPECT_NE(std::find(byWeight.begin(), byWeight.end(),
                        "CEN       Ann Lee                  4   0  50.000    Sr    state qualifier, 2nd"),
              byWeight.end());
    EXPECT_EQ(std::find(byWeight.begin(), byWeight.end(), "Weight class: 130"), byWeight.end());

    {
        // The team list works on the current Team record, so WES is fetched by its key before the
        // call. The single page checked below shows that only this team was printed.
        core::FileUse teams(app, app.Team);
        app.Team.rec.ABBRV = "WES";
        ASSERT_EQ(app.Team.get(records::TM_TMABBRVKEY), kf::Ok);
    }
    ui.window("Select Wrestler").press("&Print Roster").press("Close");
    core::CallProcedure(app, core::ChangeRecord, entries::SelectTeamWrestler);
    const print::Document& byTeam = printed(1);
    ASSERT_EQ(byTeam.pageCount(), 1u);
    EXPECT_NE(byTeam.pages[0].findText("West Side"), nullptr);
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
