/*
 * Turns a bout card record into a print page from constant tables, one set per card design. The
 * record's placement, orientation and names-only flag select a layout; its description names the
 * paper, the table of data fields and the furniture. BoutCardPage draws the furniture first, then
 * runs each data field through the table of per-layout changes, formats it by its picture and adds
 * it as a text item. Tables are in inches from the printable area, and the drawing functions
 * convert them to mils on the paper. Custom cards differ: their positions come from the record and
 * count from the paper's corner.
 */
#include "printing/bout_cards/bout_card_layouts.h"

#include "print/code_page_437.h"
#include "text/utf8.h"
#include "ui/picture.h"

#include <array>
#include <span>

namespace printing {
namespace {

using print::Align;
using print::Font;
using print::Mils;

constexpr Font arial(int points) { return print::sans(points); }
constexpr Font arialBold(int points) { return print::bold(print::sans(points)); }
constexpr Font heading = print::italic(print::bold(print::sans(10)));
constexpr Font smallHeading = print::italic(print::bold(print::sans(8)));
constexpr Font caption = print::sans(8);

// Standard layouts stand in the printable area, this far in from the paper's top and left.
constexpr Mils areaMargin = 500;

// A text's line height and the width of one character of a picture, by the font's size.
constexpr Mils lineHeight(const Font& f) { return f.points * 17; }
// An estimate, not a font measurement: 10 points gives 80 mils per character, 90 in bold. A field
// 22 characters wide in plain 10 point therefore gets a box of 1760 mils, and a longer text is
// clipped to it.
constexpr Mils characterWidth(const Font& f) { return f.points * 8 + (f.bold ? f.points : 0); }

// The layout's number is used as a shift count, so several layouts fit in one mask. F2Portrait is
// number 4 and gives 16, F3Landscape is number 9 and gives 512.
constexpr unsigned bit(CardLayout l) { return 1u << unsigned(l); }
// The four bits are 16, 32, 64 and 128, together 240. A layout belongs to the group when its own
// bit survives an AND with the mask.
constexpr unsigned verticalLayouts = bit(CardLayout::F2Portrait) | bit(CardLayout::F2PortraitNames) |
                                     bit(CardLayout::F2Landscape) | bit(CardLayout::F2LandscapeNames);
constexpr unsigned customLayouts = bit(CardLayout::F3Portrait) | bit(CardLayout::F3Landscape);

// ---- the card data ---------------------------------------------------------------------

enum class Datum {
    // The order carries no meaning, since the fields are looked up by switch. A new one needs a
    // case in valueOf, or it shows an empty value, and one in customPosition, or custom cards
    // leave it out.
    TourneyName, TourneyDate, Message, Bout, Weight, Round, StartTime,
    Number1, Name1, School1, Comment1,
    Number2, Name2, School2, Comment2,
};

// Comments can be switched off by the record, and the tournament's name and date are left off
// names-only cards. BoutCardPage asks these two before it draws a field.
constexpr bool isComment(Datum d) { return d == Datum::Comment1 || d == Datum::Comment2; }
constexpr bool isTourney(Datum d) { return d == Datum::TourneyName || d == Datum::TourneyDate; }

// Where a datum stands (inches), in what font and picture. A centred datum is centred over
// `span` inches from x; any other is as wide as its picture.
struct DataPlace {
    // A span of 0 means that the picture decides the width. The align member then has no effect,
    // because drawDatum sets numbers to the right and everything else to the left.
    Datum datum;
    double x = 0, y = 0;
    Font font = arial(10);
    const char* picture = "";
    Align align = Align::Left;
    double span = 0;
};

// Takes both ends of the stretch but stores a start and a width: from 1.177 to 6.333 becomes x
// 1.177 with a span of 5.156.
constexpr DataPlace centredOver(Datum d, double from, double to, double y, Font f, const char* picture)
{
    return {d, from, y, f, picture, Align::Centre, to - from};
}

constexpr std::array horizontalPortraitData{
    centredOver(Datum::TourneyName, 1.177, 6.333, 0, print::bold(print::serif(12)), "s60"),
    centredOver(Datum::TourneyDate, 2.260, 5.239, 0.271, arial(12), "s30"),
    centredOver(Datum::Message, 3.177, 4.323, 0.438, arial(10), "s15"),
    DataPlace{Datum::Bout, 1.010, 0.729, arialBold(10), "n6b"},
    DataPlace{Datum::Weight, 2.104, 0.729, arialBold(10), "s5"},
    DataPlace{Datum::Round, 3.479, 0.729, arialBold(10), "s30"},
    DataPlace{Datum::StartTime, 6.552, 0.729, arial(10), "t1b"},
    DataPlace{Datum::Number1, 1.000, 1.073, arial(10), "n2b"},
    DataPlace{Datum::Name1, 1.250, 1.073, arial(10), "s22"},
    DataPlace{Datum::School1, 1.250, 1.260, arial(10), "s40"},
    DataPlace{Datum::Comment1, 1.250, 1.438, arial(10), "s25"},
    DataPlace{Datum::Number2, 4.552, 1.073, arial(10), "n2b"},
    DataPlace{Datum::Name2, 4.802, 1.073, arial(10), "s22"},
    DataPlace{Datum::School2, 4.802, 1.260, arial(10), "s40"},
    DataPlace{Datum::Comment2, 4.802, 1.438, arial(10), "s25"},
};

// The second wrestler's fields stand 2 inches below the first one's, the same distance as between
// the two rows in horizontalLandscapeFurniture, so the two must be moved together. Wrestler
// numbers have no entry here and are not printed on this design.
constexpr std::array horizontalLandscapeData{
    centredOver(Datum::TourneyName, 1.469, 8.542, 0.042, arialBold(14), "s60"),
    centredOver(Datum::TourneyDate, 3.344, 6.657, 0.292, arial(12), "s30"),
    centredOver(Datum::Message, 0.5, 9.5, 0.542, arial(10), "s15"),
    DataPlace{Datum::Bout, 1.073, 0.875, arialBold(10), "n6b"},
    DataPlace{Datum::Weight, 2.615, 0.854, arialBold(10), "s5"},
    DataPlace{Datum::Round, 4.104, 0.875, arialBold(10), "s30"},
    DataPlace{Datum::StartTime, 7.365, 0.885, arialBold(10), "t1b"},
    DataPlace{Datum::Name1, 0.550, 1.750, arialBold(10), "s25"},
    DataPlace{Datum::School1, 0.550, 2.500, arial(10), "s30"},
    DataPlace{Datum::Comment1, 0.550, 2.000, print::italic(arial(8)), "s25"},
    DataPlace{Datum::Name2, 0.550, 3.750, arialBold(10), "s25"},
    DataPlace{Datum::School2, 0.550, 4.500, arial(10), "s30"},
    DataPlace{Datum::Comment2, 0.550, 4.000, print::italic(arial(8)), "s25"},
};

// Wrestlers stand one above the other, 4.5 inches apart like the two score boxes, which start at
// 1.0 and 5.5. The name at 1.500 thus meets the "Name:" label, which is 0.5 below the top of its
// box.
constexpr std::array verticalPortraitData{
    centredOver(Datum::TourneyName, 0.042, 7.469, 0, arialBold(14), "s60"),
    centredOver(Datum::TourneyDate, 1.135, 6.364, 0.219, arial(12), "s30"),
    centredOver(Datum::Message, 3.177, 4.323, 0.438, arial(10), "s15"),
    DataPlace{Datum::Bout, 0.969, 0.750, arialBold(10), "n6b"},
    DataPlace{Datum::Weight, 2.198, 0.750, arialBold(10), "s5"},
    DataPlace{Datum::Round, 3.594, 0.750, arialBold(10), "s30"},
    DataPlace{Datum::StartTime, 6.646, 0.750, arial(10), "t1b"},
    DataPlace{Datum::Number1, 0.958, 1.500, arial(10), "n2b"},
    DataPlace{Datum::Name1, 1.208, 1.500, arial(10), "s22"},
    DataPlace{Datum::School1, 1.208, 1.750, arial(10), "s40"},
    DataPlace{Datum::Comment1, 1.208, 2.000, arial(10), "s25"},
    DataPlace{Datum::Number2, 0.958, 6.000, arial(10), "n2b"},
    DataPlace{Datum::Name2, 1.208, 6.000, arial(10), "s22"},
    DataPlace{Datum::School2, 1.208, 6.250, arial(10), "s40"},
    DataPlace{Datum::Comment2, 1.208, 6.500, arial(10), "s25"},
};

constexpr std::array verticalLandscapeData{
    centredOver(Datum::TourneyName, 1.292, 8.719, 0, arialBold(14), "s60"),
    centredOver(Datum::TourneyDate, 2.385, 7.614, 0.219, arial(12), "s30"),
    centredOver(Datum::Message, 4.427, 5.573, 0.438, arial(10), "s15"),
    DataPlace{Datum::Bout, 0.969, 0.750, arialBold(10), "n6b"},
    DataPlace{Datum::Weight, 2.781, 0.750, arialBold(10), "s5"},
    DataPlace{Datum::Round, 4.177, 0.750, arialBold(10), "s30"},
    DataPlace{Datum::StartTime, 7.146, 0.750, arial(10), "t1b"},
    DataPlace{Datum::Number1, 0.958, 1.500, arial(10), "n2b"},
    DataPlace{Datum::Name1, 1.208, 1.500, arial(10), "s22"},
    DataPlace{Datum::School1, 1.208, 1.750, arial(10), "s40"},
    DataPlace{Datum::Comment1, 1.208, 2.000, arial(10), "s25"},
    DataPlace{Datum::Number2, 0.958, 5.000, arial(10), "n2b"},
    DataPlace{Datum::Name2, 1.208, 5.000, arial(10), "s22"},
    DataPlace{Datum::School2, 1.208, 5.250, arial(10), "s40"},
    DataPlace{Datum::Comment2, 1.208, 5.500, arial(10), "s25"},
};

// The custom layout: no place of its own; the record's position pairs place every field.
constexpr std::array customData{
    DataPlace{Datum::TourneyName, 0, 0, print::bold(print::serif(12)), "s60"},
    DataPlace{Datum::TourneyDate, 0, 0, print::serif(12), "s30"},
    DataPlace{Datum::Message, 0, 0, arial(10), "s15"},
    DataPlace{Datum::Bout, 0, 0, arialBold(10), "n6b"},
    DataPlace{Datum::Weight, 0, 0, arialBold(10), "s5"},
    DataPlace{Datum::Round, 0, 0, arialBold(10), "s30"},
    DataPlace{Datum::StartTime, 0, 0, arial(10), "t1b"},
    DataPlace{Datum::Name1, 0, 0, arial(10), "s22"},
    DataPlace{Datum::School1, 0, 0, arial(10), "s40"},
    DataPlace{Datum::Comment1, 0, 0, arial(10), "s25"},
    DataPlace{Datum::Name2, 0, 0, arial(10), "s22"},
    DataPlace{Datum::School2, 0, 0, arial(10), "s40"},
    DataPlace{Datum::Comment2, 0, 0, arial(10), "s25"},
};

// How a layout's data differ from the table it shares: the names-only cards, the samples,
// the custom page's widths. A value of `keep` (or no picture, no font) leaves it as it is.
constexpr double keep = -1;
// The mark for "unchanged" is -1 and not 0, because 0 is a real place at the edge of the printable
// area. The layouts member is a mask made with bit(), so one entry can serve several layouts.
struct DataChange {
    unsigned layouts;
    bool samplesOnly;
    Datum datum;
    double x = keep, y = keep;
    const char* picture = nullptr;
    std::optional<Font> font{};
    double span = keep;
};

constexpr std::array dataChanges{
    DataChange{bit(CardLayout::F2PortraitNames), false, Datum::StartTime, 6.635},
    DataChange{bit(CardLayout::F2LandscapeNames), false, Datum::Bout, keep, 0.729},
    DataChange{bit(CardLayout::F2LandscapeNames), false, Datum::Weight, keep, 0.729},
    DataChange{bit(CardLayout::F2LandscapeNames), false, Datum::Round, keep, 0.729},
    DataChange{bit(CardLayout::F2LandscapeNames), false, Datum::StartTime, 7.156, 0.729},
    DataChange{bit(CardLayout::F3Portrait), false, Datum::TourneyName, keep, keep, nullptr, {}, 8.115},
    DataChange{bit(CardLayout::F3Landscape), false, Datum::TourneyName, keep, keep, nullptr, {}, 7.219},
    // The samples.
    DataChange{verticalLayouts | customLayouts, true, Datum::Bout, keep, keep, "n5b"},
    DataChange{verticalLayouts | customLayouts, true, Datum::Round, keep, keep, "s20"},
    DataChange{verticalLayouts | customLayouts, true, Datum::Name1, keep, keep, "s25"},
    DataChange{verticalLayouts | customLayouts, true, Datum::Name2, keep, keep, "s25"},
    DataChange{verticalLayouts | customLayouts, true, Datum::School1, keep, keep, "s30"},
    DataChange{verticalLayouts | customLayouts, true, Datum::School2, keep, keep, "s30"},
    DataChange{bit(CardLayout::F2Portrait) | bit(CardLayout::F2PortraitNames), true, Datum::StartTime, 6.229},
    DataChange{bit(CardLayout::F2Landscape) | bit(CardLayout::F2LandscapeNames), true, Datum::StartTime, 6.740},
    DataChange{customLayouts, true, Datum::TourneyName, keep, keep, nullptr, arialBold(12), 6.396},
    DataChange{customLayouts, true, Datum::TourneyDate, keep, keep, nullptr, arial(12)},
    DataChange{bit(CardLayout::F3Landscape), true, Datum::StartTime, keep, keep, nullptr, arialBold(10)},
};

// ---- the furniture of the full cards ---------------------------------------------------

enum class InkKind { Text, Centred, Way, Line, Box, UserDefinedLine };

// One piece of furniture (inches). Text: at x, y. Centred: over x to x2 at y. Way: a way of
// ending at x, y after the short blank line the official marks. Line: from x, y to x2, y2.
// Box: at x, y, x2 wide and y2 high. A Symbol-font mark is a text whose
// bytes are that font's characters.
struct Ink {
    InkKind kind = InkKind::Text;
    double x = 0, y = 0, x2 = 0, y2 = 0;
    const char* text = "";
    Font font = arial(10);
    bool symbol = false;
};

constexpr Ink label(double x, double y, const char* t, Font f = arial(10)) { return {InkKind::Text, x, y, 0, 0, t, f}; }
// The parameters come as from, to, y, while the struct wants y before the far end, so they are
// reordered here. The fourth number, y2, has no use for centred text.
constexpr Ink centred(double from, double to, double y, const char* t, Font f = arial(10))
{
    return {InkKind::Centred, from, y, to, 0, t, f};
}
// The flag at the end tells drawInk to convert the byte from the Symbol font's own encoding. The
// same byte passed through label() would reach the page unconverted.
constexpr Ink mark(double x, double y, const char* symbolByte, Font f = arial(10))
{
    return {InkKind::Text, x, y, 0, 0, symbolByte, f, true};
}
constexpr Ink markOver(double from, double to, double y, const char* symbolByte, Font f = arial(10))
{
    return {InkKind::Centred, from, y, to, 0, symbolByte, f, true};
}
constexpr Ink way(double x, double y, const char* t) { return {InkKind::Way, x, y, 0, 0, t}; }
constexpr Ink line(double x1, double y1, double x2, double y2) { return {InkKind::Line, x1, y1, x2, y2}; }
// Width and height go into x2 and y2, the members that hold an end point for a line. box(2.75,
// 7.615, 4.0, 0.5) therefore reaches to 6.75 and 8.115.
constexpr Ink box(double x, double y, double width, double height) { return {InkKind::Box, x, y, width, height}; }
// Carries no text, because the wording comes from the tournament. drawInk receives it as an
// argument.
constexpr Ink userDefinedLine(double x, double y) { return {InkKind::UserDefinedLine, x, y}; }

// The Symbol font's arrows.
constexpr const char* doubleUp = "\xDD";
// These are single bytes in the Symbol encoding and not UTF-8, so they belong in mark() and
// markOver() only.
constexpr const char* doubleDown = "\xDF";
constexpr const char* singleUp = "\xAD";
constexpr const char* singleDown = "\xAF";

// The blanks to write on are underscores inside the text, so their length follows the font and
// counts towards the width of the text's box.
constexpr const char* timeOut = "Time Out:  1. ______  2. ______  3. ______";
constexpr const char* scoreLine = "Score: ______  -  ______";
constexpr const char* matchTimeLine = "Match Time: __________";
constexpr const char* circleWinner = "Circle Winner  =  X-Out Loser";
constexpr const char* timeEnded = "Time of day match ended:  ____________";
constexpr const char* matLine = "Mat #: _________";
constexpr const char* colorLine = "Color: __________";

// A table of furniture placed with an offset: the parts drawn once per wrestler.
struct InkPart {
    // The span only refers to its table and owns nothing, so it must point at data that outlives
    // it, as the constant arrays here do. Because the offset is added when drawing, the same table
    // can appear several times on a page.
    std::span<const Ink> inks;
    double dx = 0, dy = 0;
};

// ---- horizontal portrait: a score grid under each wrestler, x from the grid's left edge

constexpr std::array horizontalPortraitGrid{
    box(0, 2.0, 3.0, 4.0),
    line(0.75, 2.0, 0.75, 4.0), line(1.5, 2.0, 1.5, 4.0), line(2.25, 2.0, 2.25, 4.0),
    centred(0, 0.75, 2.042, "1st", heading), centred(0.75, 1.5, 2.042, "2nd", heading),
    centred(1.5, 2.25, 2.042, "3rd", heading), centred(2.25, 3.0, 2.042, "Total", heading),
    line(0, 2.25, 3.0, 2.25),
    box(1.25, 2.25, 0.5, 0.75),
    markOver(1.25, 1.5, 2.302, doubleUp), markOver(1.25, 1.5, 2.479, doubleDown), centred(1.25, 1.5, 2.646, "="),
    markOver(1.5, 1.75, 2.302, doubleUp), markOver(1.5, 1.75, 2.479, doubleDown), centred(1.5, 1.75, 2.646, "="),
    line(0, 3.75, 2.25, 3.75),
    line(0, 4.0, 3.0, 4.0),
    // overtime
    centred(0, 0.75, 4.042, "Sudden", smallHeading), centred(0, 0.75, 4.188, "Victory", smallHeading),
    centred(0.75, 1.5, 4.042, "Tiebreaker", smallHeading), centred(0.75, 1.5, 4.188, "1", smallHeading),
    centred(1.5, 2.25, 4.042, "Tiebreaker", smallHeading), centred(1.5, 2.25, 4.188, "2", smallHeading),
    centred(2.25, 3.0, 4.042, "Ultimate", smallHeading), centred(2.25, 3.0, 4.188, "Tiebreaker", smallHeading),
    line(0.75, 4.0, 0.75, 4.375), line(1.5, 4.0, 1.5, 4.375), line(2.25, 4.0, 2.25, 4.375),
    line(0, 4.375, 3.0, 4.375),
    box(0.625, 4.375, 0.25, 0.625), box(1.375, 4.375, 0.25, 0.625), box(2.125, 4.375, 0.25, 0.625),
    markOver(0.625, 0.875, 4.479, doubleUp), markOver(0.625, 0.875, 4.677, doubleDown),
    markOver(1.375, 1.625, 4.479, doubleUp), markOver(1.375, 1.625, 4.677, doubleDown),
    markOver(2.125, 2.375, 4.479, doubleUp), markOver(2.125, 2.375, 4.677, doubleDown),
    line(0, 5.0, 3.0, 5.0),
    centred(0, 1.5, 5.042, "Overtime", heading), centred(0, 1.5, 5.198, "Score", heading),
    centred(1.5, 3.0, 5.042, "Total", heading), centred(1.5, 3.0, 5.198, "Score", heading),
    line(1.5, 5.0, 1.5, 6.0),
    line(0, 5.375, 3.0, 5.375),
};

// Holds what is not repeated by offset. The two time-out lines are written out, 3.5 inches apart
// like the grids, and start at 6.115, just below the grids' bottom edge at 6.0. The user-defined
// way of ending follows the eight fixed ones as the last of their column.
constexpr std::array horizontalPortraitInks{
    label(5.917, 0.417, matLine),
    label(0.5, 0.729, "Match:"), label(1.573, 0.729, "Weight:"), label(2.75, 0.729, "Session:"),
    label(5.781, 0.729, "Can Wrestle:"),
    label(0.5, 1.083, "Name:"), label(0.5, 1.260, "Team:"), label(4.0, 1.083, "Name:"), label(4.0, 1.260, "Team:"),
    label(2.375, 1.646, colorLine), label(5.875, 1.646, colorLine),
    label(0.688, 6.115, timeOut), label(4.188, 6.115, timeOut),
    label(0.865, 6.385, "Blood Time Out: _________________"), label(4.75, 6.385, "Blood Time Out: ____________"),
    label(0.5, 6.656, "___ Decision"), label(0.5, 6.892, "___ Major Decision"), label(0.5, 7.128, "___ Technical Fall"),
    label(0.5, 7.364, "___ Fall"), label(0.5, 7.600, "___ Default"), label(0.5, 7.836, "___ Disqualification"),
    label(0.5, 8.072, "___ Forfeit"), label(0.5, 8.308, "___ Prior Decision"), userDefinedLine(0.5, 8.542),
    label(1.979, 6.656, scoreLine), label(1.979, 6.892, scoreLine),
    label(1.979, 7.128, matchTimeLine), label(1.979, 7.364, matchTimeLine),
    label(4.479, 7.104, timeEnded),
    box(2.75, 7.615, 4.0, 0.5), label(2.792, 7.635, "Winning Wrestler's Signature", caption),
    box(2.75, 8.208, 4.0, 0.5), label(2.792, 8.228, "Official's Signature", caption),
    centred(1.042, 2.969, 9.010, circleWinner), label(4.698, 9.010, "Do NOT Total Points if Fall"),
};

// ---- horizontal landscape: a row per wrestler, y from the row's top

constexpr std::array horizontalLandscapeRow{
    box(0.5, 0, 9.0, 1.5),
    line(3.0, 0, 3.0, 1.5), line(4.75, 0, 4.75, 1.5), line(5.0, 0, 5.0, 1.5),
    line(6.75, 0, 6.75, 1.5), line(7.0, 0, 7.0, 1.5), line(8.75, 0, 8.75, 1.5),
    centred(0.5, 3.0, 0.021, "Name", arialBold(10)),
    line(0.5, 0.75, 3.0, 0.75),
    centred(0.5, 3.0, 0.771, "Team", arialBold(10)),
    markOver(4.75, 5.0, 0.115, singleUp, arialBold(10)), centred(4.75, 5.0, 0.354, "="),
    markOver(4.75, 5.0, 0.604, singleDown, arialBold(10)),
    markOver(6.75, 7.0, 0.115, singleUp, arialBold(10)), centred(6.75, 7.0, 0.354, "="),
    markOver(6.75, 7.0, 0.604, singleDown, arialBold(10)),
};

// An overtime box per wrestler, y from its top.
constexpr std::array horizontalLandscapeOvertime{
    box(0.5, 0, 5.25, 0.75),
    line(1.25, 0, 1.25, 0.75), line(1.5, 0, 1.5, 0.75), line(2.25, 0, 2.25, 0.75), line(2.5, 0, 2.5, 0.75),
    line(3.25, 0, 3.25, 0.75), line(3.5, 0, 3.5, 0.75), line(4.25, 0, 4.25, 0.75), line(5.0, 0, 5.0, 0.75),
    markOver(1.25, 1.5, 0.104, singleUp), markOver(1.25, 1.5, 0.458, singleDown),
    markOver(2.25, 2.5, 0.104, singleUp), markOver(2.25, 2.5, 0.458, singleDown),
    markOver(3.25, 3.5, 0.104, singleUp), markOver(3.25, 3.5, 0.458, singleDown),
};

// The column headings stand here, while the column lines are in the row and overtime tables. "1st"
// is centred from 3.0 to 4.75 because the row has lines at those two places, so moving a column
// means changing both tables.
constexpr std::array horizontalLandscapeInks{
    label(0.5, 0.969, "Match:"), label(1.958, 0.969, "Weight:"), label(3.49, 0.969, "Session:"),
    label(6.521, 0.969, "Can Wrestle:"), label(8.406, 0.969, "Mat #:"),
    line(0.979, 1.1, 1.729, 1.1), line(2.563, 1.1, 3.313, 1.1), line(4.125, 1.1, 6.375, 1.1),
    line(7.427, 1.1, 8.177, 1.1), line(8.885, 1.1, 9.5, 1.1),
    centred(3.0, 4.75, 1.344, "1st", arialBold(10)), centred(5.0, 6.75, 1.344, "2nd", arialBold(10)),
    centred(7.0, 8.75, 1.344, "3rd", arialBold(10)),
    centred(8.75, 9.5, 1.219, "Total", arialBold(8)), centred(8.75, 9.5, 1.344, "Score", arialBold(8)),
    centred(0.5, 1.25, 5.146, "Sudden", arialBold(8)), centred(0.5, 1.25, 5.302, "Victory", arialBold(8)),
    centred(1.5, 2.25, 5.146, "Tiebreaker", arialBold(8)), centred(1.5, 2.25, 5.302, "1", arialBold(8)),
    centred(2.5, 3.25, 5.146, "Tiebreaker", arialBold(8)), centred(2.5, 3.25, 5.302, "2", arialBold(8)),
    centred(3.5, 4.25, 5.146, "Ultimate", arialBold(8)), centred(3.5, 4.25, 5.302, "Tiebreaker", arialBold(8)),
    centred(4.25, 5.0, 5.146, "OT", arialBold(8)), centred(4.25, 5.0, 5.302, "Score", arialBold(8)),
    centred(5.0, 5.75, 5.146, "Total", arialBold(8)), centred(5.0, 5.75, 5.302, "Score", arialBold(8)),
    way(6.625, 5.333, "Decision"), way(6.625, 5.542, "Major Decision"),
    way(6.625, 5.75, "Tech Fall"), way(6.625, 5.938, "Fall"),
    way(8.25, 5.333, "Default"), way(8.25, 5.542, "Disqualification"),
    way(8.25, 5.75, "Forfeit"), way(8.25, 5.938, "Prior Decision"),
    label(7.01, 6.219, "Score/Time"), line(7.74, 6.369, 8.782, 6.369),
    label(5.896, 6.604, "Referee"), line(6.5, 6.754, 9.5, 6.754),
    label(5.938, 7.094, "Winner"), line(6.5, 7.244, 9.5, 7.244),
};

// ---- vertical portrait: a score box per wrestler, y from the box's top

constexpr std::array verticalPortraitBox{
    label(0.5, 0, colorLine), label(0.5, 0.5, "Name:"), label(0.5, 0.75, "Team:"),
    box(4.0, 0, 3.0, 3.5),
    line(4.75, 0, 4.75, 2.25), line(5.5, 0, 5.5, 2.25), line(6.25, 0, 6.25, 3.5),
    centred(4.0, 4.75, 0.042, "1st", heading), centred(4.75, 5.5, 0.042, "2nd", heading),
    centred(5.5, 6.25, 0.042, "3rd", heading), centred(6.25, 7.0, 0.042, "Total:", heading),
    line(4.0, 0.25, 7.0, 0.25),
    box(5.25, 0.25, 0.5, 0.75),
    mark(5.302, 0.302, doubleUp), mark(5.302, 0.479, doubleDown), label(5.302, 0.646, "="),
    mark(5.552, 0.302, doubleUp), mark(5.552, 0.479, doubleDown), label(5.552, 0.646, "="),
    line(4.0, 2.0, 6.25, 2.0), line(4.0, 2.25, 6.25, 2.25), line(4.0, 2.5, 6.25, 2.5),
    centred(4.0, 6.25, 2.292, "Overtime", heading),
    line(5.0, 2.5, 5.0, 3.5), line(5.25, 2.5, 5.25, 3.5),
    mark(5.073, 2.604, doubleUp), mark(5.073, 2.802, doubleDown),
};

// The first score box ends at 4.5 and the second starts at 5.5; the time-out and blood-time lines,
// from 4.521 to 5.240, fill that gap. The ways of ending keep to the left of the boxes, which
// begin at x 4.0.
constexpr std::array verticalPortraitInks{
    label(5.917, 0.5, matLine),
    label(0.5, 0.75, "Match:"), label(1.667, 0.75, "Weight:"), label(2.958, 0.75, "Session:"),
    label(5.604, 0.75, "Can Start:"),
    label(4.188, 4.521, timeOut), label(4.188, 5.240, timeOut),
    label(4.625, 4.75, "Blood Time Out: __________"), label(4.625, 4.979, "Blood Time Out: __________"),
    centred(1.031, 2.958, 2.438, circleWinner),
    label(0.5, 2.75, "___ Decision"), label(0.5, 3.017, "___ Major Decision"), label(0.5, 3.284, "___ Technical Fall"),
    label(0.5, 3.551, "___ Fall"), label(0.5, 3.818, "___ Default"), label(0.5, 4.085, "___ Disqualification"),
    label(0.5, 4.352, "___ Forfeit"), label(0.5, 4.619, "___ Prior Decision"), userDefinedLine(0.5, 4.885),
    label(1.771, 2.75, scoreLine), label(1.771, 3.017, scoreLine),
    label(1.771, 3.284, matchTimeLine), label(1.771, 3.551, matchTimeLine),
    label(0.5, 7.604, timeEnded),
    box(0.5, 7.927, 3.0, 0.5), label(0.542, 7.947, "Winning Wrestler's Signature", caption),
    box(0.5, 8.5, 3.0, 0.5), label(0.542, 8.52, "Official's Signature", caption),
};

// ---- vertical landscape: a score box per wrestler, y from the box's top

constexpr std::array verticalLandscapeBox{
    label(0.5, 0, colorLine), label(0.5, 0.5, "Name:"), label(0.5, 0.75, "Team:"),
    box(4.5, 0, 5.0, 2.5),
    line(5.5, 0, 5.5, 2.25), line(6.5, 0, 6.5, 2.25), line(7.5, 0, 7.5, 2.25),
    centred(4.5, 5.5, 0.042, "1st", heading), centred(5.5, 6.5, 0.042, "2nd", heading),
    centred(6.5, 7.5, 0.042, "3rd", heading), centred(7.5, 9.5, 0.042, "Overtime", heading),
    line(4.5, 0.25, 9.5, 0.25),
    box(6.25, 0.25, 0.5, 0.75),
    mark(6.344, 0.302, doubleUp), mark(6.344, 0.479, doubleDown), label(6.344, 0.646, "="),
    mark(6.594, 0.302, doubleUp), mark(6.594, 0.479, doubleDown), label(6.594, 0.646, "="),
    box(8.375, 0.25, 0.25, 0.5),
    mark(8.448, 0.302, doubleUp), mark(8.448, 0.479, doubleDown),
    line(8.5, 0.75, 8.5, 2.25),
    line(4.5, 2.25, 9.5, 2.25),
    label(5.146, 2.271, "Total:"),
};

// Here the gap between the score boxes runs from 3.5 to 4.5 and takes the time-out lines and the
// winner hint. The text "Can Start:" is also the key by which sampleInkChanges finds its label, so
// a new wording has to be made in both places.
constexpr std::array verticalLandscapeInks{
    label(0.5, 0.75, "Match:"), label(2.25, 0.75, "Weight:"), label(3.542, 0.75, "Session:"),
    label(6.125, 0.75, "Can Start:"), label(8.417, 0.75, matLine),
    label(0.5, 2.385, "___ Decision"), label(0.5, 2.614, "___ Major Decision"), label(0.5, 2.843, "___ Technical Fall"),
    label(0.5, 3.072, "___ Fall"),
    label(2.188, 2.385, scoreLine), label(2.188, 2.614, scoreLine),
    label(2.188, 2.843, matchTimeLine), label(2.188, 3.072, matchTimeLine),
    label(0.5, 3.302, "___ Default"), label(0.5, 3.531, "___ Disqualification"),
    label(2.188, 3.302, "___ Forfeit"), label(2.188, 3.531, "___ Prior Decision"), userDefinedLine(2.188, 3.771),
    label(4.5, 3.604, timeOut), label(4.5, 4.271, timeOut),
    label(7.75, 3.646, "Blood Time Out: __________"), label(7.729, 4.271, "Blood Time Out: __________"),
    centred(6.0, 7.927, 3.958, circleWinner),
    label(0.5, 4.167, timeEnded),
    box(0.5, 5.75, 3.75, 0.5), label(0.542, 5.77, "Winning Wrestler's Signature", caption),
    box(0.5, 6.5, 3.75, 0.5), label(0.542, 6.52, "Official's Signature", caption),
};

// The grid is 3 inches wide, so the offsets 0.5 and 4.0 put the two at 0.5 to 3.5 and 4.0 to 7.0,
// with half an inch between them.
constexpr std::array horizontalPortraitFurniture{
    InkPart{horizontalPortraitInks}, InkPart{horizontalPortraitGrid, 0.5, 0}, InkPart{horizontalPortraitGrid, 4.0, 0},
};
// Rows are 1.5 high and cover 1.5 to 3.0 and 3.5 to 5.0. The overtime boxes are 0.75 high and
// cover 5.5 to 6.25 and 6.5 to 7.25, which just clears the notice at the foot.
constexpr std::array horizontalLandscapeFurniture{
    InkPart{horizontalLandscapeInks},
    InkPart{horizontalLandscapeRow, 0, 1.5}, InkPart{horizontalLandscapeRow, 0, 3.5},
    InkPart{horizontalLandscapeOvertime, 0, 5.5}, InkPart{horizontalLandscapeOvertime, 0, 6.5},
};
// Boxes 3.5 high, from 1.0 to 4.5 and from 5.5 to 9.0.
constexpr std::array verticalPortraitFurniture{
    InkPart{verticalPortraitInks}, InkPart{verticalPortraitBox, 0, 1.0}, InkPart{verticalPortraitBox, 0, 5.5},
};
// Boxes 2.5 high, from 1.0 to 3.5 and from 4.5 to 7.0.
constexpr std::array verticalLandscapeFurniture{
    InkPart{verticalLandscapeInks}, InkPart{verticalLandscapeBox, 0, 1.0}, InkPart{verticalLandscapeBox, 0, 4.5},
};

// Furniture the samples move: the vertical landscape full sample's "Can Start:".
struct InkChange {
    // A piece is found by its layout and its exact text, and x replaces the table's value before
    // the part's offset is added.
    CardLayout layout;
    const char* text;
    double x;
};
// Moves the label from 6.125 to 6.083. Printed cards keep the table's place.
constexpr std::array sampleInkChanges{InkChange{CardLayout::F2Landscape, "Can Start:", 6.083}};

// The notice at the foot of every full card.
constexpr const char* footNotice = "Bout card printed by Korvath";

// ---- the ten layouts -------------------------------------------------------------------

// A full card has furniture and the tournament's name and date; a names-only card only the
// bout's data; a custom card places its fields from the record.
enum class Kind { Full, NamesOnly, Custom };

// Layouts without furniture leave the last span empty, and BoutCardPage goes by that, not by the
// kind, when it decides whether to draw furniture and foot notice. The spans refer to the constant
// tables above.
struct LayoutDescription {
    CardLayout layout;
    const char* report;
    Kind kind;
    print::PageSetup paper;
    std::span<const DataPlace> data;
    std::span<const InkPart> furniture{};
};

// The full card and its names-only partner point to the same data table; where they differ, an
// entry in dataChanges says so. The order of the rows is fixed by the enumeration.
constexpr std::array<LayoutDescription, 10> layouts{{
    {CardLayout::F1Portrait, "PrintBoutCardF1Portrait", Kind::Full, print::letterPortrait, horizontalPortraitData,
     horizontalPortraitFurniture},
    {CardLayout::F1PortraitNames, "PrintBoutCardF1PortraitNames", Kind::NamesOnly, print::letterPortrait,
     horizontalPortraitData},
    {CardLayout::F1Landscape, "PrintBoutCardF1Landscape", Kind::Full, print::letterLandscape, horizontalLandscapeData,
     horizontalLandscapeFurniture},
    {CardLayout::F1LandscapeNames, "PrintBoutCardF1LandscapeNames", Kind::NamesOnly, print::letterLandscape,
     horizontalLandscapeData},
    {CardLayout::F2Portrait, "PrintBoutCardF2Portrait", Kind::Full, print::letterPortrait, verticalPortraitData,
     verticalPortraitFurniture},
    {CardLayout::F2PortraitNames, "PrintBoutCardF2PortraitNames", Kind::NamesOnly, print::letterPortrait,
     verticalPortraitData},
    {CardLayout::F2Landscape, "PrintBoutCardF2Landscape", Kind::Full, print::letterLandscape, verticalLandscapeData,
     verticalLandscapeFurniture},
    {CardLayout::F2LandscapeNames, "PrintBoutCardF2LandscapeNames", Kind::NamesOnly, print::letterLandscape,
     verticalLandscapeData},
    {CardLayout::F3Portrait, "PrintBoutCardF3Portrait", Kind::Custom, print::letterPortrait, customData},
    {CardLayout::F3Landscape, "PrintBoutCardF3Landscape", Kind::Custom, print::letterLandscape, customData},
}};

// descriptionOf finds a layout by its number: each stands at its own place, and every one is there.
static_assert(layouts.size() == std::size_t(CardLayout::F3Landscape) + 1);
// The size check alone would still pass with two rows swapped, and descriptionOf would then hand
// out the wrong card. Comparing each row's layout with its index stops that at compile time.
static_assert([] {
    for (std::size_t i = 0; i < layouts.size(); ++i)
        if (std::size_t(layouts[i].layout) != i) return false;
    return true;
}());

// Indexes without a bounds check, so the argument must be one of the ten enumerators. The
// reference stays valid for the whole run, as the table is constant.
const LayoutDescription& descriptionOf(CardLayout layout) { return layouts[std::size_t(layout)]; }

// ---- drawing ---------------------------------------------------------------------------

constexpr Mils area(double inches) { return areaMargin + print::inches(inches); }

// A text as wide as it can run in its font; texts are clipped to their boxes.
Mils naturalWidth(std::string_view t, const Font& f) { return Mils(text::length(t)) * characterWidth(f) + 100; }

// Coordinates are already mils on the paper, margin included. The box is one line high, 170 mils
// for a 10 point font, so a text is meant to fit one line. An empty text adds no item, which lets
// callers pass optional texts without a test.
void addText(print::Page& page, Mils x, Mils y, Mils width, std::string t, const Font& f, Align align)
{
    if (t.empty()) return;
    page.items.emplace_back(print::TextItem{print::Rect{x, y, width, lineHeight(f)}, std::move(t), f, align});
}

void addLine(print::Page& page, print::Point from, print::Point to)
{
    page.items.emplace_back(print::LineItem{from, to, print::thinLine});
}

// Converts one piece from inches to mils. Positions go through area(), which adds the margin;
// widths and heights go through print::inches(), which does not. The grid's box(0, 2.0, 3.0, 4.0)
// with dx 0.5 gets its corner at 1000, 2500 and a size of 3000 by 4000.
void drawInk(print::Page& page, const Ink& ink, double dx, double dy, const std::string& userDefinedLine)
{
    const double x = ink.x + dx, y = ink.y + dy;
    switch (ink.kind) {
    case InkKind::Text:
    case InkKind::Centred: {
        // Converted before it is measured, so that naturalWidth sees the text that will be printed
        // and not the raw Symbol byte.
        std::string t = ink.symbol ? print::fromSymbolFont(ink.text) : std::string(ink.text);
        const bool centre = ink.kind == InkKind::Centred;
        // The offset shifts both ends alike and so drops out of the width, which is taken from the
        // unshifted values.
        const Mils width = centre ? print::inches(ink.x2 - ink.x) : naturalWidth(t, ink.font);
        addText(page, area(x), area(y), width, std::move(t), ink.font, centre ? Align::Centre : Align::Left);
        break;
    }
    case InkKind::Way:
        // The rule is a quarter inch long, ends 0.05 before the word and lies 0.15 below its top,
        // near the foot of a 10 point line. For "Decision" at 6.625 it runs from 6.325 to 6.575,
        // so a way needs free space to its left.
        addLine(page, {area(x - 0.3), area(y + 0.15)}, {area(x - 0.05), area(y + 0.15)});
        addText(page, area(x), area(y), naturalWidth(ink.text, ink.font), ink.text, ink.font, Align::Left);
        break;
    case InkKind::UserDefinedLine:
        // An empty text is passed on as it is, and addText then leaves the line off the card.
        addText(page, area(x), area(y), naturalWidth(userDefinedLine, ink.font), userDefinedLine, ink.font,
                Align::Left);
        break;
    case InkKind::Line:
        // Both ends take the offset; adding it to the start alone would slant or stretch the lines
        // of a repeated part.
        addLine(page, {area(x), area(y)}, {area(ink.x2 + dx), area(ink.y2 + dy)});
        break;
    case InkKind::Box:
        page.items.emplace_back(print::BoxItem{print::Rect{area(x), area(y), print::inches(ink.x2), print::inches(ink.y2)},
                                               print::thinLine});
        break;
    }
}

void drawFurniture(print::Page& page, const LayoutDescription& d, CardUse use, const std::string& userDefinedLine)
{
    for (const InkPart& part : d.furniture) {
        for (const Ink& ink : part.inks) {
            // The tables are constant, so a sample's change is made on a copy.
            Ink placed = ink;
            if (use == CardUse::Sample)
                for (const InkChange& c : sampleInkChanges)
                    if (c.layout == d.layout && ink.kind == InkKind::Text && std::string_view(ink.text) == c.text)
                        placed.x = c.x;
            drawInk(page, placed, part.dx, part.dy, userDefinedLine);
        }
    }
    // The notice is centred between the margins, so on paper 8500 mils wide the box measures 7500.
    const Mils width = page.setup.width() - 2 * areaMargin;
    // Counted up from the bottom edge: 11000 less the margin of 500 and a line of 136 for the 8
    // point font puts the top at 10364 on an upright letter page.
    const Mils footTop = page.setup.height() - areaMargin - lineHeight(caption);
    addText(page, areaMargin, footTop, width, footNotice, caption, Align::Centre);
}

// Works on its own copy and lays the matching entries over it one after another. For StartTime on
// an F2LandscapeNames sample the first match sets x 7.156 and y 0.729, then the sample entry sets
// x 6.740 and leaves y alone.
DataPlace changed(DataPlace p, CardLayout layout, CardUse use)
{
    for (const DataChange& c : dataChanges) {
        // An entry is skipped unless its mask holds the layout's bit, the field is the same and,
        // for entries marked samplesOnly, the page is a sample. Entries without that mark count
        // for samples too.
        if (!(c.layouts & bit(layout)) || c.datum != p.datum || (c.samplesOnly && use != CardUse::Sample)) continue;
        if (c.x != keep) p.x = c.x;
        if (c.y != keep) p.y = c.y;
        if (c.picture) p.picture = c.picture;
        if (c.font) p.font = *c.font;
        if (c.span != keep) p.span = c.span;
    }
    return p;
}

// Bout, wrestler numbers and time are passed on as numbers and the texts as strings, so that the
// field's picture does the formatting. The record's wrestler fields are indexed from 1.
ui::Value valueOf(Datum d, const records::BoutCard& card, const CardTourney& tourney)
{
    switch (d) {
    case Datum::TourneyName: return ui::Value(tourney.name);
    case Datum::TourneyDate: return ui::Value(tourney.date);
    case Datum::Message: return ui::Value(card.MESSAGE.str());
    case Datum::Bout: return ui::Value(card.MATCHNUM);
    case Datum::Weight: return ui::Value(card.WTCLASS.str());
    case Datum::Round: return ui::Value(card.ROUND.str());
    case Datum::StartTime: return ui::Value(card.TIME);
    case Datum::Number1: return ui::Value(card.WRSNUM(1));
    case Datum::Name1: return ui::Value(card.WRSNAME(1).str());
    case Datum::School1: return ui::Value(card.WRSSCHOOL(1).str());
    case Datum::Comment1: return ui::Value(card.WRSCOMMENT(1).str());
    case Datum::Number2: return ui::Value(card.WRSNUM(2));
    case Datum::Name2: return ui::Value(card.WRSNAME(2).str());
    case Datum::School2: return ui::Value(card.WRSSCHOOL(2).str());
    case Datum::Comment2: return ui::Value(card.WRSCOMMENT(2).str());
    }
    return {};
}

// The custom position pair of a datum, in hundredths of an inch from the paper's corner.
struct PositionPair {
    std::int64_t across = 0, down = 0;
};
PositionPair customPosition(Datum d, const records::BoutCard& c)
{
    // Index 1 is the distance across and index 2 the distance down. For the fields kept per
    // wrestler, the wrestler comes before that index.
    auto pair = [](const auto& across, const auto& down) { return PositionPair{across.scaled(), down.scaled()}; };
    switch (d) {
    case Datum::TourneyName: return pair(c.TRNYNAMEPOS(1), c.TRNYNAMEPOS(2));
    case Datum::TourneyDate: return pair(c.TRNYDATEPOS(1), c.TRNYDATEPOS(2));
    case Datum::Message: return pair(c.MSGPOS(1), c.MSGPOS(2));
    case Datum::Bout: return pair(c.MATCHPOS(1), c.MATCHPOS(2));
    case Datum::Weight: return pair(c.WTPOS(1), c.WTPOS(2));
    case Datum::Round: return pair(c.ROUNDPOS(1), c.ROUNDPOS(2));
    case Datum::StartTime: return pair(c.TIMEPOS(1), c.TIMEPOS(2));
    case Datum::Name1: return pair(c.NAMEPOS(1, 1), c.NAMEPOS(1, 2));
    case Datum::School1: return pair(c.SCHOOLPOS(1, 1), c.SCHOOLPOS(1, 2));
    case Datum::Comment1: return pair(c.WRSCOMMENTPOS(1, 1), c.WRSCOMMENTPOS(1, 2));
    case Datum::Name2: return pair(c.NAMEPOS(2, 1), c.NAMEPOS(2, 2));
    case Datum::School2: return pair(c.SCHOOLPOS(2, 1), c.SCHOOLPOS(2, 2));
    case Datum::Comment2: return pair(c.WRSCOMMENTPOS(2, 1), c.WRSCOMMENTPOS(2, 2));
    // A wrestler's number has no position in the record. The zero pair returned for it is what
    // drawDatum takes as not placed.
    case Datum::Number1:
    case Datum::Number2: break;
    }
    return {};
}

void drawDatum(print::Page& page, const LayoutDescription& d, const DataPlace& p, const records::BoutCard& card,
               const CardTourney& tourney)
{
    // The picture settles three things: how the value is written, how wide the box is when there
    // is no span, and whether the field counts as a number.
    const ui::Picture picture = ui::Picture::parse(p.picture);
    std::string shown = picture.show(valueOf(p.datum, card, tourney));
    const bool number = picture.kind() == ui::Picture::Kind::Number;
    // A span overrides the picture. The first horizontal design's tournament name gets 5156 mils
    // from its span of 5.156, while its "Bout" field gets the picture's width times 90 mils.
    const Mils width = p.span > 0 ? print::inches(p.span) : picture.width() * characterWidth(p.font);
    // With a span the place's own alignment holds, which is Left for the custom card's tournament
    // name: there the span merely sets the width. Without one, numbers are set to the right end of
    // their box.
    const Align align = p.span > 0 ? p.align : number ? Align::Right : Align::Left;
    Mils x = area(p.x), y = area(p.y);
    if (d.kind == Kind::Custom) {
        const PositionPair at = customPosition(p.datum, card);
        // Zero across means that the field is left off the card. Only the first number is tested,
        // so a field with a distance across and zero down is printed at the paper's top edge.
        if (at.across == 0) return;
        // Hundredths of an inch times 10 are mils, and no margin is added: 150 gives 1500, the
        // place that a standard layout reaches with 1.0 inch.
        x = Mils(at.across * 10);
        y = Mils(at.down * 10);
    }
    addText(page, x, y, width, std::move(shown), p.font, align);
}

}  // namespace

std::optional<CardLayout> CardLayoutFor(const records::BoutCard& card)
{
    // Whatever is not zero counts as set, for both flags.
    const bool landscape = card.LANDSCAPE != 0, names = card.NAMEONLY != 0;
    switch (card.FORMAT) {
    case records::NamePlacement::Horizontal:
        return landscape ? (names ? CardLayout::F1LandscapeNames : CardLayout::F1Landscape)
                         : (names ? CardLayout::F1PortraitNames : CardLayout::F1Portrait);
    case records::NamePlacement::Vertical:
        return landscape ? (names ? CardLayout::F2LandscapeNames : CardLayout::F2Landscape)
                         : (names ? CardLayout::F2PortraitNames : CardLayout::F2Portrait);
    // The names-only flag has no effect here, as there is a single custom layout for each
    // orientation. A placement outside the three known ones gives no layout, and callers have to
    // be ready for that.
    case records::NamePlacement::CustomPositions: return landscape ? CardLayout::F3Landscape : CardLayout::F3Portrait;
    default: return std::nullopt;
    }
}

std::optional<CardLayout> FullCardLayoutFor(const records::BoutCard& card)
{
    // A copy is changed so that the caller's record keeps its names-only flag. A vertical
    // landscape card with that flag set yields F2Landscape here, where CardLayoutFor would answer
    // F2LandscapeNames.
    records::BoutCard full = card;
    full.NAMEONLY = 0;
    // Custom cards must be turned away before the lookup, because CardLayoutFor would find them a
    // layout that has no furniture.
    if (full.FORMAT != records::NamePlacement::Horizontal && full.FORMAT != records::NamePlacement::Vertical)
        return std::nullopt;
    return CardLayoutFor(full);
}

// The view refers to a string literal in the table, so callers may keep it.
std::string_view CardReportName(CardLayout layout) { return descriptionOf(layout).report; }

std::string UserDefinedLineText(std::string_view userDefined)
{
    const std::string_view name = kf::clip(userDefined);
    // "UserDef" counts as nothing entered and gives an empty text, which takes the line off the
    // card. The match is exact, letter case included; "Injury" becomes "___ Injury", and an empty
    // name still leaves the blank to mark.
    if (name == "UserDef") return {};
    return "___ " + std::string(name);
}

// Builds the page from the record and tournament it is given and changes neither. Furniture goes
// in before the data, so the items stand in that order on the page.
print::Page BoutCardPage(CardLayout layout, CardUse use, const records::BoutCard& card, const CardTourney& tourney)
{
    const LayoutDescription& d = descriptionOf(layout);
    print::Page page{d.paper, {}};
    // A sample shows the comments whatever the record says. On a printed card the setting must be
    // exactly 1; other non-zero values leave them off, unlike the orientation and names-only
    // flags.
    const bool comments = use == CardUse::Sample || card.PRNCOMMENT == 1;
    // With no furniture the foot notice is left out as well, since drawFurniture adds it.
    if (!d.furniture.empty()) drawFurniture(page, d, use, UserDefinedLineText(tourney.userDefined));
    for (const DataPlace& place : d.data) {
        // Tournament name and date stay in the shared table and are passed over here; the message
        // is still printed on a names-only card.
        if (d.kind == Kind::NamesOnly && isTourney(place.datum)) continue;
        if (isComment(place.datum) && !comments) continue;
        // The changes must be applied before drawing, because drawDatum uses the place as it
        // receives it and knows nothing of samples.
        drawDatum(page, d, changed(place, layout, use), card, tourney);
    }
    return page;
}

}  // namespace printing
