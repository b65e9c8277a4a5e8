// Seeding a weight class: the scratch files, the refusals, the work lists of each method and
// state, and the empty chart.
#include "brackets/seeding/bracket_fill.h"
#include "brackets/seeding/chart_steps.h"
#include "brackets/seeding/seed_chart.h"
#include "seeding_fixture.h"

using namespace testing_support;
using namespace brackets;

namespace {

std::vector<std::string> seededNames(int count, const std::string& stem = "W")
{
    std::vector<std::string> n;
    for (int i = 1; i <= count; ++i) n.push_back(stem + std::to_string(i));
    return n;
}

class Lists : public SeedingTest {
protected:
    // The pick list the preparation builds, in a fresh pair of scratch files.
    std::vector<std::string> listOf(const std::string& cls, bool (*preparation)(core::App&, SeedingGlobals&))
    {
        select(cls);
        SeedingFiles files(app);
        EXPECT_TRUE(files.ready());
        ui.window("Preparing Seeds ...");
        SeedingGlobals g;
        EXPECT_TRUE(preparation(app, g));
        built = seeds();
        EXPECT_EQ(g.SeedEntryCount, built.size());
        return pickList();
    }
    std::vector<records::Seeds> built;  // the entries of the last list, in record order

    // Seeds the class automatically: the entries in list order take seeds 1, 2, ...
    void seedInListOrder(const std::string& cls)
    {
        select(cls);
        SeedingFiles files(app);
        ui.window("Preparing Seeds ...");
        SeedingGlobals g;
        ASSERT_TRUE(PrepareAutoSeed(app, g));
        while (g.NextChartNumber <= g.SeedEntryCount) {
            pickFirst();
            ASSERT_TRUE(SeedChartStep(app, g, ChartAction::Set));
        }
        ASSERT_TRUE(FinishAutoSeed(app, g));
    }

    void setSeedState(const std::string& cls, kf::Byte state)
    {
        select(cls);
        app.Weights.rec.HASSEEDED = state;
        ASSERT_EQ(app.Weights.put(), kf::Ok);
    }

