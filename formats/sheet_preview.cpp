#include "formats/sheet_preview.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace formats {

namespace {

constexpr int Width = 13;

std::string CellText(const records::FormatLayout& f, int line, int column)
{
    const int code = f.POSN(line, column, 1);
    const int side = f.POSN(line, column, 2);
    if (code == records::LayoutCode::PlaceWinnersHeading) return "-Places-";
    if (code == records::LayoutCode::NothingEither) return "(end)";
    if (records::PlaceSlot::IsPlaceSlot(code)) {
        static constexpr std::array<const char*, 9> ordinals{"", "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
        return std::string("*") + ordinals[std::size_t(records::PlaceOfSlot(code, side))] + "*";
    }
    return "M" + std::to_string(code) + (side == records::Side::Top ? "t" : "b");
}

}  // namespace

std::string SheetPreview(const records::FormatLayout& f)
{
    std::string out;
    std::array<bool, 16> connector{};
    const int width = std::min<int>(f.MAXWIDE, 14);
    for (int line = 1; line <= f.LINES; ++line) {
        if (std::find(f.PAGEBRK.begin(), f.PAGEBRK.end(), line) != f.PAGEBRK.end()) out += "---- page ----\n";
        char number[8];
        std::snprintf(number, sizeof number, "%3d ", line);
        std::string text = number;
        std::array<bool, 16> drawn = connector;  // the connector of a line is taken before its toggles
        for (int c = 1; c <= width; ++c) {
            std::string cell;
            if ((std::uint16_t(f.SPACE(line)) >> (c - 1)) & 1u) {
                cell = "_" + CellText(f, line, c);
                const int code = f.POSN(line, c, 1);
                if (records::LayoutCode::IsMatchSlot(code)) {
                    if (c > f.MAINCOL) connector[std::size_t(c)] = !connector[std::size_t(c)];
                    if (c == f.MAINCOL && c > 1) connector[std::size_t(c - 1)] = !connector[std::size_t(c - 1)];
                    if (c < f.MAINCOL && c > 1) connector[std::size_t(c - 1)] = !connector[std::size_t(c - 1)];
                }
            }
            cell.resize(Width, ' ');
            text += cell + (drawn[std::size_t(c)] ? '|' : ' ');
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out += text + "\n";
    }
    return out;
}

}  // namespace formats
