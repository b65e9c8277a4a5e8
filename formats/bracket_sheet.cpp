#include "formats/bracket_sheet.h"

#include "core/formats/bracket_sheet_rules.h"

#include <algorithm>
#include <map>

namespace formats {

namespace {

constexpr int MaxLines = 255;
constexpr int MaxColumns = core::WidestBracketSheet();
constexpr int MaxPortraitColumns = core::WidestBracketSheet(true);
constexpr int PageSplitStep = 16;  // a bracket taller than a page breaks between groups of 8 bouts
constexpr int PlaceBlockColumn = 2;
constexpr int RoundRobinBoutLines = 4;  // top slot, its winner's line, bottom slot, a blank line
constexpr int RoundRobinRoundsPerBand = MaxPortraitColumns / 2;

struct Cell {
    int line, column, code, side;
    bool inPlaceBlock = false;
};

struct Section {
    int first, last;
    bool splittable;
};

class Sheet {
public:
    explicit Sheet(const BracketPlan& plan) : plan_(plan)
    {
        for (int m = 1; m <= plan.lastMatch(); ++m) {
            const records::SlotSide& w = plan.match(m).winner;
            if (w.match != 0) byWinner_.emplace(std::pair{int(w.match), int(w.side)}, m);
        }
    }

    std::vector<std::string> draw(records::FormatLayout& f)
    {
        if (plan_.roundRobin) {
            drawRoundRobin();
        } else {
            drawElimination();
            drawPlaceBlock();
        }
        if (errors_.empty()) check();
        if (errors_.empty()) write(f);
        return std::move(errors_);
    }

private:
    void fail(const std::string& what) { errors_.push_back("\"" + plan_.name + "\": " + what); }

    int winnerFeeder(int match, int side) const
    {
        auto it = byWinner_.find({match, side});
        return it == byWinner_.end() ? 0 : it->second;
    }

    void beginSection(int first)
    {
        sectionFirst_ = first;
        cursor_ = first;
        extent_ = first;
    }

    // A bracket is followed by a blank line; a single place bout's result line separates it
    // from what follows.
    void endSection(bool splittable)
    {
        sections_.push_back({sectionFirst_, extent_, splittable});
        nextFirst_ = extent_ + (splittable ? 2 : 1);
    }

    // A bout slot keeps the line below it for its wrestler's year and record or its feeding
    // bout's result; a place cell keeps two, for its label and the deciding bout's result.
    void cell(int line, int column, int code, int side, bool inPlaceBlock = false)
    {
        cells_.push_back({line, column, code, side, inPlaceBlock});
        int room = inPlaceBlock ? 0 : records::PlaceSlot::IsPlaceSlot(code) ? 2 : 1;
        extent_ = std::max(extent_, line + room);
    }

    int leaf()
    {
        int line = cursor_;
        cursor_ += 2;
        return line;
    }

    int height(int m) const
    {
        int h = 0;
        for (int side : {int(records::Side::Top), int(records::Side::Bottom)})
            if (int k = winnerFeeder(m, side)) h = std::max(h, height(k));
        return h + 1;
    }

    // Draws match m's slots in slotColumn and the bouts that feed them to its left; returns
    // the line of m's winner, midway between the slots. A slot that a loser drops into sits
    // two lines under a fed top slot, which keeps a consolation bracket as tall as its first round.
    int layoutMatch(int m, int slotColumn)
    {
        const int topFeeder = winnerFeeder(m, records::Side::Top);
        const int bottomFeeder = winnerFeeder(m, records::Side::Bottom);
        const int top = topFeeder ? layoutMatch(topFeeder, slotColumn - 1) : leaf();
        int bottom;
        if (bottomFeeder) {
            bottom = layoutMatch(bottomFeeder, slotColumn - 1);
        } else if (topFeeder) {
            bottom = top + 2;
            cursor_ = std::max(cursor_, bottom + 1);
        } else {
            bottom = leaf();
        }
        cell(top, slotColumn, m, records::Side::Top);
        cell(bottom, slotColumn, m, records::Side::Bottom);
        return (top + bottom) / 2;
    }

    void drawElimination()
    {
        int lastRootColumn = 0;
        nextFirst_ = 1;
        for (int slot = records::PlaceSlot::FirstSecond; slot <= records::PlaceSlot::SeventhEighth; ++slot) {
            const int m = winnerFeeder(slot, records::Side::Top);
            if (m == 0) {
                if (slot == records::PlaceSlot::FirstSecond) fail("no bout decides 1st place");
                continue;
            }
            const int h = height(m);
            const bool tree = h > 1 || slot == records::PlaceSlot::FirstSecond;
            const int rootColumn = tree ? h + 1 : std::max(lastRootColumn, 2);
            if (tree) lastRootColumn = rootColumn;
            beginSection(nextFirst_);
            const int line = layoutMatch(m, rootColumn - 1);
            cell(line, rootColumn, slot, records::Side::Top);
            endSection(tree);
        }
    }

