// The one place where the reports' fonts become installed faces.
//
// The four families are drawn by the metric-compatible Liberation faces, so a text takes
// the width its layout was written for. Line-drawing characters are drawn in DejaVu Sans
// Mono, whose cells join up, and arrows in DejaVu Sans: the Liberation faces lack some of
// them. A renderer draws each text as runs of one face:
//
//   for (const print::FaceRun& run : print::faceRuns(font.family, text))
//       draw(run.face, run.text);
#pragma once

#include "print/font.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace print {

struct FamilyFace {
    FontFamily family;
    std::string_view face;        // the installed face that draws the family
    std::string_view reportName;  // the font a report layout names for the family
};

inline constexpr std::array<FamilyFace, 4> familyFaces{{
    {FontFamily::Sans, "Liberation Sans", "Arial"},
    {FontFamily::NarrowSans, "Liberation Sans Narrow", "Arial Narrow"},
    {FontFamily::Serif, "Liberation Serif", "Times New Roman"},
    {FontFamily::Fixed, "Liberation Mono", "Courier New"},
}};

inline constexpr std::string_view lineDrawingFace = "DejaVu Sans Mono";
inline constexpr std::string_view arrowFace = "DejaVu Sans";

std::string_view faceOf(FontFamily family);

// The family of a font as a layout names it ("Arial", "Times New Roman", ...).
// "MS LineDraw", a fixed-pitch font with the line-drawing characters, is Fixed.
std::optional<FontFamily> familyNamed(std::string_view reportFontName);

// True for the characters drawn in lineDrawingFace (box drawing, blocks and shades).
bool isLineDrawing(char32_t c);
// True for the characters drawn in arrowFace.
bool isArrow(char32_t c);

// The face that draws character c of a text in the given family.
std::string_view faceForCharacter(FontFamily family, char32_t c);

struct FaceRun {
    std::string_view face;
    std::string text;  // UTF-8
    friend bool operator==(const FaceRun&, const FaceRun&) = default;
};

// A UTF-8 text cut into runs of characters drawn by the same face, in order.
std::vector<FaceRun> faceRuns(FontFamily family, std::string_view text);

}  // namespace print
