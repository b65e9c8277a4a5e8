// The chart steps of the seeding windows and the commits of the manual charts.
#include "brackets/seeding/chart_steps.h"
#include "brackets/seeding/seed_chart.h"
#include "seeding_fixture.h"

using namespace testing_support;
using namespace brackets;

namespace {

std::vector<std::string> chartNames(int count, const std::string& stem = "W")
{
    std::vector<std::string> n;
    for (int i = 1; i <= count; ++i) n.push_back(stem + std::to_string(i));
    return n;
}

// Holds one seeding session across the steps of a test. The helpers use fatal assertions, which in
// GoogleTest end the helper but not the test body that called it.
class Steps : public SeedingTest {
protected:
    // Takes the preparation as a function pointer, so the automatic, by-seed and by-position
    // charts share one setup. The method goes into the Misc record buffer before the preparation
    // runs; nothing here writes that record to its file.
    void prepare(const std::string& cls, kf::Byte method, bool (*preparation)(core::App&, SeedingGlobals&))
    {
        app.Misc.rec.AUTOSEED = method;
        select(cls);
        // make_unique builds the new SeedingFiles before the assignment destroys an old one, so a
        // test that prepares twice has to reset files in between.
        files = std::make_unique<SeedingFiles>(app);
        ASSERT_TRUE(files->ready());
        // Scripted ahead of the call, because the preparation opens this progress window itself.
        ui.window("Preparing Seeds ...");
        ASSERT_TRUE(preparation(app, g));
    }
    // Places the first entry of the pick list on the next seed's line; repeated calls therefore
    // seed the wrestlers in list order.
    void seedNext()
    {
        pickFirst();
        ASSERT_TRUE(SeedChartStep(app, g, ChartAction::Set));
    }
    // The position counterpart of seedNext(). The limit is the number of lines on the chart,
    // forced byes included: 16 for a twelve-entry format.
    void positionNext(int limit)
    {
        pickFirst();
        ASSERT_TRUE(PositionChartStep(app, g, ChartAction::Set, limit));
    }

    SeedingGlobals g;
    // Being a member of the derived class, this is destroyed before anything the SeedingTest base
    // holds, so the files are given back while the base is still whole.
    std::unique_ptr<SeedingFiles> files;
};

}  // namespace

// Ten entries on sixteen lines: the chart has more lines than there are seeds to give, so the
// marker has to stop at g.SeedEntryCount and not at the size of the bracket.
TEST_F(Steps, SeedsGoToTheirTableLinesAndTheMarkerStopsAtTheLastEntry)
{
    build({{"112", "16:Dbl Elim 8 Places"}});
    const std::vector<long> w = enter("112", chartNames(10), "CEN");
    prepare("112", records::SeedMethod::Automatic, PrepareAutoSeed);
    EXPECT_EQ(g.NextChartNumber, 1);
    EXPECT_EQ(g.SeedEntryCount, 10);
    EXPECT_EQ(app.RequestCode, core::SelectRecord);
    // The map is keyed by chart line. The second argument of marker() is true for a seed chart and
    // false for a position chart.
    EXPECT_EQ(markers(), (std::map<int, std::string>{{1, marker(1, true)}}));

    for (int seed = 1; seed <= 3; ++seed) seedNext();
    const std::pair<int, const char*> placed[] = {{1, "W1"}, {31, "W2"}, {17, "W3"}};
    for (int k = 1; k <= 3; ++k) {
        const records::ShowBrackets line = chart(placed[k - 1].first);
        EXPECT_EQ(line.LINE(1), ChartPlacement(placed[k - 1].second, "CEN")) << k;
        EXPECT_EQ(line.LINE(15), "CEN");
        // Besides the visible text, a chart line carries the wrestler's number in PAGEBREAK and
        // the seed in PRINTVERT(8), which the undo check below expects back at 0.
        EXPECT_EQ(line.PAGEBREAK, w[std::size_t(k - 1)]);
        EXPECT_EQ(line.PRINTVERT(8), k);
        EXPECT_EQ(line.PRINTVERT(9), k);  // its place in the pick list
    }
    // Comparing the whole map also proves that the marker has left the lines of seeds 1 to 3.
    EXPECT_EQ(markers(), (std::map<int, std::string>{{15, marker(4, true)}}));  // seed 4: line 8

    for (int seed = 4; seed <= 10; ++seed) seedNext();
    EXPECT_EQ(chart(27).LINE(1), ChartPlacement("W10", "CEN"));  // seed 10: line 14
    EXPECT_EQ(g.NextChartNumber, 11);
    EXPECT_TRUE(markers().empty());  // 11 is past the ten entries
    EXPECT_TRUE(pickList().empty());
    // A placed entry has POSN 0. All ten are placed here, which is why the pick list is empty
    // while the records still exist.
    for (const records::Seeds& s : seeds()) EXPECT_EQ(s.POSN, 0);

    // Undo past the bound: no marker line to reset; seed 10 comes back.
    const records::ShowBrackets line21 = chart(21);
    ASSERT_TRUE(SeedChartStep(app, g, ChartAction::Undo));
    EXPECT_EQ(g.NextChartNumber, 10);
    EXPECT_EQ(chart(21), line21);
    EXPECT_EQ(pickList(), (std::vector<std::string>{"W10"}));
    EXPECT_EQ(markers(), (std::map<int, std::string>{{27, marker(10, true)}}));
    EXPECT_EQ(chart(27).PRINTVERT(8), 0);
}

