// The loser-drop table: which rounds it offers, the schemes it recognises and applies, the
// moves of a custom order, the row texts and the write-back into WT:LA.
#include "cross_bracketing_fixture.h"

#include <algorithm>

using namespace testing_support;
using namespace brackets;

namespace {

using Scheme = CrossBracketScheme::Value;

class LoserDrops : public CrossBracketingTest {};

// An entry of rows with these targets, their bouts 1, 2, ... and bout numbers alike.
LoserDropEntry entryOf(const std::vector<int>& targets)
{
    LoserDropEntry entry{.session = 1, .count = int(targets.size())};
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const int bout = int(i) + 1;
        entry.rows.push_back({.bout = bout, .boutNumber = bout, .target = targets[i], .targetNumber = targets[i],
                              .text = LoserDropText(bout, targets[i])});
    }
    return entry;
}

}  // namespace

TEST_F(LoserDrops, ADoubleEliminationOffersItsChampionshipRoundsOnly)
{
    build({{"106", "16:Dbl Elim 8 Places"}});
    const LoserDropTable table = tableOf("106");
    // Champ Round 1, Quarterfinals, Semifinals: sessions 1, 2 and 4; the consolation rounds
    // and the finals in between never appear.
    EXPECT_EQ(table.entry(3).session, 1);
    EXPECT_EQ(table.entry(2).session, 2);
    EXPECT_EQ(table.entry(1).session, 4);
    EXPECT_EQ(table.entry(3).count, 8);
    EXPECT_EQ(table.entry(2).count, 4);
    EXPECT_EQ(table.entry(1).count, 2);
    EXPECT_FALSE(table.offered(4));
    EXPECT_FALSE(table.offered(5));
    EXPECT_EQ(table.shown, 3);
    // Round 1 drops straight, the later rounds crossed, as the catalogue writes them.
    EXPECT_EQ(table.entry(3).scheme, CrossBracketScheme::FullStraight);
    EXPECT_EQ(table.entry(2).scheme, CrossBracketScheme::FullCross);
    EXPECT_EQ(table.entry(1).scheme, CrossBracketScheme::FullCross);
    // Round 1's losers fill consolation bouts 13 to 16, top then bottom.
    EXPECT_EQ(targets(table.entry(3)), (std::vector<int>{26, 27, 28, 29, 30, 31, 32, 33}));
    EXPECT_EQ(table.entry(3).rows.front().text, "Loser   1 ->  Top- 13");
}

TEST_F(LoserDrops, EachSchemeOrdersRoundOneAndIsRecognisedAgainAfterStoring)
{
    build({{"106", "16:Dbl Elim 8 Places"}});
    const std::vector<int> rising{26, 27, 28, 29, 30, 31, 32, 33};
    struct Case {
        Scheme scheme;
        std::vector<int> targets;
    };
    const Case cases[] = {
        {CrossBracketScheme::FullStraight, rising},
        {CrossBracketScheme::FullCross, {33, 32, 31, 30, 29, 28, 27, 26}},
        {CrossBracketScheme::SemiStraight, {30, 31, 32, 33, 26, 27, 28, 29}},
        {CrossBracketScheme::SemiCross, {29, 28, 27, 26, 33, 32, 31, 30}},
    };
    // From every scheme to every other: choosing one sorts first, so where it starts from
    // never shows.
    for (const Case& from : cases)
        for (const Case& to : cases) {
            SCOPED_TRACE(std::string(CrossBracketSchemeName(from.scheme)) + " to " +
                         std::string(CrossBracketSchemeName(to.scheme)));
            LoserDropTable table = tableOf("106");
            table.entry(3).scheme = from.scheme;
            ApplyCrossScheme(table.entry(3));
            table.entry(3).scheme = to.scheme;
            ApplyCrossScheme(table.entry(3));
            EXPECT_EQ(targets(table.entry(3)), to.targets);
            // Rows keep their bouts; the texts follow the destinations.
            for (std::size_t r = 0; r < 8; ++r) {
                const LoserDropRow& row = table.entry(3).rows[r];
                EXPECT_EQ(row.bout, int(r) + 1);
                EXPECT_EQ(row.text, LoserDropText(row.boutNumber, row.targetNumber));
            }
            DetectCrossScheme(table, 3);
            EXPECT_EQ(table.entry(3).scheme, to.scheme);

            select("106");
            ASSERT_EQ(WriteLoserDestinations(app, table), kf::Ok);
            const LoserDropTable stored = tableOf("106");
            EXPECT_EQ(stored.entry(3).scheme, to.scheme);
            EXPECT_EQ(targets(stored.entry(3)), to.targets);
            // The other rounds went back as they were.
            EXPECT_EQ(stored.entry(2).scheme, CrossBracketScheme::FullCross);
            EXPECT_EQ(stored.entry(1).scheme, CrossBracketScheme::FullCross);
        }
}

