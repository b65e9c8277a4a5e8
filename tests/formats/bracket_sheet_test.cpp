// The generated bracket-sheet drawings, read the way the sheet builder reads them.
#include "catalogue_fixture.h"
#include "formats/sheet_preview.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace formats_test {
namespace {

using records::FormatLayout;

struct DrawnCell {
    int line, column, code, side;
};

std::vector<DrawnCell> Cells(const FormatLayout& f)
{
    std::vector<DrawnCell> cells;
    for (int line = 1; line <= f.LINES; ++line)
        for (int c = 1; c <= f.MAXWIDE; ++c)
            if ((std::uint16_t(f.SPACE(line)) >> (c - 1)) & 1u)
                cells.push_back({line, c, f.POSN(line, c, 1), f.POSN(line, c, 2)});
    return cells;
}

// Every slot of every bout is drawn once; a connector opened by a bout's top slot is closed by
// its own bottom slot, so the sheet's vertical lines join each bout's two wrestlers. (A round
// robin's winner slots lie above its last bout and toggle no connector.)
TEST(BracketSheet, EveryBoutIsDrawnOnceWithItsSlotsJoined)
{
    for (const FormatLayout& f : Catalogue().formats) {
        SCOPED_TRACE(f.NAME.str());
        ASSERT_EQ(f.MAINCOL, 0);
        std::map<std::pair<int, int>, int> drawn;
        std::map<int, int> openedBy;  // column -> the match whose top slot opened its connector
        for (const DrawnCell& c : Cells(f)) {
            if (c.code < 1 || c.code > LastMatch(f)) continue;
            drawn[{c.code, c.side}]++;
            if (c.side == records::Side::Top) {
                EXPECT_EQ(openedBy.count(c.column), 0u) << "line " << c.line << " opens a second connector";
                openedBy[c.column] = c.code;
            } else {
                EXPECT_EQ(openedBy[c.column], c.code) << "line " << c.line << " closes another bout's connector";
                openedBy.erase(c.column);
            }
        }
        EXPECT_TRUE(openedBy.empty());
        for (int m = 1; m <= LastMatch(f); ++m)
            for (int side : {1, 2}) EXPECT_EQ((drawn[{m, side}]), 1) << "match " << m << " side " << side;
    }
}

// A winner's slot stands one column right of the bout that feeds it, between that bout's two
// slots: the sheet puts the bout number beside it and the result under it.
TEST(BracketSheet, WinnersStandBetweenTheirBoutsSlotsOneColumnRight)
{
    for (const FormatLayout& f : Catalogue().formats) {
        SCOPED_TRACE(f.NAME.str());
        std::map<std::pair<int, int>, DrawnCell> where;
        for (const DrawnCell& c : Cells(f))
            if (records::LayoutCode::IsMatchSlot(c.code) || (records::PlaceSlot::IsPlaceSlot(c.code) && !where.count({c.code, c.side})))
                where.emplace(std::pair{c.code, c.side}, c);
        for (int m = 1; m <= LastMatch(f); ++m) {
            auto w = where.find({f.WA(m, 1), f.WA(m, 2)});
            if (w == where.end()) continue;  // a runner-up or other place shown only among the place winners
            const DrawnCell& top = where.at({m, 1});
            const DrawnCell& bottom = where.at({m, 2});
            EXPECT_EQ(top.column, bottom.column);
            EXPECT_EQ(w->second.column, top.column + 1) << "winner of " << m;
            EXPECT_GT(w->second.line, top.line) << "winner of " << m;
            EXPECT_LT(w->second.line, bottom.line) << "winner of " << m;
        }
    }
}

// Hiding first-round byes moves a bye's opponent from column 1 into his round-2 slot in column 2.
TEST(BracketSheet, FirstRoundInColumnOneAndRoundTwoInColumnTwo)
{
    for (const FormatLayout& f : EliminationFormats()) {
        SCOPED_TRACE(f.NAME.str());
        const int firstRound = BracketLines(f) / 2;
        std::set<std::pair<int, int>> roundTwo;
        for (int m = 1; m <= firstRound; ++m) roundTwo.insert({f.WA(m, 1), f.WA(m, 2)});
        std::vector<int> lineOrder;
        for (const DrawnCell& c : Cells(f)) {
            if (c.code >= 1 && c.code <= firstRound) {
                EXPECT_EQ(c.column, 1) << "match " << c.code;
                lineOrder.push_back(2 * c.code - 2 + c.side);
            }
            if (roundTwo.count({c.code, c.side})) {
                EXPECT_EQ(c.column, 2) << "match " << c.code;
            }
            if (c.column == 1) {
                EXPECT_TRUE(c.code >= 1 && c.code <= LastMatch(f)) << "line " << c.line;
            }
        }
        std::vector<int> bracketLines(std::size_t(BracketLines(f)));
        for (std::size_t i = 0; i < bracketLines.size(); ++i) bracketLines[i] = int(i) + 1;
        EXPECT_EQ(lineOrder, bracketLines) << "the bracket lines read from the top down";
    }
}

// The place winners appear once the champion's cell has been drawn; inside their block only
// places stand, every awarded place once, from 1st down.
TEST(BracketSheet, ThePlaceBlockFollowsTheChampionAndListsEveryPlace)
{
    for (const FormatLayout& f : EliminationFormats()) {
        SCOPED_TRACE(f.NAME.str());
        bool championSeen = false, inBlock = false, closed = false;
        std::vector<int> listed;
        for (const DrawnCell& c : Cells(f)) {
            if (c.code == records::PlaceSlot::FirstSecond && c.side == records::Side::Top && !inBlock) championSeen = true;
            if (c.code == records::LayoutCode::PlaceWinnersHeading) {
                EXPECT_TRUE(championSeen);
                inBlock = true;
            } else if (c.code == records::LayoutCode::NothingEither) {
                inBlock = false;
                closed = true;
            } else if (inBlock) {
                ASSERT_TRUE(records::PlaceSlot::IsPlaceSlot(c.code)) << "line " << c.line;
                listed.push_back(records::PlaceOfSlot(c.code, c.side));
            }
        }
        EXPECT_TRUE(closed);
        std::vector<int> places(std::size_t(PlaceCount(f)));
        for (std::size_t i = 0; i < places.size(); ++i) places[i] = int(i) + 1;
        EXPECT_EQ(listed, places);
    }
}

// A round robin's places follow the whole round: its sheet shows each round as a pair of
// columns, the bouts' slots and right of them their winner slots, and no cell names a place
// or opens a place-winners block.
TEST(BracketSheet, ARoundRobinShowsEachRoundAsAPairOfColumnsAndNoPlace)
{
    for (const FormatLayout& f : Catalogue().formats) {
        if (!records::IsRoundRobinFormat(f.NAME.view())) continue;
        SCOPED_TRACE(f.NAME.str());
        const int last = LastMatch(f);
        std::map<int, std::set<int>> boutColumns, winnerColumns;  // round -> columns
        for (const DrawnCell& c : Cells(f)) {
            ASSERT_TRUE(c.code >= 1 && c.code <= 2 * last)
                << "line " << c.line << ", column " << c.column << " shows " << c.code;
            if (c.code <= last)
                boutColumns[SessionOf(f, c.code)].insert(c.column);
            else
                winnerColumns[SessionOf(f, c.code - last)].insert(c.column);
        }
        ASSERT_EQ(boutColumns.size(), std::size_t(f.SESSIONS));
        ASSERT_EQ(winnerColumns.size(), std::size_t(f.SESSIONS));
        for (const auto& [round, columns] : boutColumns) {
            ASSERT_EQ(columns.size(), 1u) << "round " << round;
            EXPECT_EQ(winnerColumns[round], std::set<int>{*columns.begin() + 1}) << "round " << round;
        }
        EXPECT_NE(f.PORTRAIT, 0);
    }
}

// Where a text of the previewed sheet stands: line (1-based) and column (1-based), every time.
std::vector<std::pair<int, int>> Find(const std::vector<formats::PreviewLine>& sheet, const std::string& text,
                                      bool within = false)
{
    std::vector<std::pair<int, int>> at;
    for (std::size_t l = 0; l < sheet.size(); ++l)
        for (std::size_t c = 0; c < sheet[l].text.size(); ++c) {
            const std::string& t = sheet[l].text[c];
            const std::size_t p = t.find(text);
            // "Bout: 1" is no "Bout: 12": the number must end the text.
            if (within ? p != std::string::npos && p + text.size() == t.size() : t == text)
                at.emplace_back(int(l) + 1, int(c) + 1);
        }
    return at;
}

// The sheet as it lays out a round robin with every bout wrestled: each bout shows both its
// wrestlers, its bout number beside them and, under its winner slot, its result. (Before each
// bout had a winner slot of its own, a round-robin sheet showed no bout number and no result.)
TEST(BracketSheet, ARoundRobinSheetShowsEveryBoutWithItsNumberAndResult)
{
    for (const char* name : {"04:Round Robin", "12:Round Robin"}) {
        SCOPED_TRACE(name);
        const FormatLayout& f = Format(name);
        const std::vector<formats::PreviewLine> sheet = formats::PreviewSheetLines(f);
        ASSERT_EQ(int(sheet.size()), int(f.LINES));
        const int last = LastMatch(f);
        for (int m = 1; m <= last; ++m) {
            SCOPED_TRACE("bout " + std::to_string(m));
            const std::string n = std::to_string(m);
            const auto top = Find(sheet, "M" + n + "t"), bottom = Find(sheet, "M" + n + "b");
            const auto winner = Find(sheet, "M" + std::to_string(last + m) + "t");
            const auto number = Find(sheet, "Bout: " + n, true), result = Find(sheet, "Result " + n);
            ASSERT_EQ(top.size(), 1u);
            ASSERT_EQ(bottom.size(), 1u);
            ASSERT_EQ(winner.size(), 1u);
            ASSERT_EQ(number.size(), 1u);
            ASSERT_EQ(result.size(), 1u);
            // The number stands beside the bout's two wrestlers, between them.
            EXPECT_EQ(number[0].second, top[0].second);
            EXPECT_EQ(bottom[0].second, top[0].second);
            EXPECT_GT(number[0].first, top[0].first);
            EXPECT_LT(number[0].first, bottom[0].first);
            // The result stands under the winner slot, before the next bout's.
            EXPECT_EQ(result[0].second, winner[0].second);
            EXPECT_GT(result[0].first, winner[0].first);
            EXPECT_LT(result[0].first, winner[0].first + 4);
        }
    }
}

// Sheets of up to 8 columns print portrait (70 lines a page), wider ones landscape (50); no
// page runs over.
TEST(BracketSheet, PagesFitTheSheetChosenForTheWidth)
{
    for (const FormatLayout& f : Catalogue().formats) {
        SCOPED_TRACE(f.NAME.str());
        EXPECT_LE(f.MAXWIDE, 10);
        EXPECT_EQ(f.PORTRAIT != 0, f.MAXWIDE <= 8);
        const int pageLines = f.PORTRAIT ? 70 : 50;
        int pageStart = 1;
        for (int i = 1; i <= 8; ++i) {
            const int next = f.PAGEBRK(i);
            if (next == 0) break;
            EXPECT_GT(next, pageStart);
            EXPECT_LE(next - pageStart, pageLines);
            pageStart = next;
        }
        EXPECT_LE(f.LINES - pageStart + 1, pageLines);
    }
}

}  // namespace
}  // namespace formats_test
