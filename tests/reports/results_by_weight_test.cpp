// The results by weight class of the worked tournament through each output: the columnar
// lines of every result, bye and double forfeit, the sentences of the prose outputs, and the
// settings and records that change them.
#include "html_check.h"
#include "reports_fixture.h"
#include "core/output/comma_fields.h"
#include "core/output/report_selection_window.h"
#include "core/records/output_kind.h"
#include "reports/results_by_weight/results_by_weight.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace reports_test;
using namespace testing_support;
namespace fs = std::filesystem;

namespace {

using Written = std::vector<std::string>;
using namespace records::OutputKind;

// The caption for the text file. The printer's caption has other spacing at its start, so the
// spool test writes out its own.
const std::string kTextCaption =
    "Match  Winner                           Loser                            How Ended      Points";

// A columnar line as the text file keeps it: its trailing blanks dropped.
std::string Columns(const std::string& bout, const std::string& winner, const std::string& loser,
                    const std::string& how, const std::string& points)
{
    // The bout is right-aligned in 6 characters and may not be longer, as the count of blanks is
    // unsigned. After it come the winner at column 7, the loser at 40, the ending at 73 and the
    // points at 89, counted from 0.
    std::string line = reports::FixedWidth(std::string(6 - bout.size(), ' ') + bout, 6) + " " +
                       reports::FixedWidth(winner, 31) + "  " + reports::FixedWidth(loser, 31) + "  " +
                       reports::FixedWidth(how, 15) + " " + points;
    return std::string(kf::clip(line));
}

// The worked example's lines, bout by bout (each match's bout is its number here).
const Written kExample{
    Columns("1", "A1 A", "", "Adv Bye", "  6.0"),    Columns("2", "C1 C", "B1 B", "Fall x", "  8.0"),
    Columns("3", "A2 A", "B2 B", "T-Fall x", "  8.0"), Columns("4", "D1 D", "C2 C", "M-Dec x", "  8.0"),
    Columns("5", "A1 A", "C1 C", "Def x", " 12.0"),    Columns("6", "D1 D", "A2 A", "Dec x", "  7.5"),
    Columns("7", "B1 B", "", "Adv Bye", "  6.0"),      Columns("8", "C2 C", "B2 B", "Fall x", ""),
    Columns("9", "B1 B", "A2 A", "DQ x", "  9.0"),     Columns("10", "C1 C", "C2 C", "Forf x", "  6.0"),
    Columns("11", "B2 B", "", "Adv Bye", "  4.0"),     Columns("12", "Double Forfeit", "", "", ""),
    Columns("13", "B1 B", "C1 C", "P-Dec x", "  1.0"), Columns("14", "D1 D", "A1 A", "UD x", "  7.0"),
};

// Tests of the file kinds call writeOut(), which scripts the dialog, runs the output and returns
// the file's lines. The spool and the selection window are scripted in the tests that need them.
// Each test builds its own tournament, because some need one without results.
class ResultsByWeight : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        fs::create_directories(app.ProgramFolder / "export");
        fs::create_directories(app.ProgramFolder / "web");
    }

    // One output of every weight class (or of the class in the buffer) into `file`.
    Written writeOut(int kind, const std::string& file, long scope = core::PrintAll)
    {
        // Both text kinds fall through to the last title.
        const std::string title = kind == Html ? "Save HTML File" : kind == CommaDelimited ? "Select File" : "Select Text File";
        ui.fileDialog(title).choose(app.ProgramFolder / (kind == Html ? "web" : "export") / file);
        ui.window("Setting up Report");
        // The output takes scope and kind from app, so both must be set before the call.
        app.RequestCode = scope;
        app.OutputChoice = kind;
        reports::ResultsByWeightOutput(app);
        // Reads the name the output stored, not the one passed in, because the comma-delimited
        // kind changes the extension: "rows.csv" is written as "rows.CSV".
        return FileLines(app.TextFileName);
    }

    // Changes one match in place: findMatch() brings its record into the buffer, the callback
    // edits it there and put() writes it back. A match that is not found ends this helper before
    // anything is written, but not the calling test.
    void setMatch(const std::string& cls, int m, const std::function<void(records::Results&)>& change)
    {
        core::FileUse results(app, app.Results);
        ASSERT_TRUE(findMatch(cls, m));
        change(app.Results.rec);
        ASSERT_EQ(app.Results.put(), kf::Ok);
    }

    // Six lines for a tournament whose place and date are filled in, so the line of match m stands
    // at index 6 + m - 1 as long as no match is left out.
    static Written heading(const std::string& cls) { return {"Spring Open", "Central Gym", "March 2", "", "Wt:  " + cls, kTextCaption}; }
};

