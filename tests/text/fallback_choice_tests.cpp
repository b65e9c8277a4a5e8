// Telling the single-byte encodings apart by the bytes: names as spreadsheets write them, in
// each encoding that can write them, must each be read right or left to a choice that offers the
// right reading, never read wrong.
#include "text/fallback_choice.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The bytes `utf8` is written as in the encoding; none when a character has no byte there.
std::optional<std::string> encoded(std::string_view utf8, text::Fallback fallback)
{
    std::map<char32_t, char> byteOf;
    for (int b = 0; b < 256; ++b) byteOf.emplace(text::fallbackCharacters(std::string(1, char(b)), fallback).front(), char(b));
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto found = byteOf.find(text::next(utf8, at));
        if (found == byteOf.end()) return std::nullopt;
        out += found->second;
    }
    return out;
}

const char* nameOf(std::optional<text::Fallback> f) { return f ? text::fallbackName(*f) : "undecided"; }
std::optional<text::Fallback> settled(const std::string& bytes) { return text::judgeFallbacks({bytes}).settled; }

// The readings a choice offers, as they read.
std::vector<std::string> offered(const std::vector<std::string_view>& lines)
{
    std::vector<std::string> out;
    for (const text::Fallback f : text::judgeFallbacks(lines).choices) {
        std::string all;
        for (std::string_view l : lines) all += text::fromFallback(l, f) + "\n";
        out.push_back(all);
    }
    return out;
}

TEST(FallbackChoice, WesternNamesAreReadRightOrLeftToAChoiceNeverReadWrong)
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
        "Jo\xC3\xA3o",                              // João: never Joăo
        "D\xC3\xBCrr \xE2\x80\x93 Sr",              // Dürr – Sr
    };
    const char* const perhaps[] = {   // may be left to a choice, never read wrong
        "Mart\xC3\xAD" "nez",                       // Martínez: í in Mac OS Roman is ’ in Windows-1252
        "O\xE2\x80\x99" "Brien",                    // O’Brien: ’ in Mac OS Roman is Õ in Windows-1252
        "Schr\xC3\xB6" "der",                       // Schröder: ö in Mac OS Roman is š in Windows-1252
        "St. Mary\xE2\x80\x99s",                    // St. Mary’s
        "\xC3\x89" "cole",                          // École
        "5\xE2\x82\xAC",                            // 5€
        "Garc\xC3\xAD" "a",                         // García
        "\xC5\x93uvre",                             // œuvre
        "\xC5\xA0imko",                             // Šimko
        "Cam\xC3\xB5" "es",                         // Camões: õ in Windows-1252 is ı in Mac OS Roman, never ơ
    };
    // clang-format on
    for (const auto fallback : {text::Fallback::Windows1252, text::Fallback::MacRoman}) {
        for (const char* name : told) {
            const std::optional<std::string> bytes = encoded(name, fallback);
            ASSERT_TRUE(bytes) << name;
            EXPECT_EQ(nameOf(settled(*bytes)), nameOf(fallback)) << name;
        }
        for (const char* name : perhaps) {
            const std::optional<std::string> bytes = encoded(name, fallback);
            if (!bytes) continue;  // Š has no byte in Mac OS Roman
            const text::FallbackJudgement j = text::judgeFallbacks({*bytes});
            if (j.settled) {
                EXPECT_EQ(text::fromFallback(*bytes, *j.settled), name) << " read as " << nameOf(j.settled);
            } else {
                const std::vector<std::string> readings = offered({*bytes});
                EXPECT_NE(std::find(readings.begin(), readings.end(), std::string(name) + "\n"), readings.end())
                    << name << " is not among the readings offered";
            }
        }
    }
}