    void rename(long wrestler, const std::string& name, const std::string& cls)
    {
        core::FileUse use(app, app.wrestlers);
        ASSERT_EQ(app.wrestlers.getAt(wrestler), kf::Ok);
        app.wrestlers.rec.NAME = name;
        app.wrestlers.rec.WEIGHT = cls;
        ASSERT_EQ(app.wrestlers.put(), kf::Ok);
    }
};

const std::vector<std::string> byes(int n) { return std::vector<std::string>(std::size_t(n), "Bye"); }

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST_F(Lists, ANotSeededWeightClassByMethod)
{
    build({{"112", "08:Dbl Elim 8 Places"}});
    enter("112", {"Ames", "Bell", "Cole"});
    // The wrestlers by best record first; byes left out, kept in place, or counted by place.
    {
        core::FileUse use(app, app.wrestlers);  // Ames's record becomes the worst: 20-5
        app.wrestlers.clearBuffer();
        EXPECT_EQ(app.wrestlers.set(), kf::Ok);
        while (app.wrestlers.next() == kf::Ok)
            if (app.wrestlers.rec.NAME == "Ames") {
                app.wrestlers.rec.WINLOSE(2, 1) = 5;
                ASSERT_EQ(app.wrestlers.put(), kf::Ok);
            }
    }
    EXPECT_EQ(listOf("112", PrepareAutoSeed), (std::vector<std::string>{"Bell", "Cole", "Ames"}));
    EXPECT_EQ(listOf("112", PrepareManualBySeed), (std::vector<std::string>{"Bell", "Cole", "Ames"}) + byes(5));
    EXPECT_EQ(listOf("112", PrepareManualByPosition), (std::vector<std::string>{"Ames", "Bell", "Cole"}) + byes(5));
    const std::vector<records::Seeds>& entries = built;
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[0].REC, "20- 5");
    EXPECT_EQ(entries[3].PTR, 0);
    EXPECT_TRUE(entries[3].TEAM.blank());
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(Lists, ASeededWeightClassListsItsBracketInSeedOrder)
{
    build({{"112", "08:Dbl Elim 8 Places"}});
    enter("112", seededNames(5));
    seedInListOrder("112");  // W1..W5 on lines 1, 8, 5, 4, 3
    EXPECT_EQ(listOf("112", PrepareAutoSeed), seededNames(5));
    EXPECT_EQ(listOf("112", PrepareManualBySeed), seededNames(5) + byes(3));
    // By position: the lines in order, 1 W1, 2 bye, 3 W5, 4 W4, 5 W3, 6 and 7 byes, 8 W2.
    EXPECT_EQ(listOf("112", PrepareManualByPosition),
              (std::vector<std::string>{"W1", "Bye", "W5", "W4", "W3", "Bye", "Bye", "W2"}));

    // A slot whose wrestler record cannot be read, or that holds no wrestler, gives no entry
    // (and never the wrestler read before it a second time).
    setSlot("112", 2, records::Side::Bottom, 999);                                // line 4: W4
    setSlot("112", 2, records::Side::Top, records::SlotWrestler::SlotNotFilled);  // line 3: W5
    EXPECT_EQ(listOf("112", PrepareAutoSeed), (std::vector<std::string>{"W1", "W2", "W3"}));
}

TEST_F(Lists, AReseedPassesOverWhoLeftAndListsNewcomersLast)
{
    build({{"112", "08:Dbl Elim 8 Places"}, {"119", "08:Dbl Elim 8 Places"}});
    const std::vector<long> w = enter("112", seededNames(5));
    seedInListOrder("112");
    rename(w[1], "W2", "119");     // W2 moves up a weight class; his slot still seededNames him
    rename(w[0] + 5, "New", "112");  // a "Bye" line of 112 becomes a newcomer
    setSeedState("112", records::SeedState::MustReseed);
    EXPECT_EQ(listOf("112", PrepareAutoSeed), (std::vector<std::string>{"W1", "W3", "W4", "W5", "New"}));
    EXPECT_EQ(listOf("112", PrepareManualBySeed), (std::vector<std::string>{"W1", "W3", "W4", "W5", "New"}) + byes(3));
    // By position the marks are the lines: W1 on 1, W5 on 3, W4 on 4, W3 on 5, then the rest.
    EXPECT_EQ(listOf("112", PrepareManualByPosition), (std::vector<std::string>{"W1", "W5", "W4", "W3", "New"}) + byes(3));
}

TEST_F(Lists, ManualByPositionIsFilledToTheOpenLinesOfATwelveLineFormat)
{
    build({{"112", "12:Dbl Elim 8 Places"}});
    EXPECT_EQ(listOf("112", PrepareManualByPosition), byes(12));
    EXPECT_EQ(listOf("112", PrepareManualBySeed), byes(12));
    EXPECT_TRUE(listOf("112", PrepareAutoSeed).empty());
}

TEST_F(Lists, ATeamTournamentsManualListsHoldExactlyTheOpenLines)
{
    // Sixteen teams, each with a line in every weight class: the 4-line class has 16 lines.
    build({{"103", "16:Dbl Elim 8 Places"}, {"112", "04:WB 3rd"}}, records::TourneyKind::TeamTourney);
    enter("112", {"Ames"}, "T05");
    enter("112", {"Bell"}, "T09");
    EXPECT_EQ(listOf("112", PrepareManualBySeed), (std::vector<std::string>{"Ames", "Bell", "Bye", "Bye"}));
    // By position the lines count by record (team order); byes go from the end.
    EXPECT_EQ(listOf("112", PrepareManualByPosition), (std::vector<std::string>{"Bye", "Bye", "Ames", "Bell"}));
}

TEST_F(Lists, TheEmptyChartOfAnEliminationBracket)
{
    build({{"112", "04:WB 3rd"}});
    select("112");
    SeedingFiles files(app);
    ui.window("Preparing Seeds ...");
    SeedingGlobals g;
    ASSERT_TRUE(PrepareAutoSeed(app, g));
    ASSERT_EQ(app.ShowBrackets.records(), 7);
    const std::string rule = ChartRule();
    struct Expected {
        int num;
        std::string line1, vert1, line2, vert2, line3;
    };
    const Expected lines[] = {
        {1, marker(1, true), "┐", "", "", ""},
        {2, "", "├", rule, "┐", ""},
        {3, rule, "┘", "", "│", ""},
        {4, "", "", "", "├", rule},
        {5, rule, "┐", "", "│", ""},
        {6, "", "├", rule, "┘", ""},
        {7, rule, "┘", "", "", ""},
    };
    for (const Expected& e : lines) {
        const records::ShowBrackets l = chart(e.num);
        EXPECT_EQ(l.LINE(1), e.line1) << e.num;
        EXPECT_EQ(l.VERT(1), e.vert1) << e.num;
        EXPECT_EQ(l.LINE(2), e.line2) << e.num;
        EXPECT_EQ(l.VERT(2), e.vert2) << e.num;
        EXPECT_EQ(l.LINE(3), e.line3) << e.num;
        EXPECT_EQ(l.PRINTVERT(1), e.num % 2 == 1 ? (e.num + 1) / 2 : 0) << e.num;
    }
    EXPECT_EQ(ChartMarker(1, true), "──** Seed  1 **" + rule);
    EXPECT_EQ(ChartMarker(12, false), "──** Posn 12 **" + rule);
    records::ShowBrackets cut;
    cut.LINE(1) = ChartPlacement("Bartholomew-Vanderbilt", "CENTRAL");
    std::string kept = "─Bartholomew-Vanderbilt CENTRAL";
    for (int i = 0; i < 9; ++i) kept += "─";
    EXPECT_EQ(cut.LINE(1), kept);  // cut at 40 characters
}

TEST_F(Lists, TheForcedByesAndTheRoundRobinOnTheChart)
{
    build({{"112", "12:Dbl Elim 8 Places"}, {"119", "06:Round Robin"}});
    app.Misc.rec.FORFEITBYES = 1;
    {
        select("112");
        SeedingFiles files(app);
        ui.window("Preparing Seeds ...");
        SeedingGlobals g;
        ASSERT_TRUE(PrepareAutoSeed(app, g));
        EXPECT_EQ(chart(3).LINE(1), shown("──* Forfeit *" + ChartRule()));
        EXPECT_EQ(chart(3).PRINTVERT(1), 0);
        EXPECT_EQ(chart(31).LINE(1), ChartRule());
        EXPECT_EQ(chart(16).LINE(5), ChartRule());  // the champion's line
        EXPECT_EQ(chart(16).VERT(4), "├");
    }
    app.Misc.rec.FORFEITBYES = 0;
    EXPECT_EQ(ChartForcedBye(app), "                *" + ChartRule());
    EXPECT_EQ(ChartEmptyLine(app), "── BYE " + ChartRule());
    select("119");
    SeedingFiles files(app);
    SeedingGlobals g;
    ASSERT_TRUE(PrepareRoundRobin(app, g));
    ASSERT_EQ(app.ShowBrackets.records(), 11);
    EXPECT_EQ(chart(1).LINE(1), marker(1, false));
    EXPECT_EQ(chart(1).VERT(1), "┐");
    EXPECT_EQ(chart(2).VERT(1), "├");
    EXPECT_EQ(chart(2).LINE(2), ChartRule());
    EXPECT_EQ(chart(3).VERT(1), "┘");
    EXPECT_EQ(chart(4).VERT(1), "");
    EXPECT_EQ(chart(5).LINE(1), ChartRule());
    EXPECT_EQ(chart(5).VERT(1), "┐");
}
