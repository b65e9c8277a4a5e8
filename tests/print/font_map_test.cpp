/*
 * Pins the tables and sums that turn a layout's fonts and bytes into drawable text: family to
 * face, font name to family, single-byte text to Unicode, and text to width. Faces are chosen by
 * run of characters, since one string can need several. Widths are in mils and are worked out
 * without starting a GUI application.
 */
#include "print/code_page_437.h"
#include "print/font_map.h"
#include "print/text_metrics.h"

#include <gtest/gtest.h>

namespace print {
namespace {

TEST(FontMap, EachFamilyIsDrawnByItsLiberationFace)
{
    EXPECT_EQ(faceOf(FontFamily::Sans), "Liberation Sans");
    EXPECT_EQ(faceOf(FontFamily::NarrowSans), "Liberation Sans Narrow");
    EXPECT_EQ(faceOf(FontFamily::Serif), "Liberation Serif");
    EXPECT_EQ(faceOf(FontFamily::Fixed), "Liberation Mono");
}

// Matching ignores case, as "arial narrow" shows. An unknown name gives no family instead of a
// default, so the choice stays with the caller.
TEST(FontMap, TheLayoutsFontNamesFindTheirFamily)
{
    EXPECT_EQ(familyNamed("Arial"), FontFamily::Sans);
    EXPECT_EQ(familyNamed("arial narrow"), FontFamily::NarrowSans);
    EXPECT_EQ(familyNamed("Times New Roman"), FontFamily::Serif);
    EXPECT_EQ(familyNamed("Courier New"), FontFamily::Fixed);
    EXPECT_EQ(familyNamed("MS LineDraw"), FontFamily::Fixed);
    EXPECT_EQ(familyNamed("Wingdings"), std::nullopt);
}

// A run ends where the face changes, and blanks and digits return to the family's own face: 5 + 3
// + 4 + 1 characters make four runs. Being outside ASCII is not enough to change the face, so
// "Müller" stays whole.
TEST(FontMap, LineDrawingAndArrowsGoToTheDejaVuFacesRunByRun)
{
    std::vector<FaceRun> expected{
        {"Liberation Mono", "Bout "},
        {"DejaVu Sans Mono", "─┼─"},
        {"Liberation Mono", " 12 "},
        {"DejaVu Sans", "⇑"},
    };
    EXPECT_EQ(faceRuns(FontFamily::Fixed, "Bout ─┼─ 12 ⇑"), expected);
    EXPECT_EQ(faceRuns(FontFamily::Serif, "Müller"), (std::vector<FaceRun>{{"Liberation Serif", "Müller"}}));
    EXPECT_TRUE(faceRuns(FontFamily::Sans, "").empty());
}

TEST(CodePage437, LineDrawingBytesBecomeTheirUnicodeCharacters)
{
    struct Case {
        unsigned char byte;
        char32_t character;
    };
    const Case cases[] = {
        // single
        {0xC4, U'─'}, {0xB3, U'│'}, {0xDA, U'┌'}, {0xBF, U'┐'}, {0xC0, U'└'}, {0xD9, U'┘'},
        {0xC3, U'├'}, {0xB4, U'┤'}, {0xC2, U'┬'}, {0xC1, U'┴'}, {0xC5, U'┼'},
        // double
        {0xCD, U'═'}, {0xBA, U'║'}, {0xC9, U'╔'}, {0xBB, U'╗'}, {0xC8, U'╚'}, {0xBC, U'╝'},
        {0xCC, U'╠'}, {0xB9, U'╣'}, {0xCB, U'╦'}, {0xCA, U'╩'}, {0xCE, U'╬'},
        // mixed single and double
        {0xD5, U'╒'}, {0xB8, U'╕'}, {0xD4, U'╘'}, {0xBE, U'╛'}, {0xD6, U'╓'}, {0xB7, U'╖'},
        {0xD3, U'╙'}, {0xBD, U'╜'}, {0xC6, U'╞'}, {0xB5, U'╡'}, {0xC7, U'╟'}, {0xB6, U'╢'},
        {0xD1, U'╤'}, {0xCF, U'╧'}, {0xD2, U'╥'}, {0xD0, U'╨'}, {0xD8, U'╪'}, {0xD7, U'╫'},
        // blocks, letters, ASCII
        {0xB0, U'░'}, {0xDB, U'█'}, {0x82, U'é'}, {0xE1, U'ß'}, {'A', U'A'},
    };
    // Without the cast to int the stream would print the byte as a character and not as a hex
    // number.
    for (const Case& c : cases)
        EXPECT_EQ(codePage437Character(c.byte), c.character) << "byte " << std::hex << int(c.byte);
    EXPECT_EQ(fromCodePage437("\xDA\xC4\xBF x"), "┌─┐ x");
}

TEST(SymbolFont, ArrowBytesBecomeArrows)
{
    EXPECT_EQ(fromSymbolFont("\xDD\xDF\xAD\xAF"), "⇑⇓↑↓");
    EXPECT_EQ(fromSymbolFont("\xAC\xAE\xDC\xDE"), "←→⇐⇒");
    EXPECT_EQ(fromSymbolFont("="), "=");
}

// Three fixed characters at 10 points are 3 x 0.6001 x 138.89 = 250.04 mils, so 250. Rounding each
// character to 83 first would give 249.
TEST(TextMetrics, WidthsFollowTheFaces)
{
    // Liberation Mono: every character 1229/2048 of an em; 10 points are 1000/7.2 mils.
    EXPECT_EQ(textWidth(fixed(10), "abc"), 250);
    EXPECT_EQ(textWidth(fixed(10), ""), 0);
    EXPECT_EQ(textWidth(fixed(20), "abc"), 500);

    std::string name = "Christopher Montgomery";
    EXPECT_LT(textWidth(narrowSans(10), name), textWidth(sans(10), name));
    EXPECT_LT(textWidth(sans(10), name), textWidth(bold(sans(10)), name));
    EXPECT_GT(textWidth(sans(10), "WWW"), textWidth(sans(10), "iii"));
    EXPECT_GT(textWidth(sans(10), "Müller"), textWidth(sans(10), "Mller")) << "other letters count too";
    // 155 mils is about 1.12 times the 138.9 mils of a 10-point em: a line is taller than its
    // point size.
    EXPECT_NEAR(lineHeight(sans(10)), 155, 1);
}

}  // namespace
}  // namespace print