// With five seeds given, one Undo must return W5 to its old place at the head of the list, and
// Clear All must then take back the four that remain.
TEST_F(Steps, UndoTakesBackTheLastSeedAndClearAllEveryOne)
{
    build({{"112", "16:Dbl Elim 8 Places"}});
    enter("112", chartNames(10));
    prepare("112", records::SeedMethod::Automatic, PrepareAutoSeed);
    for (int seed = 1; seed <= 5; ++seed) seedNext();
    EXPECT_EQ(pickList(), (std::vector<std::string>{"W6", "W7", "W8", "W9", "W10"}));

    ASSERT_TRUE(SeedChartStep(app, g, ChartAction::Undo));
    EXPECT_EQ(g.NextChartNumber, 5);
    EXPECT_EQ(pickList(), (std::vector<std::string>{"W5", "W6", "W7", "W8", "W9", "W10"}));
    // The marker is back on seed 5's line (5) and gone from seed 6's (12).
    EXPECT_EQ(markers(), (std::map<int, std::string>{{9, marker(5, true)}}));
    EXPECT_EQ(chart(23).LINE(1), ChartRule());

    // Clear All after seeds 1 to 4.
    ASSERT_TRUE(SeedChartStep(app, g, ChartAction::ClearAll));
    EXPECT_EQ(g.NextChartNumber, 1);
    EXPECT_EQ(pickList(), chartNames(10));
    EXPECT_EQ(markers(), (std::map<int, std::string>{{1, marker(1, true)}}));
    for (int num : {31, 17, 15, 9}) {
        EXPECT_EQ(chart(num).LINE(1), ChartRule()) << num;
        EXPECT_EQ(chart(num).PRINTVERT(8), 0) << num;
    }
    // Clear All also takes the chart key off every entry, so no entry still points at a line.
    for (const records::Seeds& s : seeds()) EXPECT_EQ(s.KEYNUM, 0);
    EXPECT_FALSE(SeedChartStep(app, g, ChartAction::Undo));  // nothing left to take back
    EXPECT_FALSE(SeedChartStep(app, g, ChartAction::ClearAll));
}

TEST_F(Steps, PositionsSkipForcedByesAndTheCommitWritesTheChart)
{
    build({{"112", "12:Dbl Elim 8 Places"}});
    const std::vector<long> w = enter("112", chartNames(5), "CEN");
    prepare("112", records::SeedMethod::ManualByPosition, PrepareManualByPosition);
    // Five wrestlers, the "Bye" lines on places 6, 8, 9, 11 and 12, two more bye entries:
    // one entry per open line.
    EXPECT_EQ(pickList(), (std::vector<std::string>{"W1", "W2", "W3", "W4", "W5", "Bye", "Bye", "Bye", "Bye", "Bye", "Bye", "Bye"}));
    EXPECT_EQ(g.SeedEntryCount, 12);
    EXPECT_EQ(markers(), (std::map<int, std::string>{{1, marker(1, false)}}));
    EXPECT_EQ(chart(3).LINE(1), shown(ChartForcedBye(app)));

    positionNext(16);
    EXPECT_EQ(g.NextChartNumber, 3);
    EXPECT_EQ(markers(), (std::map<int, std::string>{{5, marker(3, false)}}));
    pick("Bye");  // a bye on position 3
    ASSERT_TRUE(PositionChartStep(app, g, ChartAction::Set, 16));
    for (int p = 4; p <= 6; ++p) positionNext(16);
    // Position 6 has just been set, and the counter passes 7 to stop at 8.
    EXPECT_EQ(g.NextChartNumber, 8);
    positionNext(16);
    EXPECT_EQ(g.NextChartNumber, 9);
    // The first Undo frees position 8. The second has to free position 6, the last one set before
    // it, because 7 never took an entry.
    ASSERT_TRUE(PositionChartStep(app, g, ChartAction::Undo, 16));
    EXPECT_EQ(g.NextChartNumber, 8);
    ASSERT_TRUE(PositionChartStep(app, g, ChartAction::Undo, 16));
    EXPECT_EQ(g.NextChartNumber, 6);  // over the forced bye on 7
    EXPECT_EQ(markers(), (std::map<int, std::string>{{11, marker(6, false)}}));

    // Positions 6 and 8 are open again, along with those after them, so Done is refused and
    // nothing is committed.
    EXPECT_FALSE(PositionChartStep(app, g, ChartAction::Done, 16));  // not every position is set
    while (g.NextChartNumber <= 16) positionNext(16);
    EXPECT_TRUE(pickList().empty());
    ASSERT_TRUE(PositionChartStep(app, g, ChartAction::Done, 16));

    EXPECT_EQ(slot("112", 1, records::Side::Top), (std::pair<long, std::string>{w[0], "CEN"}));
    EXPECT_EQ(slot("112", 2, records::Side::Top), (std::pair<long, std::string>{0, ""}));  // the bye on 3
    for (int forced : {2, 7, 10, 15}) EXPECT_EQ(lineHolder("112", forced), 0) << forced;
    std::vector<long> onBracket;
    for (int line = 1; line <= 16; ++line)
        if (long h = lineHolder("112", line); h != 0) onBracket.push_back(h);
    std::sort(onBracket.begin(), onBracket.end());
    // Sorting makes the check independent of the lines taken. It needs the numbers returned by
    // enter() to rise in order of entry, and it catches a wrestler who is missing or placed twice.
    EXPECT_EQ(onBracket, w);
    EXPECT_EQ(weightOf("112").HASSEEDED, records::SeedState::Seeded);
    EXPECT_EQ(ui.leftovers(), "");
}

