// Results > Restart Tourney: every weight class or one reset to its seeded first round (an
// elimination bracket by half its bracket size, a round robin by its bouts), the tournament
// ready again, every team adjustment zeroed and reported, all in one transaction.
#include "results/restart/reset_weights.h"
#include "results/restart_windows/restart_tourney.h"
#include "result_windows_fixture.h"

using namespace results_test;
using namespace results;

namespace {

// Puts a finished three-class tournament on file, resets it and reads the files back to see what
// was kept, cleared or left alone. Setup gives each slot the number 1000 plus its match and each
// bout a full result, so a kept slot can be told from a cleared one. The tests reach the reset
// through the browse window, through ResetTourney, or straight through ResetTourneyFiles with a
// probe that makes chosen writes fail. Window and message answers are scripted before the call
// that uses them, and leftovers() then shows that none went unused.
enum : ui::Id { kRestartList = 1, kRestartAllWeights, kRestartSingleWeight, kRestartDelete, kRestartClose };

class RestartTourney : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        build({{"103", "16:Dbl Elim 8 Places"}, {"112", "12:Dbl Elim 8 Places"}, {"119", "06:Round Robin"}},
              records::TourneyStatus::Finished);
        // Every slot filled and every bout decided, as after a tournament wrestled out.
        {
            core::FileUse slots(app, app.xRef);
            ASSERT_EQ(app.xRef.stream(), kf::Ok);
            ASSERT_EQ(app.xRef.set(), kf::Ok);
            while (app.xRef.next() == kf::Ok) {
                // Both slots of match 9 get 1009, for example. expectReset relies on this same
                // formula, so the two must change together.
                app.xRef.rec.WRSNUM = 1000 + app.xRef.rec.MCH;
                app.xRef.rec.TEAM = "T";
                ASSERT_EQ(app.xRef.put(), kf::Ok);
            }
            ASSERT_EQ(app.xRef.flush(), kf::Ok);
        }
        {
            core::FileUse results(app, app.Results);
            ASSERT_EQ(app.Results.stream(), kf::Ok);
            ASSERT_EQ(app.Results.set(), kf::Ok);
            while (app.Results.next() == kf::Ok) {
                records::Results& r = app.Results.rec;
                // These four flags get the opposite of their seeded values, so a reset that
                // forgets one of them is caught.
                r.WRESTLED = r.CANCHANGE = 1;
                r.WINNERCHANGE = r.NOTPRINTED = 0;
                r.WINNER = r.HOWENDED = 1;
                r.ENDTIME = r.BEGINTIME = 5000;
                r.ENDMSG = "3-1";
                r.DEDUCTPTS(1) = *kf::Decimal<7, 2>::parse("1.5");
                r.MISSEDAD(2) = 3;
                ASSERT_EQ(app.Results.put(), kf::Ok);
            }
            ASSERT_EQ(app.Results.flush(), kf::Ok);
        }
        core::FileUse teams(app, app.Team);
        // One positive, one zero and one negative adjustment: the zero shows that a team with
        // nothing to reset is not listed, the negative that the sign survives in the report.
        for (auto [name, adjustment] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"Central", "2.50"}, {"Eastside", "0"}, {"Westfield", "-12.00"}}) {
            // Clearing first keeps the previous team's fields out of the new record.
            app.Team.clearBuffer();
            app.Team.rec.NAME = name;
            app.Team.rec.ABBRV = std::string(name).substr(0, 3);
            app.Team.rec.ADJUSTPTS = *kf::Decimal<7, 2>::parse(adjustment);
            ASSERT_EQ(app.Team.add(), kf::Ok);
        }
    }

    // Every slot of the class keeps its wrestler up to `kept` and waits above it; every bout
    // of a reset class is as seeded.
    void expectReset(const std::string& cls, int kept)
    {
        const Snapshot s = snapshot();
        int slots = 0;
        for (const auto& [position, x] : s.slots) {
            if (x.WTCLASS != cls) continue;
            ++slots;
            // With 8 kept, match 8 must still hold 1008 while match 9 must be unfilled and without
            // a team.
            if (x.MCH <= kept) {
                EXPECT_EQ(x.WRSNUM, 1000 + x.MCH) << cls << " " << int(x.MCH);
            } else {
                EXPECT_EQ(x.WRSNUM, SlotNotFilled) << cls << " " << int(x.MCH);
                EXPECT_EQ(x.TEAM, "") << cls << " " << int(x.MCH);
            }
        }
        // Kept matches have two slots each, so with 8 kept there must be more than 16. This proves
        // that slots above the limit were checked too, and that the class name matched something.
        EXPECT_GT(slots, 2 * kept);
        for (const auto& [position, r] : s.results) {
            if (r.WTCLASS != cls) continue;
            // The expected record starts as a copy of the stored one, so only the fields
            // overwritten below are really tested; match number and the like compare equal to
            // themselves.
            records::Results seeded = r;
            seeded.INQUEUE = seeded.WRESTLED = seeded.BYEMATCH = seeded.DBLBYE = seeded.CANCHANGE = 0;
            seeded.NOTPRINTED = seeded.WINNERCHANGE = 1;
            kf::clearGroup(seeded, "MATCHRESULTS");
            kf::clearGroup(seeded, "SCORING");
            EXPECT_EQ(r, seeded) << cls << " " << r.MCH;
        }
    }
    // Looks only at the WRESTLED flag, which setup turned on for every bout.
    void expectUntouched(const std::string& cls)
    {
        for (const auto& [position, r] : snapshot().results)
            if (r.WTCLASS == cls) { EXPECT_EQ(r.WRESTLED, 1) << cls << " " << r.MCH; }
    }

    // Returns the values in file order as text with two decimals, so the team entered with "0"
    // reads "0.00".
    std::vector<std::string> adjustments()
    {
        std::vector<std::string> out;
        core::FileUse teams(app, app.Team);
        EXPECT_EQ(app.Team.set(), kf::Ok);
        while (app.Team.next() == kf::Ok) out.push_back(app.Team.rec.ADJUSTPTS.text());
        return out;
    }

    // Reloads first, so the answer is the stored status and not what the reset left in memory.
    kf::Byte status()
    {
        EXPECT_TRUE(reloadTourney());
        return app.Misc.rec.STATUS;
    }

    // The report's lines as printed from the preview.
    std::vector<std::string> reportLines()
    {
        // Joins the lines of every page of every printed document, so a test need not know on
        // which page a line falls.
        std::vector<std::string> lines;
        for (const auto& p : ui.printed())
            for (const print::Page& page : p.document.pages)
                for (const std::string& l : page.readLines()) lines.push_back(l);
        return lines;
    }
};

}  // namespace

