// Telling Windows-1252 from Mac OS Roman by the bytes: names as Western programs write them,
// encoded both ways, must each be read right or left undecided, never read wrong.
#include "text/fallback_choice.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

// The bytes `utf8` is written as in the encoding; none when a character has no byte there.
std::optional<std::string> encoded(std::string_view utf8, text::Fallback fallback)
{
    std::map<char32_t, char> byteOf;
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, char(b));
        const std::string one =
            fallback == text::Fallback::MacRoman ? text::fromMacRoman(byte) : text::fromWindows1252(byte);
        std::size_t at = 0;
        byteOf.emplace(text::next(one, at), char(b));
    }
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto found = byteOf.find(text::next(utf8, at));
        if (found == byteOf.end()) return std::nullopt;
        out += found->second;
    }
    return out;
}

const char* nameOf(std::optional<text::Fallback> f) { return f ? text::fallbackName(*f) : "undecided"; }

TEST(FallbackChoice, WesternNamesAreReadRightOrLeftUndecidedNeverReadWrong)
{
    // clang-format off
    const char* const told[] = {   // each must be told on its own, both ways
        "Jos\xC3\xA9 N\xC3\xBA\xC3\xB1" "ez",       // José Núñez
        "Caf\xC3\xA9 Central",                      // Café Central
        "Zo\xC3\xAB \xC3\x87" "elik",               // Zoë Çelik
        "M\xC3\xBCller Hall",                       // Müller Hall
        "Fran\xC3\xA7ois",                          // François
        "Stra\xC3\x9F" "e",                         // Straße
        "Ren\xC3\xA9" "e L\xC3\xA9vesque",          // Renée Lévesque
        "JOS\xC3\x89 N\xC3\x9A\xC3\x91" "EZ",       // JOSÉ NÚÑEZ
        "\xC3\x81ngel Pe\xC3\xB1" "a",              // Ángel Peña
        "S\xC3\xB8ren Kj\xC3\xA6r",                 // Søren Kjær
        "\xE2\x80\x9C" "Ace\xE2\x80\x9D",           // “Ace”
        "Zo\xC3\xAB",                               // Zoë
        "Ni\xC3\xB1" "o",                           // Niño
        "Jo\xC3\xA3o",                              // João
        "D\xC3\xBCrr \xE2\x80\x93 Sr",              // Dürr – Sr
    };
    const char* const perhaps[] = {   // may be left undecided, never read wrong
        "Mart\xC3\xAD" "nez",                       // Martínez: í in Mac OS Roman is ’ in Windows-1252
        "O\xE2\x80\x99" "Brien",                    // O’Brien: ’ in Mac OS Roman is Õ in Windows-1252
        "Schr\xC3\xB6" "der",                       // Schröder: ö in Mac OS Roman is š in Windows-1252
        "St. Mary\xE2\x80\x99s",                    // St. Mary’s
        "\xC3\x89" "cole",                          // École
        "5\xE2\x82\xAC",                            // 5€
        "Garc\xC3\xAD" "a",                         // García
        "\xC5\x93uvre",                             // œuvre
        "\xC5\xA0imko",                             // Šimko
    };
    // clang-format on
    for (const auto fallback : {text::Fallback::Windows1252, text::Fallback::MacRoman}) {
        for (const char* name : told) {
            const std::optional<std::string> bytes = encoded(name, fallback);
            ASSERT_TRUE(bytes) << name;
            EXPECT_EQ(nameOf(text::scoreFallbacks(*bytes).favoured()), nameOf(fallback)) << name;
        }
        for (const char* name : perhaps) {
            const std::optional<std::string> bytes = encoded(name, fallback);
            if (!bytes) continue;  // Š has no byte in Mac OS Roman
            const std::optional<text::Fallback> f = text::scoreFallbacks(*bytes).favoured();
            EXPECT_TRUE(!f || *f == fallback) << name << " read as " << nameOf(f);
        }
    }
}

TEST(FallbackChoice, ControlsAndPrivateCharactersRuleAReadingOut)
{
    // 0x8D and 0x8F are undefined in Windows-1252 (C1 controls), ç and è in Mac OS Roman.
    EXPECT_EQ(nameOf(text::scoreFallbacks("Fran\x8D").favoured()), nameOf(text::Fallback::MacRoman));
    EXPECT_EQ(nameOf(text::scoreFallbacks("\x8F").favoured()), nameOf(text::Fallback::MacRoman));
    // 0xF0 is Mac OS Roman's Apple logo, a private character; ð in Windows-1252.
    EXPECT_EQ(nameOf(text::scoreFallbacks("\xF0").favoured()), nameOf(text::Fallback::Windows1252));
    // Scores add up: a line that cannot tell takes the answer of the others.
    text::FallbackScore score = text::scoreFallbacks("Mart\x92nez");
    EXPECT_FALSE(score.favoured());
    score += text::scoreFallbacks("Caf\x8E");
    EXPECT_EQ(nameOf(score.favoured()), nameOf(text::Fallback::MacRoman));
}

}  // namespace
