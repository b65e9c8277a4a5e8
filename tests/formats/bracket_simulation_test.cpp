// Every elimination format of the catalogue, wrestled out on its tables alone: wrestlers on
// the bracket lines, a random winner in every bout, winners and losers moved on by WA, LA and
// AUTO the way the advancing engine moves them, byes passed on as the engine passes them.
#include "catalogue_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace formats_test {
namespace {

using records::FormatLayout;

constexpr int Bye = 0;
constexpr int Waiting = -1;

// Placement points that differ for every place, so a wrong sum cannot hide.
constexpr int PlacePoints[9] = {0, 20, 16, 12, 10, 8, 6, 4, 2};

struct Wrestled {
    std::map<std::pair<int, int>, std::vector<int>> placed;  // place slot side -> who was written there
    std::map<int, int> losses;                              // wrestler -> bouts lost before the place bouts
    std::map<int, int> out;                                 // wrestler -> times he left the bracket
    std::map<int, int> points;                              // wrestler -> placement points won
    std::map<int, int> wins;                                // wrestler -> bouts won, byes included
    std::vector<std::string> faults;
};

class Tournament {
public:
    Tournament(const FormatLayout& f, std::vector<bool> entered, unsigned seed) : f_(f), rng_(seed)
    {
        last_ = LastMatch(f);
        for (int line = 1; line <= BracketLines(f); ++line) {
            const int m = (line + 1) / 2, side = records::SideOfLine(line);
            slot_[{m, side}] = entered[std::size_t(line)] ? line : Bye;
        }
    }

    Wrestled wrestle()
    {
        for (int m = 1; m <= last_; ++m) decide(m);
        return std::move(r_);
    }

private:
    int& slot(int m, int side)
    {
        auto [it, added] = slot_.try_emplace({m, side}, Waiting);
        return it->second;
    }

    void write(int match, int side, int who, int from)
    {
        if (records::PlaceSlot::IsPlaceSlot(match)) {
            r_.placed[{match, side}].push_back(who);
            return;
        }
        int& s = slot(match, side);
        if (s != Waiting)
            r_.faults.push_back("match " + std::to_string(match) + " side " + std::to_string(side) +
                                " is written twice (from match " + std::to_string(from) + ")");
        s = who;
    }

    // Copies the linked matches' slots along their destinations, every second link, as the
    // engine's chain walk does.
    void followLinks(int x, int side)
    {
        if (x == 0 || x > last_) return;
        const int a = f_.AUTO(x);
        if (a == 0) return;
        if (side == 3) side = 1;
        write(f_.WA(a, 1), f_.WA(a, 2), slot(a, side), a);
        if (f_.LA(a, 1) != 0) write(f_.LA(a, 1), f_.LA(a, 2), slot(a, 3 - side), a);
        followLinks(f_.AUTO(a), side);
    }

    void decide(int m)
    {
        const int top = slot(m, records::Side::Top), bottom = slot(m, records::Side::Bottom);
        if (top == Waiting || bottom == Waiting) {
            r_.faults.push_back("match " + std::to_string(m) + " is called before both its wrestlers are known");
            return;
        }
        int winnerSide;
        if (top == Bye)
            winnerSide = bottom == Bye ? records::Side::Top : records::Side::Bottom;
        else if (bottom == Bye)
            winnerSide = records::Side::Top;
        else
            winnerSide = std::uniform_int_distribution<int>(1, 2)(rng_);
        const int winner = winnerSide == records::Side::Top ? top : bottom;
        const int loser = winnerSide == records::Side::Top ? bottom : top;
        const bool wrestled = top != Bye && bottom != Bye;

        // A place bout's loser is placed, not eliminated.
        if (wrestled && !records::PlaceSlot::IsPlaceSlot(f_.WA(m, 1))) r_.losses[loser]++;
        // A bye match earns its placement points too.
        if (winner != Bye) {
            r_.points[winner] += PlacePoints[f_.PLACE(m, 1)] - PlacePoints[f_.PLACE(m, 2)];
            r_.wins[winner]++;
        }
        write(f_.WA(m, 1), f_.WA(m, 2), winner, m);
        followLinks(m, winnerSide);
        if (f_.LA(m, 1) != 0)
            write(f_.LA(m, 1), f_.LA(m, 2), loser, m);
        else if (loser != Bye)
            r_.out[loser]++;
        followLinks(f_.AUTO(m), winnerSide);
    }

