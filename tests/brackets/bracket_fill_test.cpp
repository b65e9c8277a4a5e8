// Automatic seeding's Done: the draw, the lines, random byes, the slots and the seeded mark.
#include "brackets/seeding/bracket_fill.h"
#include "brackets/seeding/chart_steps.h"
#include "brackets/seeding/seed_chart.h"
#include "seeding_fixture.h"

using namespace testing_support;
using namespace brackets;

namespace {

std::vector<std::string> names(int count, const std::string& stem = "W")
{
    std::vector<std::string> n;
    for (int i = 1; i <= count; ++i) n.push_back(stem + std::to_string(i));
    return n;
}

std::vector<long> identityDraws(int count)
{
    std::vector<long> d;
    for (int i = 1; i <= count; ++i) d.push_back(i);
    return d;
}

class Fill : public SeedingTest {
protected:
    // The wrestler standing on each bracket line of the class (0 for a bye).
    std::map<int, long> lines(const std::string& cls, int n)
    {
        std::map<int, long> held;
        for (int line = 1; line <= n; ++line) held[line] = lineHolder(cls, line);
        return held;
    }
};

}  // namespace

TEST_F(Fill, SixteenLinesTenEntriesThreeSeeds)
{
    build({{"112", "16:Dbl Elim 8 Places"}});
    const std::vector<long> w = enter("112", names(10));
    select("112");
    SeedingFiles files(app);
    ASSERT_TRUE(files.ready());
    ui.window("Preparing Seeds ...");
    SeedingGlobals g;
    ASSERT_TRUE(PrepareAutoSeed(app, g));
    EXPECT_EQ(pickList(), names(10));
    for (int seed = 1; seed <= 3; ++seed) {
        pickFirst();
        ASSERT_TRUE(SeedChartStep(app, g, ChartAction::Set));
    }
    ui.scriptRandom(identityDraws(7));  // the draw keeps record order: W4 to W10
    ASSERT_TRUE(FinishAutoSeed(app, g));

    const std::map<int, long> held = lines("112", 16);
    const std::map<int, int> entryOn{{1, 1}, {16, 2}, {9, 3}, {8, 4}, {5, 5}, {12, 6}, {13, 7}, {4, 8}, {3, 9}, {14, 10}};
    for (int line = 1; line <= 16; ++line) {
        auto e = entryOn.find(line);
        EXPECT_EQ(held.at(line), e == entryOn.end() ? 0 : w[std::size_t(e->second - 1)]) << "line " << line;
    }
    for (auto [m, side] : std::vector<std::pair<int, int>>{{1, 2}, {3, 2}, {4, 1}, {5, 2}, {6, 1}, {8, 1}})
        EXPECT_EQ(slot("112", m, side).first, 0) << m << "/" << side;
    EXPECT_EQ(g.Brk(8, 2), LineKind::Drawn);
    EXPECT_EQ(g.Brk(9, 2), LineKind::Seeded);
    EXPECT_EQ(g.Brk(2, 2), LineKind::Empty);

    // The chart shows every line's occupant.
    EXPECT_EQ(chart(ChartLineOf(8)).LINE(1), ChartPlacement("W4", ""));
    EXPECT_EQ(chart(ChartLineOf(8)).PAGEBREAK, w[3]);
    EXPECT_EQ(chart(ChartLineOf(2)).LINE(1), ChartEmptyLine(app));
    EXPECT_NE(chart(ChartLineOf(2)).LINE(1).str().find(" BYE "), std::string::npos);
    for (const records::Seeds& s : seeds()) {
        EXPECT_NE(s.KEYNUM, 0) << s.NAME;
        EXPECT_EQ(s.POSN, 0) << s.NAME;
    }
    // The only weight class is seeded: the tournament is ready for results.
    EXPECT_EQ(weightOf("112").HASSEEDED, records::SeedState::Seeded);
    EXPECT_EQ(storedMisc().STATUS, records::TourneyStatus::ReadyToEnterResults);
    EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::ReadyToEnterResults);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(Fill, TwelveLineFormatGivesItsForcedByesToTheFirstEntriesOrShufflesEachGroup)
{
    build({{"112", "12:Dbl Elim 8 Places"}, {"119", "12:Dbl Elim 8 Places"}});
    const std::vector<long> a = enter("112", names(12, "A"));
    const std::vector<long> b = enter("119", names(12, "B"));
    ui.window("Preparing Seeds ...");

    // Random byes off: entries in key order take lines 1, 16, 9 and 8 first, each facing a
    // forced bye (2, 15, 10, 7).
    select("112");
    {
        SeedingFiles files(app);
        SeedingGlobals g;
        ASSERT_TRUE(PrepareAutoSeed(app, g));
        ui.scriptRandom(identityDraws(12));
        ASSERT_TRUE(FinishAutoSeed(app, g));
    }
    std::map<int, long> held = lines("112", 16);
    EXPECT_EQ(held[1], a[0]);
    EXPECT_EQ(held[16], a[1]);
    EXPECT_EQ(held[9], a[2]);
    EXPECT_EQ(held[8], a[3]);
    for (int forced : {2, 7, 10, 15}) EXPECT_EQ(held[forced], 0) << forced;

    // Random byes on: no line is empty, so the halves stay as they are and each group of four
    // shuffles its three wrestlers. Group 1 (lines 1, 3, 4 hold B1, B9, B8) draws 3, 2, 3.
    app.Misc.rec.RANDOMIZEBYES = 1;
    select("119");
    {
        SeedingFiles files(app);
        SeedingGlobals g;
        ASSERT_TRUE(PrepareAutoSeed(app, g));
        std::vector<long> draws = identityDraws(12);
        for (long d : {3, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}) draws.push_back(d);
        ui.scriptRandom(draws);
        ASSERT_TRUE(FinishAutoSeed(app, g));
    }
    held = lines("119", 16);
    EXPECT_EQ(held[1], b[7]);  // B8 now faces the forced bye on line 2
    EXPECT_EQ(held[3], b[8]);
    EXPECT_EQ(held[4], b[0]);
    EXPECT_EQ(held[16], b[1]);  // the other groups drew 1, 2, 3: unchanged
    EXPECT_EQ(held[9], b[2]);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(Fill, BalanceByeHalvesVisitsTheWholeSectionBeforeItsHalves)
{
    build({{"112", "08:Dbl Elim 8 Places"}});
    select("112");
    // Lines 1..8: empty, seeded, seeded, drawn, drawn, seeded, seeded, drawn; entries 11..18.
    const long kinds[] = {0, 1, 1, 2, 2, 1, 1, 2};
    auto fresh = [&] {
        SeedingGlobals g;
        for (int l = 1; l <= 8; ++l) {
            g.Brk(l, 2) = kinds[l - 1];
            g.Brk(l, 1) = kinds[l - 1] == 0 ? 0 : 10 + l;
        }
        return g;
    };
    // The whole: pair (1, 8) is (empty, drawn), so the lower half has more byes; the draw
    // 2 moves the bye to line 8. Then 5..8 finds (5, 8) as (drawn, empty) and moves it back
    // to line 5; 1..4 has nothing left to move.
    SeedingGlobals g = fresh();
    ui.scriptRandom({2, 2});
    BalanceByeHalves(app, g, 1, 8);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_EQ(g.Brk(1, 1), 18);
    EXPECT_EQ(g.Brk(4, 1), 14);
    EXPECT_EQ(g.Brk(5, 2), LineKind::Empty);
    EXPECT_EQ(g.Brk(8, 1), 15);

    // Drawing 1 keeps the whole; then 1..4 moves its bye from line 1 to line 4.
    g = fresh();
    ui.scriptRandom({1, 2});
    BalanceByeHalves(app, g, 1, 8);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_EQ(g.Brk(1, 1), 14);
    EXPECT_EQ(g.Brk(4, 2), LineKind::Empty);
    EXPECT_EQ(g.Brk(8, 1), 18);
}

TEST_F(Fill, BalanceByeHalvesWithoutAnEmptyAndDrawnPairNeitherMovesNorDraws)
{
    build({{"112", "16:Dbl Elim 8 Places"}});
    select("112");
    SeedingGlobals g;
    // Four lines: (1, 4) is (empty, seeded), (2, 3) is (drawn, seeded); a two-line section
    // (1, 2) would pair the empty line with a drawn one, but such sections are never visited.
    g.Brk(1, 2) = LineKind::Empty;
    g.Brk(2, 2) = LineKind::Drawn, g.Brk(2, 1) = 12;
    g.Brk(3, 2) = LineKind::Seeded, g.Brk(3, 1) = 13;
    g.Brk(4, 2) = LineKind::Seeded, g.Brk(4, 1) = 14;
    const SeedingGlobals before = g;
    ui.scriptRandom({2});
    BalanceByeHalves(app, g, 1, 4);
    EXPECT_EQ(g.Brk, before.Brk);
    EXPECT_EQ(ui.leftovers(), "random draw 2\n");
    ui.random(1, 2);
}

TEST_F(Fill, ShuffleQuadGroupShufflesOnlyTheLinesItNoted)
{
    build({{"112", "16:Dbl Elim 8 Places"}});
    select("112");
    // Three wrestlers beside a forced bye draw three times from 1 to 3.
    SeedingGlobals g;
    g.Brk(1, 2) = LineKind::Drawn, g.Brk(1, 1) = 11;
    g.Brk(2, 2) = LineKind::ForcedBye;
    g.Brk(3, 2) = LineKind::Seeded, g.Brk(3, 1) = 13;
    g.Brk(4, 2) = LineKind::Drawn, g.Brk(4, 1) = 14;
    ui.scriptRandom({3, 2, 3});
    ShuffleQuadGroup(app, g, 1);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_EQ(g.Brk(1, 1), 14);
    EXPECT_EQ(g.Brk(3, 1), 13);
    EXPECT_EQ(g.Brk(4, 1), 11);
    EXPECT_EQ(g.Brk(2, 2), LineKind::ForcedBye);

    // Two forced byes in one group: the two wrestlers draw from 1 to 2, and nothing else of
    // the table moves.
    SeedingGlobals two;
    two.Brk(5, 2) = LineKind::ForcedBye;
    two.Brk(6, 2) = LineKind::Drawn, two.Brk(6, 1) = 16;
    two.Brk(7, 2) = LineKind::ForcedBye;
    two.Brk(8, 2) = LineKind::Drawn, two.Brk(8, 1) = 18;
    two.Brk(9, 2) = LineKind::Seeded, two.Brk(9, 1) = 19;
    ui.scriptRandom({2, 2});
    ShuffleQuadGroup(app, two, 5);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_EQ(two.Brk(6, 1), 18);
    EXPECT_EQ(two.Brk(8, 1), 16);
    EXPECT_EQ(two.Brk(5, 2), LineKind::ForcedBye);
    EXPECT_EQ(two.Brk(7, 2), LineKind::ForcedBye);
    EXPECT_EQ(two.Brk(9, 1), 19);

    // One wrestler, or an empty line in the group: no draw at all.
    SeedingGlobals one;
    one.Brk(1, 2) = LineKind::ForcedBye;
    one.Brk(2, 2) = LineKind::Drawn, one.Brk(2, 1) = 12;
    one.Brk(3, 2) = LineKind::ForcedBye;
    one.Brk(4, 2) = LineKind::ForcedBye;
    SeedingGlobals gap = g;
    gap.Brk(3, 2) = LineKind::Empty, gap.Brk(3, 1) = 0;
    const SeedingGlobals oneBefore = one, gapBefore = gap;
    ui.scriptRandom({1});
    ShuffleQuadGroup(app, one, 1);
    ShuffleQuadGroup(app, gap, 1);
    EXPECT_EQ(one.Brk, oneBefore.Brk);
    EXPECT_EQ(gap.Brk, gapBefore.Brk);
    EXPECT_EQ(ui.leftovers(), "random draw 1\n");
    ui.random(1, 1);
}

TEST_F(Fill, ReseedingReproducesTheSeedsAndTheDrawAndLeavesByesOut)
{
    build({{"112", "08:Dbl Elim 8 Places"}});
    const std::vector<long> w = enter("112", names(5));
    select("112");
    ui.window("Preparing Seeds ...");
    {
        SeedingFiles files(app);
        SeedingGlobals g;
        ASSERT_TRUE(PrepareAutoSeed(app, g));
        pick("W3");
        ASSERT_TRUE(SeedChartStep(app, g, ChartAction::Set));
        pick("W5");
        ASSERT_TRUE(SeedChartStep(app, g, ChartAction::Set));
        ui.scriptRandom({3, 2, 3});  // the draw of W1, W2, W4: W4, W2, W1
        ASSERT_TRUE(FinishAutoSeed(app, g));
    }
    select("112");
    ASSERT_EQ(app.Weights.rec.HASSEEDED, records::SeedState::Seeded);
    SeedingFiles files(app);
    SeedingGlobals g;
    ASSERT_TRUE(PrepareAutoSeed(app, g));
    EXPECT_EQ(pickList(), (std::vector<std::string>{"W3", "W5", "W4", "W2", "W1"}));
    EXPECT_EQ(g.SeedEntryCount, 5);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(Fill, AWeightClassOfByesOnlyIsFilledWithByes)
{
    build({{"112", "08:Dbl Elim 8 Places"}});
    select("112");
    ui.window("Preparing Seeds ...");
    SeedingFiles files(app);
    SeedingGlobals g;
    ASSERT_TRUE(PrepareAutoSeed(app, g));
    EXPECT_TRUE(seeds().empty());
    ASSERT_TRUE(FinishAutoSeed(app, g));
    for (int line = 1; line <= 8; ++line) EXPECT_EQ(lineHolder("112", line), 0) << line;
    EXPECT_EQ(weightOf("112").HASSEEDED, records::SeedState::Seeded);
}

TEST_F(Fill, OnlyTheLastWeightClassSeededMakesTheTournamentReady)
{
    build({{"103", "04:WB 3rd"}, {"112", "04:WB 3rd"}, {"119", "04:WB 3rd"}});
    ui.window("Preparing Seeds ...");
    // 119 waits to be reseeded: seeding the other two leaves the tournament as it is.
    select("119");
    app.Weights.rec.HASSEEDED = records::SeedState::MustReseed;
    ASSERT_EQ(app.Weights.put(), kf::Ok);
    for (const char* cls : {"103", "112", "119"}) {
        select(cls);
        SeedingFiles files(app);
        SeedingGlobals g;
        ASSERT_TRUE(PrepareAutoSeed(app, g));
        ASSERT_TRUE(FinishAutoSeed(app, g));
        EXPECT_EQ(app.Weights.rec.CLASS, cls);  // the weight class is read back
        EXPECT_EQ(storedMisc().STATUS, std::string(cls) == "119" ? records::TourneyStatus::ReadyToEnterResults
                                                                  : records::TourneyStatus::OpenNotFullySetup)
            << cls;
    }
}

TEST_F(Fill, AFailedSlotWriteLeavesNothingStored)
{
    build({{"112", "08:Dbl Elim 8 Places"}});
    enter("112", names(6));
    onFile(app.xRef.name(),
           "CREATE TRIGGER injected BEFORE UPDATE ON xRef WHEN OLD.WTCLASS = '112' AND OLD.MCH = 3 "
           "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    select("112");
    const records::Weights before = app.Weights.rec;
    ui.window("Preparing Seeds ...");
    SeedingFiles files(app);
    SeedingGlobals g;
    ASSERT_TRUE(PrepareAutoSeed(app, g));
    pickFirst();
    ASSERT_TRUE(SeedChartStep(app, g, ChartAction::Set));
    const std::vector<records::Seeds> seedsBefore = seeds();
    const records::ShowBrackets chartBefore = chart(ChartLineOf(8));
    ui.message("Update Operation Error").answer(ui::Ok);
    ASSERT_FALSE(FinishAutoSeed(app, g));

    for (int line = 1; line <= 8; ++line)
        EXPECT_EQ(lineHolder("112", line), records::SlotWrestler::SlotNotFilled) << line;
    EXPECT_EQ(weightOf("112"), before);
    EXPECT_EQ(app.Weights.rec, before);
    EXPECT_EQ(storedMisc().STATUS, records::TourneyStatus::OpenNotFullySetup);
    // The window stays seeding: its list and chart are as they were, and Done can run again.
    EXPECT_EQ(seeds(), seedsBefore);
    EXPECT_EQ(chart(ChartLineOf(8)), chartBefore);
    EXPECT_EQ(g.NextChartNumber, 2);
    EXPECT_EQ(ui.leftovers(), "");
}
