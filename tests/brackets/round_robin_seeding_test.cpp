// Seeding a round robin: positions numbered on the chart, the rest drawn, every bout's slots.
#include "brackets/seeding/chart_steps.h"
#include "brackets/seeding/round_robin.h"
#include "seeding_fixture.h"

#include <set>

using namespace testing_support;
using namespace brackets;

namespace {

// Drives the seeding of round robin weight classes from the chosen positions to the slots that end
// up stored. A test builds a tournament, enters wrestlers and calls prepare; position then gives
// out numbers by hand, and FinishRoundRobin draws the rest and writes the slots, which bout reads
// back. The steps share g and the scratch files, so prepare has to come before position or
// FinishRoundRobin.
class RoundRobin : public SeedingTest {
protected:
    void prepare(const std::string& cls)
    {
        select(cls);
        files = std::make_unique<SeedingFiles>(app);
        ASSERT_TRUE(files->ready());
        ui.window("Preparing Seeds ...");
        ASSERT_TRUE(PrepareRoundRobin(app, g));
    }
    // The position number is not passed in: it follows from the order of the calls, so the first
    // name gets 1 and the second 2. The name must belong to an entry not yet placed, or pick
    // reports a failure.
    void position(const std::string& name)
    {
        pick(name);
        ASSERT_TRUE(PositionChartStep(app, g, ChartAction::Set, app.Weights.rec.SIZE));
    }
    // Gives the wrestlers' record positions, top then bottom, with 0 standing for a bye.
    std::pair<long, long> bout(const std::string& cls, int m) { return {slot(cls, m, 1).first, slot(cls, m, 2).first}; }

    // Stays the same object when a test prepares twice, so the second preparation starts with
    // whatever the first seeding left here.
    SeedingGlobals g;
    std::unique_ptr<SeedingFiles> files;
};

}  // namespace

TEST_F(RoundRobin, NumberedPositionsKeepTheirNumbersAndTheDrawnTakeTheNext)
{
    build({{"119", "04:Round Robin"}});
    const std::vector<long> r = enter("119", {"R1", "R2", "R3", "R4"}, "CEN");
    // A change of the weight's format copy outlives the seeding: no format is applied.
    select("119");
    app.Weights.rec.SSNNAME(1) = "Friday";
    ASSERT_EQ(app.Weights.put(), kf::Ok);
    prepare("119");
    position("R3");
    position("R1");
    ui.scriptRandom({2, 2});  // R2 and R4 (record order) draw R4, R2
    // Set to the opposite of the expected result, so the check after the call shows that finishing
    // changed it.
    app.ResponseCode = core::RequestCancelled;
    ASSERT_TRUE(FinishRoundRobin(app, g));
    EXPECT_EQ(app.ResponseCode, core::RequestCompleted);

    // r counts from 0 in order of entry: R3 and R1 were placed first and second, and the draw puts
    // R4 on 3 and R2 on 4. Bout 1, position 3 against 2, is therefore R4 against R1.
    const long p1 = r[2], p2 = r[0], p3 = r[3], p4 = r[1];
    EXPECT_EQ(bout("119", 1), (std::pair<long, long>{p3, p2}));
    EXPECT_EQ(bout("119", 2), (std::pair<long, long>{p1, p4}));
    EXPECT_EQ(bout("119", 5), (std::pair<long, long>{p1, p2}));
    EXPECT_EQ(bout("119", 6), (std::pair<long, long>{p3, p4}));
    EXPECT_EQ(slot("119", 1, 1).second, "CEN");
    const records::Weights w = weightOf("119");
    EXPECT_EQ(w.HASSEEDED, records::SeedState::Seeded);
    EXPECT_EQ(w.SSNNAME(1), "Friday");
    EXPECT_EQ(storedMisc().STATUS, records::TourneyStatus::ReadyToEnterResults);
    EXPECT_EQ(ui.leftovers(), "");
}

