/*
 * Measures text and line heights from built-in tables of font widths, with no font engine or
 * device, so a layout comes out the same wherever it is computed. textWidth() picks the table of
 * the font, adds up the units of each character and converts the sum to mils. lineHeight() uses
 * the same conversion on a height per family.
 */
#include "print/text_metrics.h"

#include "print/font_map.h"
#include "text/utf8.h"

#include <array>
#include <cstdint>

namespace print {

namespace {

// The widths and heights below are in this unit: 2048 of them are as long as the font's point
// size.
constexpr int unitsPerEm = 2048;

using AsciiWidths = std::array<std::uint16_t, 95>;  // characters 0x20 to 0x7E

// Advance widths in font units, read from the Liberation font files.
constexpr AsciiWidths sansRegular{
    569, 569, 727, 1139, 1139, 1821, 1366, 391, 682, 682, 797, 1196, 569, 682, 569, 569,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 569, 569, 1196, 1196, 1196, 1139,
    2079, 1366, 1366, 1479, 1479, 1366, 1251, 1593, 1479, 569, 1024, 1366, 1139, 1706, 1479, 1593,
    1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933, 1366, 1366, 1251, 569, 569, 569, 961, 1139,
    682, 1139, 1139, 1024, 1139, 1139, 569, 1139, 1139, 455, 455, 1024, 455, 1706, 1139, 1139,
    1139, 1139, 682, 1024, 569, 1139, 1024, 1479, 1024, 1024, 1024, 684, 532, 684, 1196};
// Each full row holds 16 characters, starting at 0x20, so 'A' (0x41) is the second number of the
// third row: 1479 here, 1366 in the regular face.
constexpr AsciiWidths sansBold{
    569, 682, 971, 1139, 1139, 1821, 1479, 487, 682, 682, 797, 1196, 569, 682, 569, 569,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 682, 682, 1196, 1196, 1196, 1251,
    1997, 1479, 1479, 1479, 1479, 1366, 1251, 1593, 1479, 569, 1139, 1479, 1251, 1706, 1479, 1593,
    1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933, 1366, 1366, 1251, 682, 569, 682, 1196, 1139,
    682, 1139, 1251, 1139, 1251, 1139, 682, 1251, 1251, 569, 569, 1139, 569, 1821, 1251, 1251,
    1251, 1251, 797, 1139, 682, 1251, 1139, 1593, 1139, 1139, 1024, 797, 573, 797, 1196};
constexpr AsciiWidths narrowRegular{
    467, 467, 596, 934, 934, 1493, 1120, 322, 559, 559, 653, 981, 467, 559, 467, 467,
    934, 934, 934, 934, 934, 934, 934, 934, 934, 934, 467, 467, 981, 981, 981, 934,
    1704, 1120, 1120, 1212, 1212, 1120, 1026, 1307, 1212, 467, 840, 1120, 934, 1399, 1212, 1307,
    1120, 1307, 1212, 1120, 1026, 1212, 1120, 1585, 1120, 1120, 1026, 467, 467, 467, 788, 934,
    559, 934, 934, 840, 934, 934, 467, 934, 934, 373, 373, 840, 373, 1399, 934, 934,
    934, 934, 559, 840, 467, 934, 840, 1212, 840, 840, 840, 561, 436, 561, 981};
constexpr AsciiWidths narrowBold{
    467, 559, 797, 934, 934, 1493, 1212, 399, 559, 559, 653, 981, 467, 559, 467, 467,
    934, 934, 934, 934, 934, 934, 934, 934, 934, 934, 559, 559, 981, 981, 981, 1026,
    1638, 1212, 1212, 1212, 1212, 1120, 1026, 1307, 1212, 467, 934, 1212, 1026, 1399, 1212, 1307,
    1120, 1307, 1212, 1120, 1026, 1212, 1120, 1585, 1120, 1120, 1026, 559, 467, 559, 981, 934,
    559, 934, 1026, 934, 1026, 934, 559, 1026, 1026, 467, 467, 934, 467, 1493, 1026, 1026,
    1026, 1026, 653, 934, 559, 1026, 934, 1307, 934, 934, 840, 653, 471, 653, 981};
constexpr AsciiWidths serifRegular{
    512, 682, 836, 1024, 1024, 1706, 1593, 369, 682, 682, 1024, 1155, 512, 682, 512, 569,
    1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 569, 569, 1155, 1155, 1155, 909,
    1886, 1479, 1366, 1366, 1479, 1251, 1139, 1479, 1479, 682, 797, 1479, 1251, 1821, 1479, 1479,
    1139, 1479, 1366, 1139, 1251, 1479, 1479, 1933, 1479, 1479, 1251, 682, 569, 682, 961, 1024,
    682, 909, 1024, 909, 1024, 909, 682, 1024, 1024, 569, 569, 1024, 569, 1593, 1024, 1024,
    1024, 1024, 682, 797, 569, 1024, 1024, 1479, 1024, 1024, 909, 983, 410, 983, 1108};
constexpr AsciiWidths serifBold{
    512, 682, 1137, 1024, 1024, 2048, 1706, 569, 682, 682, 1024, 1167, 512, 682, 512, 569,
    1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 682, 682, 1167, 1167, 1167, 1024,
    1905, 1479, 1366, 1479, 1479, 1366, 1251, 1593, 1593, 797, 1024, 1593, 1366, 1933, 1479, 1593,
    1251, 1593, 1479, 1139, 1366, 1479, 1479, 2048, 1479, 1479, 1366, 682, 569, 682, 1190, 1024,
    682, 1024, 1139, 909, 1139, 909, 682, 1024, 1139, 569, 682, 1139, 569, 1706, 1139, 1024,
    1139, 1139, 909, 797, 682, 1139, 1024, 1479, 1024, 1024, 909, 807, 451, 807, 1065};

// One width serves the whole face, so the Fixed family needs no table.
constexpr int fixedWidth = 1229;        // every character of Liberation Mono
constexpr int lineDrawingWidth = 1233;  // every character of DejaVu Sans Mono
constexpr int arrowWidth = 1716;        // the arrows of DejaVu Sans

// The table for a family and weight. Null is no error: it stands for the Fixed family, and
// characterUnits() relies on that.
const AsciiWidths* widthsOf(const Font& font)
{
    switch (font.family) {
    case FontFamily::Sans: return font.bold ? &sansBold : &sansRegular;
    case FontFamily::NarrowSans: return font.bold ? &narrowBold : &narrowRegular;
    case FontFamily::Serif: return font.bold ? &serifBold : &serifRegular;
    case FontFamily::Fixed: break;
    }
    return nullptr;
}

// Line-drawing characters and arrows are tested before the family because they have a face of
// their own, and so the same width in every family.
int characterUnits(const AsciiWidths* widths, char32_t c)
{
    if (isLineDrawing(c)) return lineDrawingWidth;
    if (isArrow(c)) return arrowWidth;
    // Must come before the lookups below, which dereference the table.
    if (!widths) return fixedWidth;
    if (c >= 0x20 && c <= 0x7E) return (*widths)[c - 0x20];
    // Anything else outside the table, such as an accented letter, is an estimate: 1139 units in
    // regular sans, 1251 in bold.
    return (*widths)['n' - 0x20];  // an average letter
}

// Font units of a font at its size, as mils.
Mils toMils(long long units, int points)
{
    // A point is 1/72 inch and a mil 1/1000, hence units * points * 1000 / (2048 * 72); adding
    // half the divisor rounds to nearest. "Team" in regular sans is 1251 + 1139 + 1139 + 1706 =
    // 5235 units, at 10 points 355 mils.
    return static_cast<Mils>((units * points * 1000 + unitsPerEm * 36) / (unitsPerEm * 72));
}

}  // namespace

// Units are summed first and rounded once: ten Fixed characters at 10 points give 833 mils, where
// rounding each to 83 would give 830. Empty text is 0 wide.
Mils textWidth(const Font& font, std::string_view text)
{
    const AsciiWidths* widths = widthsOf(font);
    long long units = 0;
    // The loop has no step of its own: text::next() moves `at` past the UTF-8 character it
    // returns, so a character of several bytes counts once.
    for (std::size_t at = 0; at < text.size();) units += characterUnits(widths, text::next(text, at));
    return toMils(units, font.points);
}

Mils lineHeight(const Font& font)
{
    // Ascent plus descent of each face, in font units.
    int units = 2288;
    // Sans keeps the initial 2288, which at 10 points makes 155 mils. Bold does not change the
    // height.
    switch (font.family) {
    case FontFamily::NarrowSans: units = 2319; break;
    case FontFamily::Serif: units = 2268; break;
    case FontFamily::Fixed: units = 2320; break;
    case FontFamily::Sans: break;
    }
    return toMils(units, font.points);
}

}  // namespace print
