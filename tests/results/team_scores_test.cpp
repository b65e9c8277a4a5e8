// Team scores computed from the results: the worked tournament to the cent, under each of the
// first-round and bye settings, and the cases that leave a team's figures alone.
#include "points_fixture.h"

using namespace results_test;

namespace {

// Checks the calculated team figures against a small tournament whose points are known match by
// match. The fixture builds and wrestles it before each test; a test then changes a setting, a
// result, a slot or a team, calls calculate() and reads the stored figures back. Single matches
// are also checked through ComputeMatchPoints, which explains the totals. The failure tests
// compare the scores from before and after, because a calculation is stored completely or not at
// all.
std::vector<int> places(std::initializer_list<int> counts)
{
    return std::vector<int>(counts);
}

class TeamScores : public PointsTest {
protected:
    void SetUp() override
    {
        PointsTest::SetUp();
        buildExample();
        wrestleExample();
    }
};

}  // namespace

TEST_F(TeamScores, EveryMatchOfTheWorkedTournamentEarnsItsPoints)
{
    // What one match is expected to earn. Deductions are kept per side, since a match can cost the
    // top or the bottom wrestler's team points regardless of who won.
    struct Row {
        int match;
        double advancement, bonus, placement, deductTop, deductBottom;
    };
    const Row table[] = {
        {1, 0, 0, 6, 0, 0},  {2, 2, 0, 6, 0, 0}, {3, 2, 0, 6, 0, 1},  {4, 2, 0, 6, 0, 0},  {5, 4, 2, 6, 0, 0},
        {6, 2, 0, 6, 0, 0.5}, {7, 0, 0, 6, 0, 0}, {8, 1, 2, 6, 0, 0},  {9, 2, 4, 3, 0, 0},  {10, 1, 2, 3, 0, 0},
        {11, 0, 0, 4, 0, 0}, {12, 0, 0, 0, 1, 0}, {13, 0, 0, 1, 0, 0}, {14, 0, 3, 4, 0, 0},
    };
    core::FileUse results(app, app.Results);
    for (const Row& row : table) {
        SCOPED_TRACE("match " + std::to_string(row.match));
        // Finding the match loads it into the record buffer, and ComputeMatchPoints works from
        // that buffer.
        ASSERT_TRUE(findMatch("103", row.match));
        const results::MatchPoints p = results::ComputeMatchPoints(app);
        // Comparing doubles exactly works here because the values are whole numbers or halves,
        // which binary floating point holds without error.
        EXPECT_EQ(p.advancement, row.advancement);
        EXPECT_EQ(p.bonus, row.bonus);
        EXPECT_EQ(p.placement, row.placement);
        EXPECT_EQ(p.deductTop, row.deductTop);
        EXPECT_EQ(p.deductBottom, row.deductBottom);
    }
}