    // A round is a pair of columns: its bouts' slots, and right of them each bout's own
    // winner slot on the line between its two wrestlers, where the sheet puts the bout number
    // beside it and the result under it. Up to four rounds stand side by side (a portrait
    // sheet); more go into bands of rounds one under the other, as even as they come. No bout
    // decides a place, so no place cell and no place block follow.
    void drawRoundRobin()
    {
        const int positions = plan_.lines;
        const int rounds = positions - 1;
        const int perRound = positions / 2;
        const int bandCount = (rounds + RoundRobinRoundsPerBand - 1) / RoundRobinRoundsPerBand;
        int round = 1;
        nextFirst_ = 1;
        for (int band = 0; band < bandCount; ++band) {
            const int roundsHere = rounds / bandCount + (band < rounds % bandCount ? 1 : 0);
            const int first = nextFirst_;
            beginSection(first);
            for (int r = 0; r < roundsHere; ++r, ++round) {
                const int slotColumn = 2 * r + 1;
                for (int i = 0; i < perRound; ++i) {
                    const int m = (round - 1) * perRound + i + 1;
                    const records::SlotSide& winner = plan_.match(m).winner;
                    const int top = first + RoundRobinBoutLines * i;
                    cell(top, slotColumn, m, records::Side::Top);
                    cell(top + 1, slotColumn + 1, winner.match, winner.side);
                    cell(top + 2, slotColumn, m, records::Side::Bottom);
                }
            }
            endSection(false);
            ++nextFirst_;  // a blank line between bands
        }
    }

    // Heading, the awarded places from 1st down, closing cell: the place winners once the
    // champion is known.
    void drawPlaceBlock()
    {
        beginSection(nextFirst_);
        int line = sectionFirst_;
        cell(line++, PlaceBlockColumn, records::LayoutCode::PlaceWinnersHeading, records::Side::Top, true);
        for (int place = 1; place <= plan_.places; ++place) {
            const records::SlotSide slot = records::PlaceSlotOfPlace(place);
            cell(line++, PlaceBlockColumn, slot.match, slot.side, true);
        }
        cell(line, PlaceBlockColumn, records::LayoutCode::NothingEither, records::Side::Top, true);
        endSection(false);
    }

    // The drawing's rules: one cell per place, a free line under every cell, the sheet's limits.
    void check()
    {
        std::map<int, std::vector<int>> byColumn;
        std::map<std::pair<int, int>, int> taken;
        for (const Cell& c : cells_) {
            if (c.line < 1 || c.line > MaxLines) fail("the drawing needs line " + std::to_string(c.line));
            if (c.column < 1 || c.column > MaxColumns) fail("the drawing needs column " + std::to_string(c.column));
            if (taken[{c.line, c.column}]++ > 0)
                fail("two cells at line " + std::to_string(c.line) + ", column " + std::to_string(c.column));
            if (!c.inPlaceBlock) byColumn[c.column].push_back(c.line);
        }
        for (auto& [column, lines] : byColumn) {
            std::sort(lines.begin(), lines.end());
            for (std::size_t i = 1; i < lines.size(); ++i)
                if (lines[i] - lines[i - 1] < 2)
                    fail("cells crowd column " + std::to_string(column) + " at line " + std::to_string(lines[i]));
        }
    }

    int maxColumn() const
    {
        int width = 0;
        for (const Cell& c : cells_) width = std::max(width, c.column);
        return width;
    }

    // Sections start a new page when they do not fit on the current one; a bracket taller than
    // a page breaks at a group of bouts.
    std::vector<int> pageBreaks(int pageLines)
    {
        std::vector<int> breaks;
        int pageStart = 1;
        for (const Section& s : sections_) {
            if (s.last - pageStart + 1 <= pageLines) continue;
            if (s.first > pageStart) {
                breaks.push_back(s.first);
                pageStart = s.first;
            }
            while (s.last - pageStart + 1 > pageLines) {
                int cut = s.splittable ? s.first + (pageStart + pageLines - s.first) / PageSplitStep * PageSplitStep : 0;
                if (cut <= pageStart) cut = pageStart + pageLines;
                breaks.push_back(cut);
                pageStart = cut;
            }
        }
        return breaks;
    }

    void write(records::FormatLayout& f)
    {
        f.POSN.clear();
        f.SPACE.clear();
        f.PAGEBRK.clear();
        for (const Cell& c : cells_) {
            f.POSN(c.line, c.column, 1) = kf::Byte(c.code);
            f.POSN(c.line, c.column, 2) = kf::Byte(c.side);
            f.SPACE(c.line) = kf::Short(f.SPACE(c.line) | (1 << (c.column - 1)));
        }
        int lines = 0;
        for (const Section& s : sections_) lines = std::max(lines, s.last);
        const int width = maxColumn();
        f.LINES = kf::Short(lines);
        f.MAXWIDE = kf::Byte(width);
        f.MAINCOL = 0;  // every column leads to the right: first round in column 1
        f.PORTRAIT = width <= MaxPortraitColumns ? 1 : 0;
        std::vector<int> breaks = pageBreaks(core::BracketSheetPageLines(width, f.PORTRAIT != 0));
        if (breaks.size() > 8) {
            fail("the sheet needs " + std::to_string(breaks.size()) + " page breaks; at most 8");
            return;
        }
        for (std::size_t i = 0; i < breaks.size(); ++i) f.PAGEBRK(int(i) + 1) = kf::Byte(breaks[i]);
    }

    const BracketPlan& plan_;
    std::map<std::pair<int, int>, int> byWinner_;  // (match or place slot, side) -> the match whose winner goes there
    std::vector<Cell> cells_;
    std::vector<Section> sections_;
    std::vector<std::string> errors_;
    int sectionFirst_ = 1;
    int cursor_ = 1;
    int extent_ = 1;
    int nextFirst_ = 1;
};

}  // namespace

std::vector<std::string> DrawBracketSheet(const BracketPlan& plan, records::FormatLayout& format)
{
    return Sheet(plan).draw(format);
}

}  // namespace formats