    const FormatLayout& f_;
    std::mt19937 rng_;
    int last_ = 0;
    std::map<std::pair<int, int>, int> slot_;
    Wrestled r_;
};

std::vector<bool> EveryOpenLine(const FormatLayout& f)
{
    std::vector<bool> entered(65, false);
    for (int line = 1; line <= BracketLines(f); ++line) entered[std::size_t(line)] = f.FORCEBYE(line) == 0;
    return entered;
}

// Each placed wrestler once in one place, everyone else out once, nobody eliminated by a third
// loss: only the bouts for places may beat a wrestler a third time.
void CheckEveryoneEndsOnce(const FormatLayout& f, const std::vector<bool>& entered, const Wrestled& r, bool full)
{
    for (const std::string& fault : r.faults) ADD_FAILURE() << fault;
    std::map<int, int> ends = r.out;
    const int places = PlaceCount(f);
    for (const auto& [slot, who] : r.placed) {
        const int place = records::PlaceOfSlot(slot.first, slot.second);
        EXPECT_LE(place, places);
        EXPECT_EQ(who.size(), 1u) << "place " << place << " is written " << who.size() << " times";
        for (int w : who) {
            if (w == Bye) continue;
            ends[w]++;
            // Placement points go with wins: a wrestler who places after winning a bout (a bye
            // counts) holds his place's points, one who places without a win holds none.
            const bool won = r.wins.count(w) != 0;
            const int points = r.points.count(w) ? r.points.at(w) : 0;
            EXPECT_EQ(points, won ? PlacePoints[place] : 0)
                << "points of the wrestler placed " << place << (won ? " after a win" : " without a win");
        }
    }
    if (full) {
        for (int place = 1; place <= places; ++place) {
            const records::SlotSide s = records::PlaceSlotOfPlace(place);
            auto it = r.placed.find({s.match, s.side});
            ASSERT_TRUE(it != r.placed.end()) << "place " << place << " is never decided";
            ASSERT_EQ(it->second.size(), 1u);
            EXPECT_NE(it->second.front(), Bye) << "place " << place << " goes to a bye";
        }
    }
    for (int line = 1; line <= BracketLines(f); ++line) {
        if (!entered[std::size_t(line)]) continue;
        EXPECT_EQ(ends[line], 1) << "the wrestler of line " << line << " ends " << ends[line] << " times";
        EXPECT_LE(r.losses.count(line) ? r.losses.at(line) : 0, 2) << "the wrestler of line " << line;
        if (r.out.count(line)) {
            EXPECT_EQ(r.points.count(line) ? r.points.at(line) : 0, 0) << "line " << line << " is out";
        }
    }
}

TEST(BracketSimulation, AFullBracketFillsEveryPlaceOnceAndNobodyLosesThreeTimes)
{
    for (const FormatLayout& f : EliminationFormats()) {
        SCOPED_TRACE(f.NAME.str());
        const std::vector<bool> entered = EveryOpenLine(f);
        for (unsigned seed = 1; seed <= 25; ++seed) {
            Wrestled r = Tournament(f, entered, seed).wrestle();
            CheckEveryoneEndsOnce(f, entered, r, true);
            if (HasFailure()) return;
        }
    }
}

// Fewer entries than lines: empty lines are byes, which the bracket passes on like forced byes.
TEST(BracketSimulation, ByesOnRandomLinesStillEndEveryoneOnce)
{
    std::mt19937 draw(7);
    for (const FormatLayout& f : EliminationFormats()) {
        SCOPED_TRACE(f.NAME.str());
        for (unsigned seed = 1; seed <= 10; ++seed) {
            std::vector<bool> entered = EveryOpenLine(f);
            for (int line = 1; line <= BracketLines(f); ++line)
                if (std::uniform_int_distribution<int>(1, 4)(draw) == 1) entered[std::size_t(line)] = false;
            Wrestled r = Tournament(f, entered, seed).wrestle();
            CheckEveryoneEndsOnce(f, entered, r, false);
            if (HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace formats_test
