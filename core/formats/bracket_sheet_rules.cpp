/*
 * Works out where a bracket drawing's vertical connectors run, which bout feeds a slot, and which
 * sheet a drawing goes on. Sheet choice takes two steps: the width picks a row of a choice table,
 * then the sheet name in that row is looked up among the header's variants. The page length builds
 * on that lookup.
 */
#include "core/formats/bracket_sheet_rules.h"

#include <algorithm>

namespace core {
namespace {

// Which sheet a drawing goes on, by its width.
struct SheetChoice {
    // Both ends are inclusive, and the first row that holds the width is taken.
    int fromWidth, toWidth;
    std::string_view screenPortrait, screenLandscape, printerPortrait, printerLandscape;
};

constexpr std::array<SheetChoice, 4> bracketSheetChoices{{
    {1, 6, "BracketSheetShowPortrait", "BracketSheetShowLandscape", "BracketSheetPrintPortrait",
     "BracketSheetPrintLandscape"},
    {7, 8, "BracketSheetShowPortraitWide", "BracketSheetShowLandscapeWide", "BracketSheetPrintPortraitWide",
     "BracketSheetPrintLandscapeWide"},
    {9, 9, "BracketSheetShowPortrait", "BracketSheetShowLandscapeWide", "BracketSheetPrintPortrait",
     "BracketSheetPrintLandscapeWide"},
    {10, 10, "BracketSheetShowPortraitWide", "BracketSheetShowLandscapeWide", "BracketSheetPrintPortraitWide",
     "BracketSheetPrintLandscapeWide"},
}};

// The score sheets have no screen variants: portrait and landscape only.
constexpr std::array<SheetChoice, 4> scoreSheetChoices{{
    {1, 6, "", "", "ScoreSheetBracketReport6", "ScoreSheetBracketReport8"},
    {7, 8, "", "", "ScoreSheetBracketReport8Portrait", "ScoreSheetBracketReport8"},
    {9, 9, "", "", "ScoreSheetBracketReport8", "ScoreSheetBracketReport10"},
    {10, 10, "", "", "ScoreSheetBracketReport10", "ScoreSheetBracketReport10"},
}};

// Names must match exactly: a sheet renamed in only one of the two tables yields nullptr.
template <std::size_t N>
const BracketSheetVariant* named(const std::array<BracketSheetVariant, N>& variants, std::string_view name)
{
    for (const BracketSheetVariant& v : variants)
        if (v.name == name) return &v;
    return nullptr;
}

const SheetChoice* choiceFor(const std::array<SheetChoice, 4>& choices, int width)
{
    for (const SheetChoice& c : choices)
        if (width >= c.fromWidth && width <= c.toWidth) return &c;
    return nullptr;
}

}  // namespace

// Each call flips, so one slot starts a connector and the next one in that column ends it. With
// main column 4, a slot in column 6 flips 6, one in column 2 flips 1, and one in column 4 flips
// both 4 and 3.
void ToggleConnectors(ConnectorColumns& on, int column, int mainColumn)
{
    auto flip = [&](int c) {
        if (c >= 1 && c <= SheetLineColumns) on[std::size_t(c)] = !on[std::size_t(c)];
    };
    if (column >= mainColumn) flip(column);
    if (column <= mainColumn && column > 1) flip(column - 1);
}

int FindFeedingBout(const records::FormatTables& format, int m, int side)
{
    // Only winners' destinations are compared, so a slot filled by a loser gives 0.
    for (int k = 1; k < m && k <= 255; ++k)
        if (format.WA(k, 1) == m && format.WA(k, 2) == side) return k;
    return 0;
}

const BracketSheetVariant* BracketSheetVariantFor(int width, bool portrait, bool screen)
{
    const SheetChoice* c = choiceFor(bracketSheetChoices, width);
    if (!c) return nullptr;
    return named(BracketSheetVariants, screen ? (portrait ? c->screenPortrait : c->screenLandscape)
                                              : (portrait ? c->printerPortrait : c->printerLandscape));
}

const BracketSheetVariant* ScoreSheetBracketVariantFor(int width, bool portrait)
{
    const SheetChoice* c = choiceFor(scoreSheetChoices, width);
    return c ? named(ScoreSheetBracketVariants, portrait ? c->printerPortrait : c->printerLandscape) : nullptr;
}

int BracketSheetPageLines(int width, bool portrait)
{
    const BracketSheetVariant* printed = BracketSheetVariantFor(width, portrait, false);
    const BracketSheetVariant* shown = BracketSheetVariantFor(width, portrait, true);
    if (!printed || !shown) return 0;
    // The smaller count fits both sheets: for width 8 in portrait, 8750 / 125 = 70 printed and
    // 9250 / 125 = 74 on screen give 70.
    return std::min(printed->linesPerPage(), shown->linesPerPage());
}

}  // namespace core