// After position 4 of 4 the counter is 5, past the limit. Undo brings it back to 4 and puts the
// marker into LINE(1), but the other fields of that chart line stay filled.
TEST_F(Steps, UndoPastTheLastPositionKeepsTheLineItDoesNotReset)
{
    build({{"112", "04:WB 3rd"}});
    const std::vector<long> w = enter("112", chartNames(4), "CEN");
    prepare("112", records::SeedMethod::ManualByPosition, PrepareManualByPosition);
    for (int p = 1; p <= 4; ++p) positionNext(4);
    EXPECT_EQ(g.NextChartNumber, 5);
    ASSERT_TRUE(PositionChartStep(app, g, ChartAction::Undo, 4));
    EXPECT_EQ(g.NextChartNumber, 4);
    const records::ShowBrackets line = chart(7);
    EXPECT_EQ(line.LINE(1), marker(4, false));
    EXPECT_EQ(line.LINE(15), "CEN");  // the line keeps its team and wrestler until the next Set
    EXPECT_EQ(line.PAGEBREAK, w[3]);
    EXPECT_EQ(chart(5).LINE(1), ChartPlacement("W3", "CEN"));
    EXPECT_EQ(pickList(), (std::vector<std::string>{"W4"}));
}

TEST_F(Steps, AForcedByeOnTheFirstLineNeverTakesAnEntry)
{
    const std::vector<std::pair<std::string, std::string>> classes{{"112", "16:Dbl Elim 8 Places"},
                                                                    {"119", "16:Dbl Elim 8 Places"}};
    build(classes);
    const long custom = addCustomFormat("12:Dbl Elim 8 Places", "12:First Line Out", {1, 7, 10, 15});
    setFormat("112", custom);
    setFormat("119", custom);

    // Seed steps: seed 1's line is the forced bye, so the chart starts at seed 2 (line 16).
    std::vector<long> w = enter("112", chartNames(12));
    prepare("112", records::SeedMethod::ManualBySeed, PrepareManualBySeed);
    EXPECT_EQ(g.FirstChartNumber, 2);
    EXPECT_EQ(g.NextChartNumber, 2);
    EXPECT_EQ(markers(), (std::map<int, std::string>{{31, marker(2, true)}}));
    EXPECT_EQ(chart(1).LINE(1), shown(ChartForcedBye(app)));
    seedNext();
    EXPECT_EQ(chart(31).LINE(1), ChartPlacement("W1", ""));
    ASSERT_TRUE(SeedChartStep(app, g, ChartAction::Undo));
    EXPECT_EQ(g.NextChartNumber, 2);
    EXPECT_EQ(markers(), (std::map<int, std::string>{{31, marker(2, true)}}));
    // The counter already equals FirstChartNumber, so Undo reports that it did nothing and the
    // list keeps its twelve entries.
    EXPECT_FALSE(SeedChartStep(app, g, ChartAction::Undo));  // never below the first number
    EXPECT_EQ(pickList().size(), 12u);
    while (g.NextChartNumber <= 16) seedNext();
    ASSERT_TRUE(FinishSeedChart(app, g));
    std::vector<long> onBracket;
    for (int line = 1; line <= 16; ++line)
        if (long h = lineHolder("112", line); h != 0) onBracket.push_back(h);
    std::sort(onBracket.begin(), onBracket.end());
    EXPECT_EQ(onBracket, w);  // every wrestler is on the bracket
    // Gives back the first class's files before the second prepare() opens them anew. g is not
    // replaced: it still holds the finished chart, and the preparation has to start it afresh.
    files.reset();

    // Position steps start at position 2 alike.
    w = enter("119", chartNames(12, "P"));
    prepare("119", records::SeedMethod::ManualByPosition, PrepareManualByPosition);
    EXPECT_EQ(g.FirstChartNumber, 2);
    EXPECT_EQ(markers(), (std::map<int, std::string>{{3, marker(2, false)}}));
    while (g.NextChartNumber <= 16) positionNext(16);
    ASSERT_TRUE(PositionChartStep(app, g, ChartAction::Done, 16));
    EXPECT_EQ(lineHolder("119", 1), 0);
    // Position 2 is the first open line, so it takes the first entry of the list.
    EXPECT_EQ(lineHolder("119", 2), w[0]);
    onBracket.clear();
    for (int line = 1; line <= 16; ++line)
        if (long h = lineHolder("119", line); h != 0) onBracket.push_back(h);
    std::sort(onBracket.begin(), onBracket.end());
    EXPECT_EQ(onBracket, w);
    EXPECT_EQ(ui.leftovers(), "");
}