TEST_F(ResultsByWeight, TheWorkedTournamentToATextFileListsEveryResultByeAndDoubleForfeit)
{
    buildWrestled();
    EXPECT_EQ(writeOut(TextFile, "all.txt"), heading("103") + kExample);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ResultsByWeight, TheCommaRowsAndTheSpoolGiveTheSameSequenceAndTheProseTheTenDecidedMatches)
{
    buildWrestled();
    const Written rows = writeOut(CommaDelimited, "rows.csv");
    // Four heading lines here instead of six: the comma form has neither the blank line nor the
    // caption.
    ASSERT_EQ(rows.size(), 4u + kExample.size());
    EXPECT_EQ(Written(rows.begin(), rows.begin() + 4), Written({"Spring Open", "Central Gym", "March 2", "Wt:  103"}));
    // Each row is split into its fields and joined again with the separators of the columnar form,
    // one, two, two and one blank. If the widths are right, the result equals the text file's
    // line.
    for (std::size_t i = 0; i < kExample.size(); ++i) {
        const core::CommaLine row = core::SplitCommaLine(rows[4 + i]);
        ASSERT_EQ(row.fault, "");
        ASSERT_EQ(row.fields.size(), 5u) << rows[4 + i];
        // The fields keep their fixed width inside the commas; the last one may be shorter.
        EXPECT_EQ(row.fields[1].size(), 31u);
        EXPECT_EQ(row.fields[3].size(), 15u);
        EXPECT_LE(row.fields[4].size(), 7u);  // a written line keeps no trailing blank
        const std::string joined = row.fields[0] + " " + row.fields[1] + "  " + row.fields[2] + "  " + row.fields[3] + " " + row.fields[4];
        EXPECT_EQ(std::string(kf::clip(joined)), kExample[i]);
    }

    // The spool of "Printer" holds the same lines under the printer's caption.
    Written spooled;
    ui.window("Setting up Report");
    ui.window("Generating Report").tickUntilClosed();
    // The lines are taken from the preview window, which is then left with "Exit", so this run
    // does not need a printed document.
    ui.window("Report Preview")
        .inspect([&](const ui::WindowModel& w) {
            for (const std::string& l : w.pageLines(24)) spooled.push_back(l);
        })
        .press("Exit");
    app.RequestCode = core::PrintAll;
    app.OutputChoice = Printer;
    reports::ResultsByWeightOutput(app);
    // The caption is searched for rather than expected at a fixed index, because the printer's
    // page head above it is not part of this comparison.
    const auto caption = std::find(spooled.begin(), spooled.end(),
                                   " Match Winner                           Loser                            How Ended      Points");
    // Must stop the test when nothing is found: the lines below step back and forward from this
    // position.
    ASSERT_NE(caption, spooled.end()) << testing::PrintToString(spooled);
    EXPECT_EQ(*std::prev(caption), "Wt:  103");
    EXPECT_EQ(Written(caption + 1, caption + 1 + kExample.size()), kExample);
    // Leaving the preview removes the spool file.
    EXPECT_FALSE(fs::exists(app.ShowBrackets.name()));

    // The prose holds the ten decided matches: 3, 2, 1, 2 and 2 under the five session headings.
    // The three byes and the double forfeit have no sentence.
    const Written prose = writeOut(TextFileAP, "prose.txt");
    // A session heading before the first match of the class and wherever the session changes.
    EXPECT_EQ(prose, Written({"Spring Open", "Central Gym", "March 2", "", "Wt: 103", "", "Quarterfinals",
                              "C1, Team C, Fall B1, Team B, x", "A2, Team A, T-Fall B2, Team B, x",
                              "D1, Team D, M-Dec C2, Team C, x", "", "Semifinals", "A1, Team A, Def C1, Team C, x",
                              "D1, Team D, Dec A2, Team A, x", "", "Cons Round 1", "C2, Team C, Fall B2, Team B, x", "",
                              "Cons Semifinals", "B1, Team B, DQ A2, Team A, x", "C1, Team C, Forf C2, Team C, x", "",
                              "Finals", "B1, Team B, P-Dec C1, Team C, x", "D1, Team D, UD A1, Team A, x"}));
}