// Done keeps the positions given by hand on the chart and takes away the marker of the next
// position, which the draw filled.
TEST_F(RoundRobin, DoneLeavesTheGivenPositionsOnTheChartAndNoMarker)
{
    build({{"119", "04:Round Robin"}, {"125", "04:Round Robin"}});
    enter("119", {"R1", "R2", "R3", "R4"}, "CEN");
    enter("125", {"S1", "S2"}, "CEN");
    prepare("119");
    position("R3");
    EXPECT_EQ(markers(), (std::map<int, std::string>{{3, marker(2, false)}}));
    ui.scriptRandom({1, 1, 1});
    ASSERT_TRUE(FinishRoundRobin(app, g));
    EXPECT_EQ(markers(), (std::map<int, std::string>{}));
    EXPECT_NE(chart(1).LINE(1).str().find("R3"), std::string::npos);
    // Position 2 was filled by the draw, yet its line goes back to the bare rule: drawn names are
    // not written on the chart.
    EXPECT_EQ(chart(3).LINE(1).str(), shown(ChartRule()));
    // Assigning a new SeedingFiles in prepare would construct it before the old one is destroyed,
    // so the old one goes first.
    files.reset();

    // Done before any position is given: the marker of position 1 goes too.
    prepare("125");
    EXPECT_EQ(markers(), (std::map<int, std::string>{{1, marker(1, false)}}));
    ui.scriptRandom({1, 1});
    ASSERT_TRUE(FinishRoundRobin(app, g));
    EXPECT_EQ(markers(), (std::map<int, std::string>{}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(RoundRobin, APositionWithoutAWrestlerGivesByesAndAReseedReplacesEverySlot)
{
    build({{"119", "06:Round Robin"}});
    const std::vector<long> e = enter("119", {"E1", "E2", "E3", "E4", "E5"});
    prepare("119");
    ui.scriptRandom({1, 2, 3, 4, 5});  // positions 1 to 5 in record order
    ASSERT_TRUE(FinishRoundRobin(app, g));
    // The bouts of position 6, which five wrestlers leave empty: one in each round of three bouts.
    const std::set<int> byeBouts{2, 4, 8, 12, 15};
    for (int m = 1; m <= 15; ++m) {
        const auto [top, bottom] = bout("119", m);
        if (byeBouts.count(m)) {
            EXPECT_TRUE(top == 0 || bottom == 0) << m;
            // With the check above, this means exactly one side is a bye.
            EXPECT_NE(top + bottom, 0) << m;
        } else {
            EXPECT_NE(top, 0) << m;
            EXPECT_NE(bottom, 0) << m;
        }
    }
    EXPECT_EQ(bout("119", 2), (std::pair<long, long>{e[0], 0}));  // 1-6
    EXPECT_EQ(slot("119", 4, 1), (std::pair<long, std::string>{0, ""}));  // 6-2
    files.reset();

    // Seeded again with E5 and E4 on positions 1 and 2, the rest drawn in record order.
    prepare("119");
    position("E5");
    position("E4");
    ui.scriptRandom({1, 2, 3});
    ASSERT_TRUE(FinishRoundRobin(app, g));
    // Index 0 is a filler so that position numbers index directly; the last 0 is the bye on
    // position 6. Bout 4, 6 against 2, thus expects 0 on top and E4 below.
    const long pos[] = {0, e[4], e[3], e[0], e[1], e[2], 0};
    const int schedule[15][2] = {{3, 2}, {1, 6}, {4, 5}, {6, 2}, {3, 5}, {1, 4}, {5, 2}, {4, 6},
                                 {3, 1}, {4, 2}, {1, 5}, {3, 6}, {1, 2}, {3, 4}, {5, 6}};
    for (int m = 1; m <= 15; ++m)
        EXPECT_EQ(bout("119", m), (std::pair<long, long>{pos[schedule[m - 1][0]], pos[schedule[m - 1][1]]})) << m;
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(RoundRobin, AFailedSlotWriteLeavesTheDrawAndTheSlotsAsTheyWere)
{
    build({{"119", "04:Round Robin"}});
    enter("119", {"R1", "R2", "R3"});
    // Bout 6 is the last one, so a fill that works in bout order has already changed earlier slots
    // when the error comes, and these must be restored.
    onFile(app.xRef.name(),
           "CREATE TRIGGER injected BEFORE UPDATE ON xRef WHEN OLD.MCH = 6 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    prepare("119");
    // Taken after the preparation and before the draw, so any number the draw leaves in an entry
    // shows up as a difference.
    const std::vector<records::Seeds> before = seeds();
    ui.scriptRandom({1, 2, 3});
    ui.message("Update Operation Error").answer(ui::Ok);
    app.ResponseCode = core::RequestCancelled;
    EXPECT_FALSE(FinishRoundRobin(app, g));
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    EXPECT_EQ(seeds(), before);
    for (int m = 1; m <= 6; ++m) EXPECT_EQ(bout("119", m), (std::pair<long, long>{32766, 32766})) << m;
    EXPECT_EQ(weightOf("119").HASSEEDED, records::SeedState::NotSeeded);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(RoundRobin, ARoundRobinOfByesOnlyGetsByesInEveryBout)
{
    build({{"119", "04:Round Robin"}});
    prepare("119");
    // Bye lines get no entry, so there is nobody to draw and no random number is scripted.
    EXPECT_TRUE(seeds().empty());
    ASSERT_TRUE(FinishRoundRobin(app, g));
    for (int m = 1; m <= 6; ++m) EXPECT_EQ(bout("119", m), (std::pair<long, long>{0, 0})) << m;
    EXPECT_EQ(weightOf("119").HASSEEDED, records::SeedState::Seeded);
    EXPECT_EQ(ui.leftovers(), "");
}