TEST_F(LoserDrops, TheWriteBackPutsEachDestinationOnItsBoutAndSide)
{
    build({{"106", "16:Dbl Elim 8 Places"}});
    LoserDropTable table = tableOf("106");
    table.entry(3).scheme = CrossBracketScheme::SemiCross;
    ApplyCrossScheme(table.entry(3));
    select("106");
    ASSERT_EQ(WriteLoserDestinations(app, table), kf::Ok);
    // Target 29 is match 14 bottom; 26 match 13 top.
    EXPECT_EQ(drops("106", 1, 8), (std::vector<std::pair<int, int>>{
                                      {14, 2}, {14, 1}, {13, 2}, {13, 1}, {16, 2}, {16, 1}, {15, 2}, {15, 1}}));
}

TEST_F(LoserDrops, ACustomOrderAndItsMoves)
{
    LoserDropTable table;
    table.entry(2) = entryOf({1, 2, 4, 3});
    DetectCrossScheme(table, 2);
    EXPECT_EQ(table.entry(2).scheme, CrossBracketScheme::Custom);  // plus, plus, minus: no named pattern

    LoserDropEntry& entry = table.entry(2);
    EXPECT_TRUE(MoveLoserDropRow(entry, 4, -1));
    EXPECT_EQ(targets(entry), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(entry.rows[2].text, LoserDropText(3, 3));
    EXPECT_EQ(entry.rows[3].text, LoserDropText(4, 4));
    EXPECT_TRUE(MoveLoserDropRow(entry, 1, +1));
    EXPECT_EQ(targets(entry), (std::vector<int>{2, 1, 3, 4}));
    // No row above the first, none below the last: nothing moves.
    EXPECT_FALSE(MoveLoserDropRow(entry, 1, -1));
    EXPECT_FALSE(MoveLoserDropRow(entry, 4, +1));
    EXPECT_EQ(targets(entry), (std::vector<int>{2, 1, 3, 4}));
    // Custom keeps the order; any other scheme sorts it first.
    ApplyCrossScheme(entry);
    EXPECT_EQ(targets(entry), (std::vector<int>{2, 1, 3, 4}));
    entry.scheme = CrossBracketScheme::FullStraight;
    ApplyCrossScheme(entry);
    EXPECT_EQ(targets(entry), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(LoserDrops, RecognitionOfEveryPattern)
{
    struct Case {
        std::vector<int> targets;
        int scheme;  // 0: the entry is no longer offered
    };
    const Case cases[] = {
        {{10, 12}, CrossBracketScheme::FullStraight},
        {{12, 10}, CrossBracketScheme::FullCross},
        {{10, 11}, 0},  // both into match 5: nothing to reorder
        {{1, 2, 3, 4}, CrossBracketScheme::FullStraight},
        {{4, 3, 2, 1}, CrossBracketScheme::FullCross},
        {{3, 4, 1, 2}, CrossBracketScheme::SemiStraight},
        {{2, 1, 4, 3}, CrossBracketScheme::SemiCross},
        {{1, 3, 2, 4, 6, 5, 7, 8}, CrossBracketScheme::Custom},  // the first half turns
        {{1, 2, 3, 4, 5, 6, 8, 7}, CrossBracketScheme::Custom},  // the second half turns
        {{7}, 0},                                           // a single loser
        {{1, 2, 3}, CrossBracketScheme::Custom},            // no halves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.targets));
        for (int e = 1; e <= RoundOfEntries; ++e) {
            LoserDropTable table;
            table.entry(e) = entryOf(c.targets);
            table.entry(1) = entryOf({20, 22});  // the round of 4 is its own entry
            if (e == 1) table.entry(1) = entryOf(c.targets);
            DetectCrossScheme(table, e);
            EXPECT_EQ(table.offered(e), c.scheme != 0) << e;
            if (c.scheme != 0) {
                EXPECT_EQ(table.entry(e).scheme, c.scheme) << e;
            }
            // Only the entry recognised is touched.
            if (e != 1) {
                EXPECT_EQ(table.entry(1).count, 2) << e;
            }
        }
    }
}

TEST_F(LoserDrops, SemifinalLosersIntoOneBoutLeaveTheRoundOfFourOut)
{
    build({{"113", "16:WB 3rd, Cons 5th"}, {"120", "08:Single Elim 3rd"}});
    const LoserDropTable wb = tableOf("113");
    EXPECT_FALSE(wb.offered(1));
    EXPECT_TRUE(wb.offered(2));
    EXPECT_TRUE(wb.offered(3));
    EXPECT_EQ(wb.shown, 3);
    // Only the semifinal losers drop, both into the bout for 3rd: nothing to adjust.
    const LoserDropTable single = tableOf("120");
    EXPECT_EQ(single.shown, 0);
    for (int e = 1; e <= RoundOfEntries; ++e) EXPECT_FALSE(single.offered(e)) << e;
}

TEST_F(LoserDrops, RowTextsShowBoutNumbersWhole)
{
    struct Case {
        long bout, target;
        const char* text;
    };
    const Case cases[] = {
        {12, 2 * 20, "Loser  12 ->  Top- 20"},
        {1234, 2 * 1300 + 1, "Loser 1234 ->  Bot-1300"},
        {12345, 2 * 12360, "Loser 12345 ->  Top-12360"},
        {7, 2 * 9 + 1, "Loser   7 ->  Bot-  9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoserDropText(c.bout, c.target), c.text);
        // The list's entry holds it whole.
        EXPECT_EQ(kf::Str<30>(LoserDropText(c.bout, c.target)).str(), c.text);
    }

    // Numbered from 12340, every bout of the bracket has five digits.
    buildFrom(12340, {{"106", "16:Dbl Elim 8 Places"}});
    const LoserDropTable table = tableOf("106");
    for (const LoserDropRow& row : table.entry(3).rows) {
        SCOPED_TRACE(row.text);
        EXPECT_GE(row.boutNumber, 12340);
        EXPECT_EQ(row.text.substr(0, 12), "Loser " + std::to_string(row.boutNumber) + " ");
        EXPECT_TRUE(row.text.ends_with("-" + std::to_string(row.targetNumber / 2)));
    }
}

TEST_F(LoserDrops, TheWriteBackNeverTakesMoreRowsThanTheEntryHas)
{
    build({{"106", "16:Dbl Elim 8 Places"}});
    const records::Weights before = weightOf("106");
    LoserDropTable table = tableOf("106");
    // Three rows of the round of 16, reversed: bouts 4 to 8 keep their destinations.
    LoserDropEntry& entry = table.entry(3);
    entry.count = 3;
    entry.rows.resize(3);
    entry.scheme = CrossBracketScheme::FullCross;
    ApplyCrossScheme(entry);
    records::Weights after = before;
    ApplyLoserDestinations(table, after);
    EXPECT_EQ(std::make_pair(int(after.LA(1, 1)), int(after.LA(1, 2))), std::make_pair(14, 1));
    EXPECT_EQ(std::make_pair(int(after.LA(3, 1)), int(after.LA(3, 2))), std::make_pair(13, 1));
    for (int d = 4; d <= 255; ++d) {
        EXPECT_EQ(after.LA(d, 1), before.LA(d, 1)) << d;
        EXPECT_EQ(after.LA(d, 2), before.LA(d, 2)) << d;
    }
}
