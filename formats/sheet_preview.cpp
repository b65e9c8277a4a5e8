#include "formats/sheet_preview.h"

#include "core/formats/bracket_sheet_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace formats {

namespace {

constexpr int Width = 20;        // characters of a column in the text preview
constexpr int MaxSheetColumns = core::SheetLineColumns - 1;  // the sheet writes one column right of the last
constexpr const char* CarriedStandIn = "(yr rec)";

constexpr std::array<const char*, 9> Ordinals{"", "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
// The first index is the slot code less 251, the second the side: code 252 on side 2 reads [1][1],
// "4th Place".
constexpr std::array<std::array<const char*, 2>, 4> PlaceLabels{{
    {"Champion", "RunnerUp"},
    {"3rd Place", "4th Place"},
    {"5th Place", "6th Place"},
    {"7th Place", "8th Place"},
}};

// The sheet's line loop with every bout wrestled and every slot filled: what would stand where.
class Preview {
public:
    explicit Preview(const records::FormatLayout& f) : f_(f)
    {
        width_ = std::clamp<int>(f.MAXWIDE, 0, MaxSheetColumns);
        const int sessions = f.SESSIONS;
        // A session count outside 1 to 32 leaves 0 here, and no cell then toggles a connector.
        lastMatch_ = sessions >= 1 && sessions <= 32 ? f.STARTSTOP(sessions, 2) : 0;
        firstSessionEnd_ = f.STARTSTOP(1, 2);
    }

    std::vector<PreviewLine> run()
    {
        std::vector<PreviewLine> lines;
        const int count = std::clamp<int>(f_.LINES, 0, 255);
        for (int line = 1; line <= count; ++line) lines.push_back(layoutLine(line));
        return lines;
    }

private:
    // Bit 0 of SPACE stands for column 1, so a value of 5 draws columns 1 and 3.
    bool drawn(int line, int column) const { return (std::uint16_t(f_.SPACE(line)) >> (column - 1)) & 1u; }

    // A negative start marks a session that is not in use. abs still lets its matches be found,
    // and sessionInUse then tells them apart: start -9 and stop 12 cover match 10, but it counts
    // as not in use.
    int sessionOf(int match) const
    {
        for (int s = 1; s <= std::min<int>(f_.SESSIONS, 32); ++s)
            if (match >= std::abs(int(f_.STARTSTOP(s, 1))) && match <= f_.STARTSTOP(s, 2)) return s;
        return 0;
    }

    bool sessionInUse(int match) const
    {
        const int s = sessionOf(match);
        return s != 0 && f_.STARTSTOP(s, 1) >= 0;
    }

    // The lowest match whose winner goes to this slot; a place cell finds the bout deciding it.
    int feedingBout(int code, int side) const
    {
        for (int k = 1; k < code && k <= 255; ++k)
            if (f_.WA(k, 1) == code && f_.WA(k, 2) == side) return k;
        return 0;
    }

    std::string slotText(int code, int side, int column)
    {
        if (records::PlaceSlot::IsPlaceSlot(code)) {
            if (code == records::PlaceSlot::FirstSecond && side == records::Side::Top) championKnown_ = true;
            return std::string("*") + Ordinals[std::size_t(records::PlaceOfSlot(code, side))] + "*";
        }
        // Set after layoutLine has used up this line's carried text, so it appears one line down.
        if (code >= 1 && code <= firstSessionEnd_) carried_[std::size_t(column)] = CarriedStandIn;
        return "M" + std::to_string(code) + (side == records::Side::Top ? "t" : "b");
    }

    PreviewLine layoutLine(int line)
    {
        PreviewLine out;
        out.newPage = std::find(f_.PAGEBRK.begin(), f_.PAGEBRK.end(), line) != f_.PAGEBRK.end();
        // Two more than the width: index 0 is unused so that columns count from 1, and the last
        // takes a bout number to the right of the final column.
        std::vector<std::string> text(std::size_t(width_) + 2);
        std::vector<bool> connector(std::size_t(width_) + 2, false);
        for (int c = 1; c <= width_; ++c) {
            const std::size_t at = std::size_t(c);
            connector[at] = connectorOn_[at];  // taken before any cell of the line toggles it
            if (!carried_[at].empty()) {
                text[at] = carried_[at];
                carried_[at].clear();
            } else if (!pending_[at].empty()) {
                text[at] = pending_[at];
                pending_[at].clear();
            }
            if (!drawn(line, c)) continue;
            const int code = f_.POSN(line, c, 1);
            const int side = f_.POSN(line, c, 2);
            text[at] = slotText(code, side, c);
            const int fed = feedingBout(code, side);
            pending_[at].clear();
            if (fed != 0 && sessionInUse(fed)) pending_[at] = "Result " + std::to_string(fed);
            const bool place = records::PlaceSlot::IsPlaceSlot(code);
            if (place && !placeBlock_) carried_[at] = PlaceLabels[std::size_t(code - 251)][std::size_t(side == 2)];
            // Closing the block before the tests below keeps "(end)" from being prefixed or
            // blanked.
            if (code == records::LayoutCode::NothingEither) {
                text[at] = "(end)";
                placeBlock_ = false;
            }
            if (code == records::LayoutCode::PlaceWinnersHeading) {
                text[at] = championKnown_ ? "- Place Winners -" : "";
                placeBlock_ = true;
            } else if (placeBlock_) {
                text[at] = !championKnown_ ? ""
                           : place ? std::string(Ordinals[std::size_t(records::PlaceOfSlot(code, side))]) + " " + text[at]
                                   : text[at];
            }
            if (fed != 0 && !placeBlock_ && sessionInUse(fed)) {
                const int beside = c > f_.MAINCOL ? c - 1 : c + 1;
                if (beside >= 1) {
                    // A left neighbour is already laid out on this line, so its text stays and the
                    // number follows it: "M12t   Bout: 15".
                    std::string& t = text[std::size_t(beside)];
                    const std::string number = "Bout: " + std::to_string(fed);
                    t = t.empty() ? number : t + "   " + number;
                }
            }
            if (code >= 1 && code <= lastMatch_) core::ToggleConnectors(connectorOn_, c, f_.MAINCOL);
        }
        out.text.assign(text.begin() + 1, text.end());
        out.connector.assign(connector.begin() + 1, connector.end());
        return out;
    }

    const records::FormatLayout& f_;
    int width_ = 0;
    int lastMatch_ = 0;
    int firstSessionEnd_ = 0;
    std::array<std::string, 16> carried_{};
    std::array<std::string, 16> pending_{};
    core::ConnectorColumns connectorOn_{};
    bool placeBlock_ = false;
    bool championKnown_ = false;
};

}  // namespace

std::vector<PreviewLine> PreviewSheetLines(const records::FormatLayout& format)
{
    return Preview(format).run();
}

std::string SheetPreview(const records::FormatLayout& format)
{
    std::string out;
    int number = 0;
    for (const PreviewLine& line : PreviewSheetLines(format)) {
        if (line.newPage) out += "---- page ----\n";
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%3d ", ++number);
        std::string text = prefix;
        for (std::size_t c = 0; c < line.text.size(); ++c) {
            // Each column takes 20 characters and one for the connector; with the 4 of the line
            // number, column 3 starts at offset 46.
            std::string cell = line.text[c].substr(0, Width);
            cell.resize(Width, ' ');
            text += cell + (line.connector[c] ? '|' : ' ');
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out += text + "\n";
    }
    return out;
}

}  // namespace formats