TEST_F(RestartTourney, AllWeightsKeepTheirFirstRoundAndTheAdjustmentsAreListedExactly)
{
    // The list is compared before and after the reset because resetting a class must not remove
    // its row.
    ui.window("Restart Tourney ...")
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(ListColumn(w, kRestartList, 0), (std::vector<std::string>{"103", "112", "119"}));
        })
        .press("&All Weights")
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(ListColumn(w, kRestartList, 0), (std::vector<std::string>{"103", "112", "119"}));
        })
        .press("Close");
    ui.message("Reset Tourney").answer(ui::Ok);
    ui.window("Reset Tourney");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    ui.message("Notice!").answer(ui::Ok);
    ui.message("Tourney Reset").answer(ui::Ok);
    RestartTourneyBrowse(app);
    EXPECT_EQ(ui.leftovers(), "");
    // Messages are indexed in the order they appeared: the question, the notice about the
    // adjustments, then the confirmation.
    EXPECT_EQ(ui.messages()[0].box.text, "Do you wish to erase results for ALL WEIGHTS? ");
    EXPECT_EQ(ui.messages()[1].box.text, "Adjusted team points all set to zero!");
    EXPECT_EQ(ui.messages()[2].box.text, "Results from all weights erased");

    expectReset("103", 8);   // 16 lines: matches 1 to 8 kept
    expectReset("112", 8);   // 12 lines are drawn on 16
    // Six wrestlers meeting once each make 6 x 5 / 2 = 15 bouts, none of which waits on an earlier
    // result.
    expectReset("119", 15);  // a round robin of 6 keeps its 15 bouts
    EXPECT_EQ(status(), records::TourneyStatus::ReadyToEnterResults);
    EXPECT_EQ(adjustments(), (std::vector<std::string>{"0.00", "0.00", "0.00"}));
    const std::vector<std::string> lines = reportLines();
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Team Adjustment Points"), lines.end());
    // The whole line must match, team name and amount together; on failure the full report is
    // printed.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Central 2.50"), lines.end()) << all;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Westfield -12.00"), lines.end());
    // The reset must not leave the ShowBrackets file on disk.
    EXPECT_FALSE(std::filesystem::exists(app.ShowBrackets.name()));
}