// Six wrestlers on eight lines: the two byes are ordinary entries that must be placed like seeds
// before the commit is accepted.
TEST_F(Steps, TheBySeedCommitStoresTheChartAsSet)
{
    build({{"112", "08:Dbl Elim 8 Places"}});
    const std::vector<long> w = enter("112", chartNames(6));
    prepare("112", records::SeedMethod::ManualBySeed, PrepareManualBySeed);
    // Six wrestlers, then the two "Bye" lines as bye entries.
    EXPECT_EQ(pickList(), (std::vector<std::string>{"W1", "W2", "W3", "W4", "W5", "W6", "Bye", "Bye"}));
    EXPECT_FALSE(FinishSeedChart(app, g));  // only once every seed is given
    for (int seed = 1; seed <= 8; ++seed) seedNext();
    ASSERT_TRUE(FinishSeedChart(app, g));
    // Seeds 1..8 on lines 1 8 5 4 3 6 7 2: the byes (seeds 7 and 8) on lines 7 and 2.
    const int lineOf[] = {1, 8, 5, 4, 3, 6};
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(lineHolder("112", lineOf[k - 1]), w[std::size_t(k - 1)]) << k;
    EXPECT_EQ(lineHolder("112", 7), 0);
    EXPECT_EQ(lineHolder("112", 2), 0);
    // 112 is the sole weight class, so seeding it makes the whole tournament ready.
    EXPECT_EQ(storedMisc().STATUS, records::TourneyStatus::ReadyToEnterResults);
    EXPECT_EQ(ui.leftovers(), "");
}

// A failed Done must leave the record, its buffer, the slots and the chart counter as they were,
// so that the same chart can be committed again.
TEST_F(Steps, ACommitThatCannotApplyTheFormatLeavesTheWeightClassAndTheChartSeeding)
{
    build({{"112", "04:WB 3rd"}});
    const std::vector<long> w = enter("112", chartNames(4));
    prepare("112", records::SeedMethod::ManualByPosition, PrepareManualByPosition);
    for (int p = 1; p <= 4; ++p) positionNext(4);
    const records::Weights stored = weightOf("112");
    // Changed in the buffer alone. The stored record keeps its valid pointer, which is what the
    // comparison below relies on.
    app.Weights.rec.FORMATPTR = 999;  // the catalogue holds no such format
    ui.message("N O T I C E").answer(ui::Ok);
    EXPECT_FALSE(PositionChartStep(app, g, ChartAction::Done, 4));
    EXPECT_EQ(weightOf("112"), stored);
    EXPECT_EQ(app.Weights.rec.FORMATPTR, 999);  // the buffer as it was before Done
    // SlotNotFilled is what the lines carry before a commit, so finding it on all four shows that
    // no placement stayed behind.
    for (int line = 1; line <= 4; ++line) EXPECT_EQ(lineHolder("112", line), records::SlotWrestler::SlotNotFilled);
    EXPECT_EQ(storedMisc().STATUS, records::TourneyStatus::OpenNotFullySetup);
    // Still past the limit of 4: the chart counts as complete, and Done can be repeated without
    // setting a position again.
    EXPECT_EQ(g.NextChartNumber, 5);

    // Still seeding: Done runs again once the format can be read.
    app.Weights.rec.FORMATPTR = stored.FORMATPTR;
    ASSERT_TRUE(PositionChartStep(app, g, ChartAction::Done, 4));
    for (int line = 1; line <= 4; ++line) EXPECT_EQ(lineHolder("112", line), w[std::size_t(line - 1)]);
    EXPECT_EQ(ui.leftovers(), "");
}
