// Tournament-wide bout numbers, aligned on every weight class's last session.
#include "brackets/builders/bout_numbering.h"

#include <gtest/gtest.h>

using namespace brackets;

namespace {

// A weight class from its sessions' first and last matches.
WeightBracket weight(std::string cls, std::vector<std::pair<int, int>> sessions)
{
    WeightBracket w;
    w.cls = std::move(cls);
    // The session count comes from the list, so a test sets a class's length just by the pairs it
    // gives.
    w.sessions = int(sessions.size());
    for (std::size_t s = 0; s < sessions.size(); ++s) w.startStop[s] = sessions[s];
    return w;
}

// A class's matches run from 1, so its last session's last match is its match count: 3 for A and 7
// for B make 10. Each class needs at least one session, or the index wraps.
BracketSummary summaryOf(std::vector<WeightBracket> weights)
{
    BracketSummary s;
    for (WeightBracket& w : weights) {
        s.matchTotal += w.startStop[std::size_t(w.sessions - 1)].second;
        s.weights.push_back(std::move(w));
    }
    return s;
}

// "A3" for weight class A's match 3, in bout order.
std::vector<std::string> order(const BracketSummary& s, const std::vector<NumberedMatch>& matches)
{
    // A match refers to its class by index, so pass the same summary that was numbered.
    std::vector<std::string> out;
    for (const NumberedMatch& m : matches) out.push_back(s.weights[m.weight].cls + std::to_string(m.match));
    return out;
}

}  // namespace

TEST(BoutNumbering, TheWorkedExampleFromOneAndFromOneHundredAndOne)
{
    // B has three sessions and A two, so B's first runs alone, A's first shares a round with B's
    // second, and both finals fall in the last. Started at 101, the ten bouts end at 110.
    BracketSummary s = summaryOf({weight("A", {{1, 2}, {3, 3}}), weight("B", {{1, 4}, {5, 6}, {7, 7}})});
    for (int start : {1, 101}) {
        auto matches = NumberBouts(s, start);
        ASSERT_TRUE(matches);
        EXPECT_EQ(order(s, *matches), (std::vector<std::string>{"B1", "B2", "B3", "B4", "A1", "A2", "B5", "B6", "A3", "B7"}));
        for (std::size_t i = 0; i < matches->size(); ++i) EXPECT_EQ((*matches)[i].bout, start + int(i));
        EXPECT_EQ((*matches)[8].session, 2);  // A3 is A's second session
    }
}

TEST(BoutNumbering, EqualSessionsGoInListOrderAndAShorterClassStartsLater)
{
    BracketSummary equal = summaryOf({weight("A", {{1, 2}, {3, 3}}), weight("B", {{1, 2}, {3, 3}})});
    EXPECT_EQ(order(equal, *NumberBouts(equal, 1)), (std::vector<std::string>{"A1", "A2", "B1", "B2", "A3", "B3"}));

    // A's two matches wait until B's first session is over, then go ahead of B3 and B4 by list
    // order.
    BracketSummary shorter = summaryOf({weight("A", {{1, 2}, {3, 3}}), weight("B", {{1, 2}, {3, 4}, {5, 5}})});
    EXPECT_EQ(order(shorter, *NumberBouts(shorter, 1)),
              (std::vector<std::string>{"B1", "B2", "A1", "A2", "B3", "B4", "A3", "B5"}));
}

TEST(BoutNumbering, AStoredNegativeFirstMatchCountsByItsValue)
{
    // The -3 is read as 3, which follows match 2 and leaves no gap.
    BracketSummary s = summaryOf({weight("A", {{1, 2}, {-3, 4}, {5, 5}})});
    EXPECT_EQ(order(s, *NumberBouts(s, 1)), (std::vector<std::string>{"A1", "A2", "A3", "A4", "A5"}));
}

TEST(BoutNumbering, FormatsThatDoNotPartitionTheirMatchesOrNumbersPast32767AreRefused)
{
    BracketSummary gap = summaryOf({weight("A", {{1, 2}, {4, 5}})});  // match 3 in no session
    EXPECT_FALSE(NumberBouts(gap, 1));
    // Match 3 falls in both sessions here, so it would get two bout numbers.
    BracketSummary overlap = summaryOf({weight("A", {{1, 3}, {3, 4}})});
    EXPECT_FALSE(NumberBouts(overlap, 1));

    // Ten matches take start to start + 9, so 32758 is the highest start that fits; a start of 0
    // is refused too.
    BracketSummary ten = summaryOf({weight("A", {{1, 10}})});
    EXPECT_TRUE(NumberBouts(ten, 32758));   // 32758 .. 32767
    EXPECT_FALSE(NumberBouts(ten, 32759));  // would end at 32768
    EXPECT_FALSE(NumberBouts(ten, 0));
}
