/*
 * Chooses the installed face for a family or for a single character, and cuts a text into runs by
 * that choice. The code point is tested first, and only a character that is neither line drawing
 * nor an arrow falls back to its family's row in the shared table.
 */
#include "print/font_map.h"

#include "text/utf8.h"

#include <algorithm>
#include <cctype>

namespace print {

std::string_view faceOf(FontFamily family)
{
    for (const FamilyFace& f : familyFaces)
        if (f.family == family) return f.face;
    return familyFaces.front().face;
}

std::optional<FontFamily> familyNamed(std::string_view reportFontName)
{
    auto same = [](std::string_view a, std::string_view b) {
        // Given both ends, equal compares lengths too, so "Arial" does not match "Arial Narrow".
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        });
    };
    for (const FamilyFace& f : familyFaces)
        if (same(f.reportName, reportFontName)) return f.family;
    if (same("MS LineDraw", reportFontName)) return FontFamily::Fixed;
    return std::nullopt;
}

bool isLineDrawing(char32_t c) { return c >= 0x2500 && c <= 0x259F; }

bool isArrow(char32_t c) { return c >= 0x2190 && c <= 0x21FF; }

std::string_view faceForCharacter(FontFamily family, char32_t c)
{
    if (isLineDrawing(c)) return lineDrawingFace;
    if (isArrow(c)) return arrowFace;
    return faceOf(family);
}

std::vector<FaceRun> faceRuns(FontFamily family, std::string_view text)
{
    std::vector<FaceRun> runs;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t start = at;
        // The loop relies on text::next moving `at` past the character it returns; the bytes from
        // start to `at` are then copied unchanged. "A┌─B" in Sans gives three runs: "A", "┌─" and
        // "B".
        std::string_view face = faceForCharacter(family, text::next(text, at));
        if (runs.empty() || runs.back().face != face) runs.push_back({face, {}});
        runs.back().text.append(text.substr(start, at - start));
    }
    return runs;
}

}  // namespace print