TEST_F(ResultsByWeight, ScoringOffForfeitByesAForfeitSideAndAFourDigitBoutChangeTheirLines)
{
    buildWrestled();
    // Match 13's loser is a forfeit sent on, without a score text; match 14 is bout 1234.
    setSlot("103", 13, 2, results_test::SlotForfeit, "");
    setMatch("103", 13, [](records::Results& r) { r.ENDMSG = ""; });
    // Match 14 keeps its place in the order although its bout number is now far higher than the
    // others.
    setMatch("103", 14, [](records::Results& r) { r.BIGMATCH = 1234; });

    Written lines = writeOut(TextFile, "forfeit.txt");
    ASSERT_EQ(lines.size(), 6u + kExample.size());
    // Six heading lines and twelve earlier matches come first. Without a score text the ending is
    // the abbreviation alone.
    EXPECT_EQ(lines[6 + 12], Columns("13", "B1 B", "Forfeit", "P-Dec", "  1.0"));
    EXPECT_EQ(lines[6 + 13], Columns("1,234", "D1 D", "A1 A", "UD x", "  7.0"));
    const Written csv = writeOut(CommaDelimited, "bout.csv");
    const core::CommaLine last = core::SplitCommaLine(csv.back());
    ASSERT_EQ(last.fields.size(), 5u);
    // The field is six wide, so the five characters of "1,234" get one blank in front. Being
    // inside a field, that comma must not split the row.
    EXPECT_EQ(last.fields[0], " 1,234");
    const Written prose = writeOut(TextFileAP, "forfeit-prose.txt");
    // The second line from the end is match 13. The comma after the name is written for a forfeit
    // too, and the empty team and score add nothing behind it.
    EXPECT_EQ(prose[prose.size() - 2], "B1, Team B, P-Dec Forfeit,");

    // From here the settings add up: forfeit byes stay on when scoring is turned off further down.
    changeTourney([](records::Misc& m) { m.FORFEITBYES = 1; });
    lines = writeOut(TextFile, "byes.txt");
    EXPECT_EQ(lines[6], Columns("1", "A1 A", "", "Adv Bye", "  8.0"));  // advancement now counts too

    changeTourney([](records::Misc& m) { m.TEAMSCORES = 0; });
    lines = writeOut(TextFile, "off.txt");
    // The bye of match 1 has no line any more, so the list now begins with match 2.
    EXPECT_EQ(lines[6], Columns("2", "C1 C", "B1 B", "Fall x", ""));
    // Fourteen lines less the three byes of matches 1, 7 and 11; the double forfeit keeps its
    // line, since it shows no points anyway.
    EXPECT_EQ(lines.size(), 6u + 11u);  // no bye lines
    // The ending column stops at 88 characters, so a longer line would mean that something was
    // still written in the points column.
    for (std::size_t i = 6; i < lines.size(); ++i) EXPECT_LE(lines[i].size(), 88u) << lines[i];
}