TEST_F(RestartTourney, OneWeightIsResetByDeleteWithoutLosingItsRowAndEveryAdjustmentIsZeroed)
{
    // Row 2 is class 112. Delete here means reset, so all three rows and the selection must
    // remain.
    ui.window("Restart Tourney ...").selectRow(kRestartList, 2).press("&Delete").inspect([](const ui::WindowModel& w) {
        EXPECT_EQ(ListColumn(w, kRestartList, 0).size(), 3u);
        EXPECT_EQ(w.find(kRestartList)->selection, 2);
    }).press("Close");
    ui.message("Reset Tourney").answer(ui::Ok);
    ui.window("Reset Tourney");
    ui.window("Generating Report").tickUntilClosed();
    // Leaving the preview without printing must not stop the reset from completing.
    ui.window("Report Preview").press("Exit");
    ui.message("Notice!").answer(ui::Ok);
    ui.message("112 Reset").answer(ui::Ok);
    RestartTourneyBrowse(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_EQ(ui.messages()[0].box.text, "Do you wish to erase results for: 112?");
    // Index 1 is the notice about the adjustments, so the confirmation is at 2.
    EXPECT_EQ(ui.messages()[2].box.text, "Results for 112 erased");
    expectReset("112", 8);
    expectUntouched("103");
    expectUntouched("119");
    EXPECT_EQ(status(), records::TourneyStatus::ReadyToEnterResults);
    // Adjustments belong to teams and not to a class, so resetting one class still zeroes them
    // all.
    EXPECT_EQ(adjustments(), (std::vector<std::string>{"0.00", "0.00", "0.00"}));
}

TEST_F(RestartTourney, ATourneyNotFullySetUpStaysSoAndCancelChangesNothing)
{
    // The status is changed before the snapshot is taken, so the comparison after Cancel covers
    // it.
    changeTourney([](records::Misc& m) { m.STATUS = records::TourneyStatus::OpenNotFullySetup; });
    const Snapshot before = snapshot();
    ui.message("Reset Tourney").answer(ui::Cancel);
    app.RequestCode = core::InsertRecord;
    ResetTourney(app);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(adjustments(), (std::vector<std::string>{"2.50", "0.00", "-12.00"}));

    ResetRun run;
    std::vector<ZeroedAdjustment> zeroed;
    // Called directly, the file step needs no scripted windows. It may turn Finished into ready,
    // but must not promote a tournament whose setup is incomplete.
    ASSERT_TRUE(ResetTourneyFiles(app, run, zeroed));
    EXPECT_EQ(status(), records::TourneyStatus::OpenNotFullySetup);
    // Eastside already stood at zero, so only Central and Westfield are reported, with their old
    // amounts.
    ASSERT_EQ(zeroed.size(), 2u);
    EXPECT_EQ(zeroed[0].team, "Central");
    EXPECT_EQ(zeroed[0].points, "2.50");
    EXPECT_EQ(zeroed[1].points, "-12.00");
}

// A write that fails anywhere, or the commit, leaves the slots, the results, the status and the
// adjustments as they were, after message 15, and reports nothing as zeroed.
TEST_F(RestartTourney, AFailedWriteDuringAResetStoresNothing)
{
    const Snapshot before = snapshot();
    // The writes of a whole reset, counted on one whose commit fails.
    int total = 0;
    {
        ResetRun run;
        // The probe gets a file for each write and null for the commit. Letting the writes through
        // and failing the commit counts them all while still storing nothing.
        run.probe = [&](const kf::FileBase* f) { return f ? (++total, int(kf::Ok)) : int(kf::FileSystem); };
        ui.message("Update Operation Error").answer(ui::Ok);
        std::vector<ZeroedAdjustment> zeroed;
        EXPECT_FALSE(ResetTourneyFiles(app, run, zeroed));
        EXPECT_EQ(snapshot(), before);
    }
    // Fewer than 4 writes would let total / 2 fall to 1 and repeat the first case.
    ASSERT_GE(total, 4);
    // Fails the first, second, middle and last write; a total of 40 would give 1, 2, 20 and 40.
    // Each round can reuse the same files because the failure before it stored nothing.
    for (int failAt : {1, 2, total / 2, total}) {
        int writes = 0;
        ResetRun run;
        // The null test comes first so that the commit is not counted, which keeps this numbering
        // in step with total. When failAt is 2, the first write succeeds and has to be undone.
        run.probe = [&](const kf::FileBase* f) { return f && ++writes == failAt ? int(kf::FileSystem) : int(kf::Ok); };
        ui.message("Update Operation Error").answer(ui::Ok);
        std::vector<ZeroedAdjustment> zeroed;
        EXPECT_FALSE(ResetTourneyFiles(app, run, zeroed)) << failAt;
        EXPECT_TRUE(zeroed.empty());
        EXPECT_EQ(snapshot(), before) << failAt;
        EXPECT_EQ(adjustments(), (std::vector<std::string>{"2.50", "0.00", "-12.00"}));
    }
    // Five failed resets, one at the commit and four at a write, must have used up all five
    // scripted error boxes.
    EXPECT_EQ(ui.leftovers(), "");
}