TEST(FallbackChoice, TurkishAndVietnameseNamesAreOfferedBesideTheWesternReading)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> readings;  // offered, the likeliest first
    };
    const Case cases[] = {
        // Windows-1254: ı and ğ are ý and ð in Windows-1252 (and ư and đ in Windows-1258).
        {"Rıza", "R\xFDza", {"R\xC3\xBDza\n", "R\xC4\xB1za\n", "R\xC6\xB0za\n"}},
        {"Çağrı Yılmaz", "\xC7" "a\xF0r\xFD Y\xFDlmaz",
         {"\xC3\x87" "a\xC3\xB0r\xC3\xBD Y\xC3\xBDlmaz\n", "\xC3\x87" "a\xC4\x9Fr\xC4\xB1 Y\xC4\xB1lmaz\n",
          "\xC3\x87" "a\xC4\x91r\xC6\xB0 Y\xC6\xB0lmaz\n"}},
        // Windows-1258: ă is ã in Windows-1252.
        {"Văn", "V\xE3n", {"V\xC3\xA3n\n", "V\xC4\x83n\n"}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(settled(c.bytes)) << c.what;
        EXPECT_EQ(offered({c.bytes}), c.readings) << c.what;
    }
    // A tone mark after a letter settles Windows-1258, whose marks are joined to their letters:
    // Nguyễn is "Nguy", ê, the combining tilde (0xDE, Þ in Windows-1252), "n".
    EXPECT_EQ(nameOf(settled("Nguy\xEA\xDEn")), nameOf(text::Fallback::Windows1258));
    EXPECT_EQ(text::fromFallback("Nguy\xEA\xDEn", text::Fallback::Windows1258), "Nguy\xE1\xBB\x85n");
}

// Text that is valid UTF-8 throughout reads as UTF-8 unless a character of that reading is one
// no name holds there; then it is judged with the others.
TEST(FallbackChoice, TextAllValidUtf8IsUtf8UnlessACharacterOfItReadsAmiss)
{
    for (const char* utf8 : {"Jos\xC3\xA9", "\xC3\x98resund", "W\xEF\xBB\xBF" "ES", "JOS\xC3\x89\xE2\x80\x93LUIS",
                             "Nguy\xE1\xBB\x85n", "\xC3\x87" "a\xC4\x9Fr\xC4\xB1", "\xC5\x81ukasz", "\xEE\x80\x80"})
        EXPECT_EQ(nameOf(text::judgeFallbacks({utf8}, true).settled), nameOf(text::Fallback::Utf8)) << utf8;
    // ’É in Mac OS Roman are Ճ in UTF-8, an Armenian capital inside a Latin word; a no-break
    // space and É are ʃ, a letter of the phonetic alphabet.
    EXPECT_EQ(nameOf(text::judgeFallbacks({"Marc L\xD5\x83" "cuyer"}, true).settled), nameOf(text::Fallback::MacRoman));
    EXPECT_EQ(nameOf(text::judgeFallbacks({"Jean\xCA\x83mile Roy"}, true).settled), nameOf(text::Fallback::MacRoman));
}

TEST(FallbackChoice, ControlsAndPrivateCharactersRuleAReadingOut)
{
    // 0x8D and 0x8F are undefined in Windows-1252 (C1 controls), ç and è in Mac OS Roman.
    EXPECT_EQ(nameOf(settled("Fran\x8D")), nameOf(text::Fallback::MacRoman));
    EXPECT_EQ(nameOf(settled("\x8F")), nameOf(text::Fallback::MacRoman));
    // 0xF0 is Mac OS Roman's Apple logo, a private character; ð, ğ and đ in the others.
    EXPECT_EQ(text::judgeFallbacks({"\xF0"}).choices,
              (std::vector<text::Fallback>{text::Fallback::Windows1252, text::Fallback::Windows1254,
                                           text::Fallback::Windows1258}));
    // Lines are judged together: a line that cannot tell takes the answer of the others.
    EXPECT_FALSE(settled("Mart\x92nez"));
    EXPECT_EQ(nameOf(text::judgeFallbacks({"Mart\x92nez", "Caf\x8E"}).settled), nameOf(text::Fallback::MacRoman));
    // A line that reads better the other way leaves both readings to a choice.
    EXPECT_EQ(offered({"Caf\xE9", "Caf\x8E"}).size(), 2u);
}

}  // namespace