TEST_F(ResultsByWeight, EachClassGetsItsHeadingAndItsOwnSessionHeadingAndNoResultsLeaveHeadingsOnly)
{
    // The tournament is built but not wrestled, so there are two classes and no results, and place
    // and date stay empty.
    buildExample({{"112", "08:Dbl Elim 8 Places"}});
    changeTourney([](records::Misc& m) { m.USERABBRV = "UD"; });
    // The head of the tournament is written once. Each class has its heading and caption even
    // without results, with a blank line between classes.
    EXPECT_EQ(writeOut(TextFile, "none.txt"),
              Written({"Spring Open", "", "", "", "Wt:  103", kTextCaption, "", "Wt:  112", kTextCaption}));

    // A result of each class in session 1 (set straight into the records).
    setSlot("112", 1, 1, wrestlerAt.at("A1"), "A");
    setSlot("112", 1, 2, wrestlerAt.at("B1"), "B");
    setMatch("103", 2, [](records::Results& r) {
        r.WRESTLED = 1;
        // WINNER names the winning side: 1 is B1 in this match. In class 112 below, B1 was put on
        // side 2, so WINNER is 2 there.
        r.WINNER = 1;
        r.HOWENDED = records::HowEnded::Decision;
        r.ENDMSG = "3-1";
    });
    // No score text is set for this match, so its sentence shows how a line ends without one.
    setMatch("112", 1, [](records::Results& r) {
        r.WRESTLED = 1;
        r.WINNER = 2;
        r.HOWENDED = records::HowEnded::Fall;
    });
    // The session name is read from the weight record instead of being written out, so the test
    // does not depend on the names a format assigns.
    std::string session;
    {
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = "103";
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
        session = app.Weights.rec.SSNNAME(1).str();
    }
    const Written prose = writeOut(TextFileAP, "sessions.txt");
    // Both matches are in the same session, yet the second class repeats the session heading: the
    // comparison with the previous match starts over for each class. The last sentence ends with
    // the team name, since a missing score text also drops the comma before it.
    EXPECT_EQ(prose, Written({"Spring Open", "", "", "", "Wt: 103", "", session,
                            "B1, Team B, Dec C1, Team C, 3-1", "", "Wt: 112", "", session, "B1, Team B, Fall A1, Team A"}));
}

TEST_F(ResultsByWeight, TheHtmlPageIsValidAndShowsMarkupInNamesAsText)
{
    buildWrestled();
    // Team names carry tags, an ampersand and quotes, so each of these characters must come out as
    // an entity on the page.
    changeTeam("A", [](records::TeamLayout& t) { t.NAME = "<script>alert(1)</script>"; });
    changeTeam("B", [](records::TeamLayout& t) { t.NAME = "A&B \"C\""; });
    {
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = "103";
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
        // An empty session name is included as well, because the page must stay valid without that
        // heading text.
        app.Weights.rec.SSNNAME(1) = "";
        ASSERT_EQ(app.Weights.put(), kf::Ok);
    }
    const Written page = writeOut(Html, "results.htm");
    EXPECT_EQ(TidyWarnings(app.TextFileName), "");
    std::string all;
    for (const std::string& l : page) all += l + "\n";
    // The raw tag may not occur anywhere on the page; the next check finds the same name in its
    // escaped form.
    EXPECT_EQ(all.find("<script>"), std::string::npos);
    EXPECT_NE(all.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(all.find("A&amp;B &quot;C&quot;"), std::string::npos);
    EXPECT_NE(all.find("Weight: 103"), std::string::npos);
}

TEST_F(ResultsByWeight, TheWindowListsTheClassesAndPrintsTheSelectedOne)
{
    buildExample({{"112", "08:Dbl Elim 8 Places"}});
    // The dialog is queued ahead of the window although it opens later; what counts is that all
    // answers are there before the call below.
    ui.fileDialog("Select Text File").choose(app.ProgramFolder / "export" / "one.txt");
    ui.window("Setting up Report");
    ui.window("Results by Weight")
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(w.rowLine(1, 1), "103");
            EXPECT_EQ(w.rowLine(1, 2), "112");
        })
        .selectRow(1, 2)
        .choose(3, "Text File")
        .press("&Print")
        .press("Close");
    reports::ResultsByWeightWindow(app);
    // Row 2 is class 112, so the file holds that heading alone, and 103 does not appear. Nothing
    // was wrestled, so no result lines follow.
    EXPECT_EQ(FileLines(app.ProgramFolder / "export" / "one.txt"),
              Written({"Spring Open", "", "", "", "Wt:  112", kTextCaption}));
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