TEST_F(TeamScores, TheWorkedTournamentScoresToTheCentAndASecondRunGivesTheSame)
{
    // The second run would show doubled points or places if the calculation added to the stored
    // figures instead of starting from zero.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_TRUE(calculate());
        const TeamFigures a = figures("A"), b = figures("B"), c = figures("C"), d = figures("D");
        EXPECT_EQ(a.score, "25.00");
        // The deductions trace back to single matches of the table above: A's 1.0 is the top of
        // match 12, B's 1.0 the bottom of match 3 and D's 0.5 the bottom of match 6.
        EXPECT_EQ(a.deductions, "1.0");
        EXPECT_EQ(b.score, "19.00");
        EXPECT_EQ(b.deductions, "1.0");
        EXPECT_EQ(c.score, "14.00");
        EXPECT_EQ(c.deductions, "0.0");
        EXPECT_EQ(d.score, "22.50");
        EXPECT_EQ(d.deductions, "0.5");
        EXPECT_EQ((std::vector<int>{a.warning, b.warning, c.warning, d.warning}), (std::vector<int>{0, 0, 0, 1}));
        EXPECT_EQ((std::vector<int>{a.nonScorer, b.nonScorer, c.nonScorer, d.nonScorer}), (std::vector<int>{0, 0, 1, 0}));
        // The 5th and 6th place slots hold the forfeits of the double forfeit: nobody's places.
        EXPECT_EQ(d.places, places({1, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(a.places, places({0, 1, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(b.places, places({0, 0, 1, 0, 0, 0, 1, 0}));
        EXPECT_EQ(c.places, places({0, 0, 0, 1, 0, 0, 0, 0}));
    }
    EXPECT_EQ(ui.messages().size(), 1u);  // the start's confirmation
}

TEST_F(TeamScores, TheFirstRoundAndByeSettingsChangeTheScoresAsWorkedOut)
{
    struct Variant {
        const char* name;
        void (*set)(records::Misc&);
        std::map<std::string, std::string> scores;
    };
    // Compared with A 25, B 19, C 14 and D 22.5, the first-round bonus adds 3.5 to A, 2 to C and 1
    // to D. Byes as forfeits add 2 to B alone. Without first-round advancement A loses 4, C and D
    // 2 each.
    const Variant variants[] = {
        {"first-round bonus", [](records::Misc& m) { m.FIRSTBONUSPTS = 1; },
         {{"A", "28.50"}, {"B", "19.00"}, {"C", "16.00"}, {"D", "23.50"}}},
        {"byes as forfeits", [](records::Misc& m) { m.FORFEITBYES = 1; },
         {{"A", "25.00"}, {"B", "21.00"}, {"C", "14.00"}, {"D", "22.50"}}},
        {"no first-round advancement", [](records::Misc& m) { m.FIRSTADPTS = 0; },
         {{"A", "21.00"}, {"B", "19.00"}, {"C", "12.00"}, {"D", "20.50"}}},
    };
    const records::Misc example = app.Misc.rec;
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        // Puts the example settings back so that a variant differs from them in one setting and
        // does not inherit the one before. The changes stay in memory, which is where the
        // calculation takes the settings from.
        app.Misc.rec = example;
        v.set(app.Misc.rec);
        ASSERT_TRUE(calculate());
        EXPECT_EQ(scores(), v.scores);
    }
}

TEST_F(TeamScores, ASlotTeamDifferingOnlyByCaseCountsForTheTeam)
{
    // Team D's wrestler was placed under "d": every slot he reached carries it.
    ASSERT_TRUE(calculate());
    const std::map<std::string, std::string> before = scores();
    {
        core::FileUse slots(app, app.xRef);
        // Without a key the walk follows the file order, so rewriting TEAM cannot move a slot
        // ahead and have it visited twice or passed over.
        EXPECT_EQ(app.xRef.set(), kf::Ok);
        while (app.xRef.next() == kf::Ok)
            if (app.xRef.rec.TEAM == "D") {
                app.xRef.rec.TEAM = "d";
                ASSERT_EQ(app.xRef.put(), kf::Ok);
            }
    }
    ASSERT_TRUE(calculate());
    EXPECT_EQ(scores(), before);
    EXPECT_EQ(figures("D").places, places({1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(TeamScores, AdjustmentsAreAddedAndKeptAndTeamScoringOffZeroesTheRest)
{
    changeTeam("A", [](records::TeamLayout& t) { t.ADJUSTPTS = *kf::Decimal<7, 2>::parse("2.25"); });
    changeTeam("B", [](records::TeamLayout& t) { t.ADJUSTPTS = *kf::Decimal<7, 2>::parse("-30"); });
    ASSERT_TRUE(calculate());
    EXPECT_EQ(figures("A").score, "27.25");
    // 19 earned less 30: a score may go below zero and is not cut off there.
    EXPECT_EQ(figures("B").score, "-11.00");

    app.Misc.rec.TEAMSCORES = 0;
    ASSERT_TRUE(calculate());
    for (const char* abbrv : {"A", "B", "C", "D"}) {
        SCOPED_TRACE(abbrv);
        const TeamFigures f = figures(abbrv);
        EXPECT_EQ(f.score, "0.00");
        EXPECT_EQ(f.deductions, "0.0");
        EXPECT_EQ(f.warning, 0);
    }
    // With scoring off the adjustment is not added to the score, yet it is kept, so switching
    // scoring on again brings it back.
    EXPECT_EQ(figures("A").adjustment, "2.25");
    EXPECT_EQ(figures("B").adjustment, "-30.00");
}

TEST_F(TeamScores, ATeamWithNoMatchesScoresItsAdjustmentAlone)
{
    {
        core::FileUse teams(app, app.Team);
        app.Team.clearBuffer();
        app.Team.rec.NAME = "Team E";
        app.Team.rec.ABBRV = "E";
        app.Team.rec.ADJUSTPTS = *kf::Decimal<7, 2>::parse("-3.50");
        // A stale score that no match supports; it has to be overwritten although no slot leads to
        // this team.
        app.Team.rec.SCORE = *kf::Decimal<9, 2>::parse("40");
        ASSERT_EQ(app.Team.add(), kf::Ok);
        // figures() finds a team by its position, so the new one has to be entered here.
        teamAt["E"] = app.Team.position();
    }
    ASSERT_TRUE(calculate());
    EXPECT_EQ(figures("E").score, "-3.50");
    EXPECT_EQ(figures("E").deductions, "0.0");
}

TEST_F(TeamScores, DeductionsAreSummedInTwoDecimalsAndRoundedOnceHalfAwayFromZero)
{
    struct Case {
        const char* m3, *m12;  // B2's deduction in match 3, A2's in match 12
        const char* b, *a;     // the teams' deductions then
    };
    // In the first pair 0.25 becomes 0.3 and 0.05 becomes 0.1, so exact halves go up; in the
    // second, 0.24 and 0.04 fall to 0.2 and 0.0.
    const Case cases[] = {{"0.25", "0.05", "0.3", "0.1"}, {"0.24", "0.04", "0.2", "0.0"}, {"0.33", "0.33", "0.3", "0.3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.m3) + " " + c.m12);
        // Index 2 is the bottom wrestler's deduction and index 1 the top's. The values replace the
        // 1 point that the example takes in both matches.
        changeMatch("103", 3, [&](records::Results& r) { r.DEDUCTPTS(2) = *kf::Decimal<7, 2>::parse(c.m3); });
        changeMatch("103", 12, [&](records::Results& r) { r.DEDUCTPTS(1) = *kf::Decimal<7, 2>::parse(c.m12); });
        ASSERT_TRUE(calculate());
        EXPECT_EQ(figures("B").deductions, c.b);
        EXPECT_EQ(figures("A").deductions, c.a);
    }
    // Two slots of one team: B2's 0.25 in match 3 and 0.25 in match 8 round once, to 0.5.
    changeMatch("103", 3, [&](records::Results& r) { r.DEDUCTPTS(2) = *kf::Decimal<7, 2>::parse("0.25"); });
    changeMatch("103", 8, [&](records::Results& r) { r.DEDUCTPTS(1) = *kf::Decimal<7, 2>::parse("0.25"); });
    ASSERT_TRUE(calculate());
    // Rounding each slot first would give 0.3 + 0.3 = 0.6. The score follows from the rounded
    // total: 20 before deductions, less 0.5.
    EXPECT_EQ(figures("B").deductions, "0.5");
    EXPECT_EQ(figures("B").score, "19.50");
}

TEST_F(TeamScores, SkippedPlaceBoutsCountNoPlaceWinners)
{
    // The bout for 7th place has been wrestled and keeps its result; the setting merely takes B's
    // 7th place out of the counts.
    app.Misc.rec.SKIP7TH = 1;
    ASSERT_TRUE(calculate());
    EXPECT_EQ(figures("B").places, places({0, 0, 1, 0, 0, 0, 0, 0}));
}

TEST_F(TeamScores, ASlotWhoseWrestlerOrMatchCannotBeReadCountsForNothing)
{
    ASSERT_TRUE(calculate());
    // D1's slot in the final names a wrestler record that is not there, and A2's in the double
    // forfeit a bout that is not there: D loses the final's points, A the forfeit's deduction.
    {
        core::FileUse slots(app, app.xRef);
        // Side 2 of the final is the winner's. Its 3 bonus and 4 placement points are the 7 by
        // which D drops from 22.50 to 15.50.
        ASSERT_TRUE(findSlot("103", 14, 2));
        app.xRef.rec.WRSNUM = 999;
        ASSERT_EQ(app.xRef.put(), kf::Ok);
        ASSERT_TRUE(findSlot("103", 12, 1));
        // The slot no longer leads to match 12, so the point deducted there is not found and A
        // rises from 25.00 to 26.00.
        app.xRef.rec.BIGMATCH = 999;
        ASSERT_EQ(app.xRef.put(), kf::Ok);
    }
    ASSERT_TRUE(calculate());
    EXPECT_EQ(figures("D").score, "15.50");
    EXPECT_EQ(figures("A").score, "26.00");
}

TEST_F(TeamScores, AFailedCommitIsReportedOnceAndLeavesTheStoredScores)
{
    ASSERT_TRUE(calculate());
    const std::map<std::string, std::string> before = scores();
    app.Misc.rec.FIRSTBONUSPTS = 1;  // every team's score would change
    for (bool atCommit : {false, true}) {
        SCOPED_TRACE(atCommit ? "the commit" : "the third write");
        int writes = 0;
        const results::WriteProbe probe = [&](const kf::FileBase* file) {
            // A call without a file is the commit. In the first pass the third write fails, after
            // two that were accepted and have to be undone; in the second all writes succeed and
            // the commit itself is refused.
            if (file == nullptr) return atCommit ? int(kf::Locked) : int(kf::Ok);
            return !atCommit && ++writes == 3 ? int(kf::AccessDenied) : int(kf::Ok);
        };
        const std::size_t shown = ui.messages().size();
        ui.message("Update Operation Error").answer(ui::Ok);
        EXPECT_FALSE(calculate(probe));
        // Exactly one more message than before, so the failure is not reported again while the
        // calculation unwinds.
        ASSERT_EQ(ui.messages().size(), shown + 1);
        EXPECT_NE(ui.messages().back().box.text.find("Team"), std::string::npos) << ui.messages().back().box.text;
        EXPECT_FALSE(app.session.inTransaction());
        EXPECT_EQ(scores(), before);
        // The file use is given back on the failing path too.
        EXPECT_EQ(app.Team.useCount, 0);
    }
    // The same settings now go through, which shows that the failures left nothing behind that
    // blocks a later calculation.
    ASSERT_TRUE(calculate());
    EXPECT_EQ(scores().at("A"), "28.50");
}

TEST_F(TeamScores, ADeductionTotalBeyondItsFieldIsReportedAndStoresNothing)
{
    ASSERT_TRUE(calculate());
    const std::map<std::string, std::string> before = scores();
    // B2 docked 9999 twice: 19998.0 does not fit the team's deductions (at most 9999.9).
    changeMatch("103", 3, [](records::Results& r) { r.DEDUCTPTS(2) = *kf::Decimal<7, 2>::parse("9999"); });
    changeMatch("103", 8, [](records::Results& r) { r.DEDUCTPTS(1) = *kf::Decimal<7, 2>::parse("9999"); });
    ui.message("Update Operation Error").answer(ui::Ok);
    EXPECT_FALSE(calculate());
    // The message names the team whose total is too large, so the user can find the results to
    // correct.
    EXPECT_NE(ui.messages().back().box.text.find("team B"), std::string::npos) << ui.messages().back().box.text;
    EXPECT_EQ(scores(), before);
    EXPECT_FALSE(app.session.inTransaction());
}

TEST_F(TeamScores, ANonScoringPlaceWinnerStillCountsAmongThePlaceWinners)
{
    {
        core::FileUse wrestlers(app, app.wrestlers);
        // C2 already scores nothing, which is why the team had a non-scorer before. With C1
        // switched off as well, none of C's matches count.
        ASSERT_EQ(app.wrestlers.getAt(wrestlerAt.at("C1")), kf::Ok);
        app.wrestlers.rec.SCORER = 0;
        ASSERT_EQ(app.wrestlers.put(), kf::Ok);
    }
    ASSERT_TRUE(calculate());
    const TeamFigures c = figures("C");
    EXPECT_EQ(c.score, "0.00");  // C1 and C2 both score nothing now
    EXPECT_EQ(c.nonScorer, 1);
    // The 4th place is still counted: places record who finished where, whether or not the
    // wrestler scores for the team.
    EXPECT_EQ(c.places, places({0, 0, 0, 1, 0, 0, 0, 0}));
}
