// The rules a bracket drawing follows wherever it is made: the catalogue's sheet planning, its
// text preview and the printed sheets. Which vertical connectors a bout slot turns on or off,
// and the sheets a drawing prints on, with their columns, sizes and lines a page.
#pragma once

#include "core/records/format_layout.h"

#include <array>
#include <string_view>

namespace core {

// The columns of a drawing's line: 1 to 15 (index 0 unused).
inline constexpr int SheetLineColumns = 15;

// Per column, whether a vertical connector runs down its right edge.
using ConnectorColumns = std::array<bool, SheetLineColumns + 1>;

// A bout slot drawn in `column` starts or ends a connector. Right of the main column the
// drawing leads to the right: the connector is the slot's own column's. Left of it the
// drawing leads to the left: it is the column left of the slot. At the main column both.
void ToggleConnectors(ConnectorColumns& on, int column, int mainColumn);

// The match whose winner goes to slot (m, side): the lowest of 1 to m - 1, 0 when none does.
int FindFeedingBout(const records::FormatTables& format, int m, int side);

// A sheet the drawing prints on. Sizes are in thousandths of an inch; a line is 0.125 in high.
struct BracketSheetVariant {
    std::string_view name;  // the report's name
    bool screen;            // for the preview; else printed at once
    bool portrait;
    int columns;
    int columnWidth;
    int fontPoints;  // of the narrow sans face
    int bodyLeft, bodyTop, bodyWidth, bodyHeight;

    constexpr int linesPerPage() const;
};

inline constexpr int BracketSheetLineHeight = 125;

constexpr int BracketSheetVariant::linesPerPage() const { return bodyHeight / BracketSheetLineHeight; }

// The bracket sheets.
inline constexpr std::array<BracketSheetVariant, 8> BracketSheetVariants{{
    {"BracketSheetPrintPortrait", false, true, 6, 1250, 8, 260, 1250, 8000, 8750},
    {"BracketSheetPrintPortraitWide", false, true, 8, 1000, 7, 260, 1250, 8000, 8750},
    {"BracketSheetPrintLandscape", false, false, 8, 1250, 8, 500, 1250, 10000, 6250},
    {"BracketSheetPrintLandscapeWide", false, false, 10, 1000, 7, 500, 1250, 10000, 6250},
    {"BracketSheetShowPortrait", true, true, 6, 1250, 8, 260, 1250, 8000, 8750},
    {"BracketSheetShowPortraitWide", true, true, 8, 1000, 7, 250, 1250, 8000, 9250},
    {"BracketSheetShowLandscape", true, false, 8, 1250, 8, 500, 1250, 10000, 6250},
    {"BracketSheetShowLandscapeWide", true, false, 10, 1000, 7, 500, 1250, 10000, 6750},
}};

// The score sheets on the bracket: the printer sheets' sizes, always through the preview.
inline constexpr std::array<BracketSheetVariant, 4> ScoreSheetBracketVariants{{
    {"ScoreSheetBracketReport6", true, true, 6, 1250, 8, 260, 1250, 8000, 8750},
    {"ScoreSheetBracketReport8Portrait", true, true, 8, 1000, 7, 260, 1250, 8000, 8750},
    {"ScoreSheetBracketReport8", true, false, 8, 1250, 8, 500, 1250, 10000, 6250},
    {"ScoreSheetBracketReport10", true, false, 10, 1000, 7, 500, 1250, 10000, 6250},
}};

// The sheet a drawing of `width` columns goes on; nullptr for a width of 0 or above 10,
// which no sheet prints.
const BracketSheetVariant* BracketSheetVariantFor(int width, bool portrait, bool screen);
const BracketSheetVariant* ScoreSheetBracketVariantFor(int width, bool portrait);

// The widest drawing any sheet prints, and the widest a portrait sheet prints.
constexpr int WidestBracketSheet(bool portraitOnly = false)
{
    int widest = 0;
    for (const BracketSheetVariant& v : BracketSheetVariants)
        if (!portraitOnly || v.portrait) widest = v.columns > widest ? v.columns : widest;
    return widest;
}

// The fewest lines a page holds on the sheets a drawing of this width and orientation goes
// on, printed or on screen: where the catalogue breaks its pages. 0 when no sheet takes it.
int BracketSheetPageLines(int width, bool portrait);

}  // namespace core
