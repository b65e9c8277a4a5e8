// The results by bout number: the window's opening chain, which always gives Results back,
// the lines in stored order under a heading for each run of a weight class, the bout number
// in print alone, and ten comma fields in every row.
#include "results_lists_fixture.h"
#include "reports/results_by_match/results_by_match.h"

#include <filesystem>

using namespace results_lists_test;

namespace {

// Both the queued answers and the count of opened windows go by this title.
constexpr const char* kWindow = "Results by Match # ...";

class ResultsByMatch : public ResultListsTest {
protected:
    void SetUp() override
    {
        // The first bout number is set before the base SetUp runs, because a value assigned
        // afterwards would come too late for anything built there.
        start = 1000;
        ResultListsTest::SetUp();
        usualResults();
        // Bout 7 is 98's match 1; a bout 1,234 of 103's match 6 is stored last, so 103 comes
        // round again after 98.
        changeMatch("98", 1, [](records::Results& r) { r.BIGMATCH = 7; });
        // Both slots are filled before match("103", 6) is read below, as the new record starts as
        // a copy of what that call gives. WINNER 1 then makes Eve, in slot 1, the winner over Tom.
        setSlot("103", 6, 1, eve);
        setSlot("103", 6, 2, tom);
        core::FileUse results(app, app.Results);
        app.Results.rec = match("103", 6);
        // Four digits make the printed number show its comma: 1,234 fills the six-column number
        // field as " 1,234", where bout 7 stands as "     7".
        app.Results.rec.BIGMATCH = 1234;
        app.Results.rec.WRESTLED = 1;
        app.Results.rec.WINNER = 1;
        app.Results.rec.HOWENDED = records::HowEnded::TechFall;
        app.Results.rec.ENDMSG = "17-2";
        ASSERT_EQ(app.Results.add(), kf::Ok);
    }

    // Changes the stored tournament record, with team scoring on so that the scoring notice cannot
    // end the run before the status is looked at. Callers set the status in app.Misc.rec as well,
    // which keeps the buffer and the stored record in step.
    void storeStatus(kf::Byte status)
    {
        core::FileUse misc(app, app.Misc);
        ASSERT_EQ(app.Misc.getAt(app.OpenTourneyPointer), kf::Ok);
        app.Misc.rec.STATUS = status;
        app.Misc.rec.TEAMSCORES = 1;
        ASSERT_EQ(app.Misc.put(), kf::Ok);
    }

    // Queues every answer first and only then opens the window, since the call returns when the
    // window has closed. With from left at -1 the window keeps its own range, and to is then
    // ignored. Both text outputs share bouts.txt, so a second run replaces the first one's file.
    Lines written(const char* output, int from = -1, int to = -1)
    {
        const std::string choice = output;
        const bool csv = choice == "Comma Delimited", html = choice == "HTML";
        auto& w = ui.window(kWindow).choose(output);
        if (from >= 0) w.type("Start Match:", std::to_string(from)).type("End Match:", std::to_string(to));
        w.press("&Print");
        const std::string name = html ? "web/bouts.htm" : csv ? "export/bouts.CSV" : "export/bouts.txt";
        ui.fileDialog(html ? "Save HTML File" : csv ? "Select File" : "Select Text File").choose(path(name));
        reports::ResultsByMatchWindow(app);
        return FileLines(path(name));
    }

