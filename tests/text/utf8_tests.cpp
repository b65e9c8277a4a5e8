#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
    const char* what;
    std::string bytes;
    bool valid;
};

TEST(TextEncoding, IsUtf8AcceptsOnlyWellFormedSequences)
{
    const Utf8Case cases[] = {
        {"ascii", "Smith, John", true},
        {"empty", "", true},
        {"two-byte", "Zo\xC3\xAB", true},
        {"three-byte euro", "\xE2\x82\xAC", true},
        {"four-byte emoji", "\xF0\x9F\x98\x80", true},
        {"highest code point", "\xF4\x8F\xBF\xBF", true},
        {"Windows-1252 e acute", "Caf\xE9", false},
        {"stray continuation", "\x80", false},
        {"truncated at end", "\xE2\x82", false},
        {"truncated before ascii", "\xC3" "a", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three-byte", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"F5 lead byte", "\xF5\x80\x80\x80", false},
    };
    for (const auto& c : cases) EXPECT_EQ(text::isUtf8(c.bytes), c.valid) << c.what;
}

TEST(TextEncoding, Windows1252MapsEveryByteAsWindowsDoes)
{
    const struct {
        unsigned char byte;
        std::string utf8;
    } cases[] = {
        {0x41, "A"},
        {0x80, "\xE2\x82\xAC"},  // euro sign
        {0x81, "\xC2\x81"},      // undefined: its C1 control
        {0x8A, "\xC5\xA0"},      // S caron
        {0x8D, "\xC2\x8D"},
        {0x8F, "\xC2\x8F"},
        {0x90, "\xC2\x90"},
        {0x93, "\xE2\x80\x9C"},  // left double quotation mark
        {0x94, "\xE2\x80\x9D"},
        {0x96, "\xE2\x80\x93"},  // en dash
        {0x99, "\xE2\x84\xA2"},  // trade mark
        {0x9D, "\xC2\x9D"},
        {0x9F, "\xC5\xB8"},      // Y diaeresis
        {0xA0, "\xC2\xA0"},      // no-break space
        {0xE9, "\xC3\xA9"},      // e acute
        {0xFF, "\xC3\xBF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::fromWindows1252(std::string(1, char(c.byte))), c.utf8) << int(c.byte);

    // Every byte gives exactly one character of valid UTF-8.
    std::string all;
    for (int b = 0; b < 256; ++b) all += char(b);
    std::string converted = text::fromWindows1252(all);
    EXPECT_TRUE(text::isUtf8(converted));
    EXPECT_EQ(text::prefix(converted, 256), converted);
    EXPECT_NE(text::prefix(converted, 255), converted);
}

TEST(TextEncoding, ToUtf8KeepsValidTextAndConvertsTheRest)
{
    EXPECT_EQ(text::toUtf8("Caf\xC3\xA9"), "Caf\xC3\xA9");
    EXPECT_EQ(text::toUtf8("Caf\xE9"), "Caf\xC3\xA9");
    EXPECT_EQ(text::toUtf8("Caf\xC3\xA9", text::Fallback::MacRoman), "Caf\xC3\xA9");
    EXPECT_EQ(text::toUtf8("Caf\x8E", text::Fallback::MacRoman), "Caf\xC3\xA9");
}

TEST(TextEncoding, MacRomanMapsEveryByteAsAppleDoes)
{
    const struct {
        unsigned char byte;
        std::string utf8;
    } cases[] = {
        {0x41, "A"},
        {0x80, "\xC3\x84"},      // A diaeresis
        {0x8E, "\xC3\xA9"},      // e acute
        {0x96, "\xC3\xB1"},      // n tilde
        {0x9C, "\xC3\xBA"},      // u acute
        {0xA5, "\xE2\x80\xA2"},  // bullet
        {0xC6, "\xE2\x88\x86"},  // increment
        {0xCA, "\xC2\xA0"},      // no-break space
        {0xD5, "\xE2\x80\x99"},  // right single quotation mark
        {0xDB, "\xE2\x82\xAC"},  // euro sign
        {0xF0, "\xEF\xA3\xBF"},  // the Apple logo, private use
        {0xFF, "\xCB\x87"},      // caron
    };
    for (const auto& c : cases) EXPECT_EQ(text::fromMacRoman(std::string(1, char(c.byte))), c.utf8) << int(c.byte);

    // Every byte gives exactly one character of valid UTF-8, the upper half none below 0xA0.
    std::string all;
    for (int b = 0; b < 256; ++b) all += char(b);
    const std::string converted = text::fromMacRoman(all);
    EXPECT_TRUE(text::isUtf8(converted));
    EXPECT_EQ(text::length(converted), 256u);
    std::size_t at = text::prefix(converted, 128).size();
    while (at < converted.size()) EXPECT_GE(text::next(converted, at), char32_t(0xA0));
}

}  // namespace
