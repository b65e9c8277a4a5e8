// The font of a text on a page: one of the four families the reports use, a size in
// points, bold and italic. Which face draws a family is decided in font_map.h alone.
//
//   print::Font title = print::bold(print::serif(12));    // a bold 12-point serif
//   print::Font lines = print::fixed(10);                  // fixed pitch keeps columns
#pragma once

namespace print {

enum class FontFamily {
    Sans,        // proportional sans serif
    NarrowSans,  // condensed sans serif, for the bracket sheets' narrow columns
    Serif,       // proportional serif, for titles
    Fixed,       // fixed pitch, for lines whose columns must align
};

struct Font {
    FontFamily family = FontFamily::Sans;
    int points = 10;
    bool bold = false;
    bool italic = false;
    friend constexpr bool operator==(const Font&, const Font&) = default;
};

constexpr Font sans(int points) { return {FontFamily::Sans, points}; }
constexpr Font narrowSans(int points) { return {FontFamily::NarrowSans, points}; }
constexpr Font serif(int points) { return {FontFamily::Serif, points}; }
constexpr Font fixed(int points) { return {FontFamily::Fixed, points}; }

constexpr Font bold(Font f)
{
    f.bold = true;
    return f;
}

constexpr Font italic(Font f)
{
    f.italic = true;
    return f;
}

}  // namespace print