    // Built from the slots and ENDMSG of the added record: winner, way of ending, loser, then the
    // message after a comma.
    const std::string tfall = "Eve Oak (12), Central High T-Fall Tom Brown (11), Westside, 17-2";
};

TEST_F(ResultsByMatch, TheLinesFollowTheStoredOrderAndAClassMetAgainIsHeadedAgain)
{
    // The classes are stored as 103, 103, 98, 98, 103, 98, 103. A heading comes at each change of
    // class, so seven results give five headings, and 103 is headed three times.
    const Lines expected{
        "Spring Open", "Central Gym", "March 2",
        "", "Weight: 103", kJoeOverTom, kJoeOverAmy,
        "", "Weight: 98", kCyOverForfeit, kDeeOverEve,
        "", "Weight: 103", kTomOverJoe,
        "", "Weight: 98", kDeeOverCy,
        "", "Weight: 103", tfall,
    };
    EXPECT_EQ(written("Text File"), expected);
    EXPECT_EQ(written("Text File (AP)"), expected);
    // A count of zero shows that each opening of the results file was matched by a closing.
    EXPECT_EQ(app.Results.useCount, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ResultsByMatch, EveryCommaRowHasTenFieldsAForfeitRowIncluded)
{
    const Lines lines = written("Comma Delimited");
    ASSERT_GE(lines.size(), 11u);
    EXPECT_EQ(lines[5], "Joe Smith, (12),,Central High,Dec,Tom Brown, (11),,Westside,5-3");
    EXPECT_EQ(lines[13], "Tom Brown, (11),,Westside,Fall,Joe Smith, (12),,Central High,1:30");
    // Amy has no year and the fall no time, yet their commas stay: the row still splits into ten
    // fields, the last one empty.
    EXPECT_EQ(lines[6], "Joe Smith, (12),,Central High,Fall,Amy Lee,,,Westside,");
    EXPECT_EQ(lines[9], "Cy Ode, (9),,Central High,Dec,,,,Forfeit,");
    int rows = 0;
    // Starts after the three heading lines, which are not rows. The test rfind(..., 0) == 0
    // matches only at the beginning of a line, so blank lines and class headings are passed over.
    for (std::size_t i = 3; i < lines.size(); ++i) {
        if (lines[i].empty() || lines[i].rfind("Weight: ", 0) == 0) continue;
        ++rows;
        EXPECT_EQ(Fields(lines[i]), 10u) << lines[i];
    }
    // Runs of 2, 2, 1, 1 and 1 make seven. Without this count the loop would also pass on a file
    // with no rows at all.
    EXPECT_EQ(rows, 7);
}

TEST_F(ResultsByMatch, PrintedTheBoutNumberLeadsEachLineUnderTheBareClass)
{
    ui.window(kWindow).press("&Print");
    // The report is built in steps on the window's ticks, so it has to be ticked to its end before
    // the preview can be answered.
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    reports::ResultsByMatchWindow(app);
    ASSERT_EQ(ui.printed().size(), 1u);
    const print::Page& page = ui.printed().front().document.pages.at(0);
    EXPECT_NE(page.findText("Results by Match"), nullptr);
    // The number takes six columns and one blank parts it from the line, hence five blanks before
    // the 7.
    EXPECT_NE(page.findText("     7 " + kCyOverForfeit), nullptr) << print::describe(page);
    EXPECT_NE(page.findText(" 1,234 " + tfall), nullptr) << print::describe(page);
    // On paper the class stands without the "Weight:" of the files, so the search is for the bare
    // name and the font tells it is the heading.
    const print::TextItem* heading = page.findText("98");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->font, print::italic(print::bold(print::sans(10))));
    EXPECT_EQ(app.Results.useCount, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ResultsByMatch, StartAboveEndGivesTheHeadingsOnlyInEveryOutput)
{
    // No bout number is both at least 1100 and at most 900, so no result qualifies and no class is
    // headed. The files are still written with the three tournament lines.
    const Lines heading{"Spring Open", "Central Gym", "March 2"};
    EXPECT_EQ(written("Text File", 1100, 900), heading);
    EXPECT_EQ(written("Text File (AP)", 1100, 900), heading);
    EXPECT_EQ(written("Comma Delimited", 1100, 900), heading);
    const Lines html = written("HTML", 1100, 900);
    std::string page;
    for (const std::string& l : html) page += l + "\n";
    EXPECT_EQ(page.find("Weight"), std::string::npos);
    // The closing tag shows that the page is finished properly even though no result was put in
    // it.
    EXPECT_NE(page.find("</html>"), std::string::npos);
    EXPECT_EQ(testing_support::TidyWarnings(path("web/bouts.htm")), "");

    ui.window(kWindow).type("Start Match:", "1100").type("End Match:", "900").press("&Print");
    ui.window("Generating Report").tickUntilClosed();
    reports::ResultsByMatchWindow(app);
    // This has to be asked before the next run, because Printer (AP) does open a preview for the
    // same empty range.
    EXPECT_FALSE(ui.wasSeen("Report Preview"));

    ui.window(kWindow).choose("Printer (AP)").type("Start Match:", "1100").type("End Match:", "900").press("&Print");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    reports::ResultsByMatchWindow(app);
    // The one printed document comes from the AP run, which has a page with the tournament
    // heading; the plain printer run gave none.
    ASSERT_EQ(ui.printed().size(), 1u);
    EXPECT_NE(ui.printed().front().document.pages.at(0).findText("Central Gym"), nullptr);
    EXPECT_EQ(app.Results.useCount, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ResultsByMatch, BoutNumbersOutsideZeroTo32767AreRefusedWithABeep)
{
    ui.window(kWindow)
        .type("Start Match:", "40000")
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(w.find(9)->value.asNumber(), 7); })
        .type("End Match:", "-1")
        .press("Close");
    reports::ResultsByMatchWindow(app);
    // One beep for each refused entry, 40000 above the range and -1 below it.
    EXPECT_EQ(ui.sounds().size(), 2u);
    EXPECT_EQ(app.Results.useCount, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ResultsByMatch, EachEarlyEndLeavesTheResultsCounterAsItWas)
{
    // Sets a known starting count, so that each zero below speaks for the run just before it.
    app.Results.useCount = 0;
    // Team scoring off: the notice, nothing opened.
    app.Misc.rec.TEAMSCORES = 0;
    ui.message("N O T I C E").answer(ui::Ok);
    reports::ResultsByMatchWindow(app);
    EXPECT_EQ(ui.messages().back().box.text, "Team Scoring Disabled!");
    EXPECT_EQ(app.Results.useCount, 0);
    app.Misc.rec.TEAMSCORES = 1;

    // Not seeded: the start refuses.
    storeStatus(records::TourneyStatus::OpenNotFullySetup);
    app.Misc.rec.STATUS = records::TourneyStatus::OpenNotFullySetup;
    ui.message("N O T I C E").answer(ui::Ok);
    reports::ResultsByMatchWindow(app);
    EXPECT_EQ(ui.messages().back().box.text, "All Weights must be seeded before you can continue!");
    EXPECT_EQ(app.Results.useCount, 0);

    // Seeded, the start declined.
    storeStatus(records::TourneyStatus::ReadyToEnterResults);
    app.Misc.rec.STATUS = records::TourneyStatus::ReadyToEnterResults;
    ui.message("Start Tourney").answer(ui::Cancel);
    reports::ResultsByMatchWindow(app);
    EXPECT_EQ(app.Results.useCount, 0);

    // Started, no result.
    storeStatus(records::TourneyStatus::EnteringResults);
    app.Misc.rec.STATUS = records::TourneyStatus::EnteringResults;
    {
        // The inner block closes the file again before the window runs, so the zero expected
        // afterwards counts the report's own use alone.
        core::FileUse results(app, app.Results);
        EXPECT_EQ(app.Results.set(), kf::Ok);
        // Every stored result is marked as not wrestled. The records remain, so the warning must
        // come from the lack of finished matches and not from an empty file.
        while (app.Results.next() == kf::Ok) {
            app.Results.rec.WRESTLED = 0;
            ASSERT_EQ(app.Results.put(), kf::Ok);
        }
    }
    ui.message("W A R N I N G !!").answer(ui::Ok);
    reports::ResultsByMatchWindow(app);
    EXPECT_EQ(ui.messages().back().box.text, "No Results to Print ");
    EXPECT_EQ(app.Results.useCount, 0);
    // Covers all four runs at once: each ended in the opening chain, before the report window
    // itself was shown.
    EXPECT_EQ(std::count(ui.opened().begin(), ui.opened().end(), kWindow), 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ResultsByMatch, ACancelledDialogClosesTheWindowAndWritesNothing)
{
    // No press of Close is queued: the window has to end by itself once the dialog is cancelled.
    ui.window(kWindow).choose("Text File").press("&Print");
    ui.fileDialog("Select Text File").cancel();
    reports::ResultsByMatchWindow(app);
    EXPECT_TRUE(std::filesystem::is_empty(path("export")));
    EXPECT_EQ(app.Results.useCount, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
