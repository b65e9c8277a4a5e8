// Scroll-thumb stops over a text key, checked on the worked examples: the shared prefix, the
// high value extended to the key's length and one more, the four characters read in base
// N + 1, the step with its fraction dropped, and the stops written back (digit 0 a blank).
#include "core/browse/string_thumb_steps.h"

#include <gtest/gtest.h>

#include <vector>

using namespace core;

namespace {

// Compares chosen stops, and the numbers behind them, with a table of expected values. Setup turns
// the characters after the shared prefix into a low value, a high value and a step; each call of
// NextStringThumbStep then moves that state on by one stop, so the stops must be drawn in order
// from a fresh setup. A comparison of neighbours covers the stops that the table does not list.
struct Example {
    const char* low;
    const char* high;
    const char* prefix;
    long lowValue, highValue, step;
    std::vector<std::pair<int, const char*>> stops;  // stop number (1..100), the stop cut to 8 characters
};

// Takes the setup by value, so drawing the stops uses up a copy and the caller's stays as it was.
std::vector<std::string> stopsOf(StringThumbSteps s)
{
    std::vector<std::string> out;
    for (int i = 0; i < 100; ++i) out.push_back(std::string(text::prefix(NextStringThumbStep(s), 8)));
    return out;
}

std::string encoded(const std::u32string& s)
{
    std::string out;
    for (char32_t c : s) text::append(out, c);
    return out;
}

}  // namespace

TEST(StringThumbSteps, TheWorkedExamples)
{
    // In the first row A, D, A, M count 1, 4, 1, 13: 19683 + 4 * 729 + 27 + 13 = 22639, and
    // (518738 - 22639) / 99 is cut to 5011. Ninety-nine such steps reach only 518728, or ZIOD, yet
    // stop 100 is ZION: the last stop is the high value itself.
    const Example examples[] = {
        {"ADAMS", "ZION", "", 22639, 518738, 5011,
         {{1, "ADAM"}, {2, "AJYB"}, {3, "AQUR"}, {4, "AXRG"}, {98, "YVUZ"}, {99, "ZBRO"}, {100, "ZION"}}},
        {"BA", "BZ", "B", 19683, 531440, 5169, {{1, "BA   "}, {2, "BAGBL"}, {100, "BZZZZ"}}},
        {"ABC", "ABC", "ABC", 0, 531440, 5368,
         {{1, "ABC    "}, {2, "ABC GIV"}, {3, "ABC NSQ"}, {98, "ABCZLGA"}, {99, "ABCZSPW"}, {100, "ABCZZZZ"}}},
        {"LINCOLNW", "LINCOLNW", "LINCOLNW", 0, 0, 0, {{1, "LINCOLNW"}, {50, "LINCOLNW"}, {100, "LINCOLNW"}}},
        {"abc", "abd", "ab", 59049, 98414, 397, {{1, "abC   "}, {2, "abC NS"}, {3, "abCABK"}}},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(std::string(e.low) + " / " + e.high);
        const StringThumbSteps s = SetupStringThumbSteps(e.low, e.high, 8, ThumbUpperLetters, 0);
        EXPECT_EQ(s.alphabetLength, 26);
        EXPECT_EQ(encoded(s.prefix), e.prefix);
        EXPECT_EQ(s.lowValue, e.lowValue);
        EXPECT_EQ(s.highValue, e.highValue);
        EXPECT_EQ(s.stepSize, e.step);
        const std::vector<std::string> stops = stopsOf(s);
        for (const auto& [n, stop] : e.stops) EXPECT_EQ(stops.at(std::size_t(n - 1)), stop) << "stop " << n;
        // Neighbours may be equal: with a step of 0 every stop is LINCOLNW.
        for (std::size_t i = 1; i < stops.size(); ++i) EXPECT_LE(stops[i - 1], stops[i]) << "stop " << i + 1;
    }
}

TEST(StringThumbSteps, TheClassesChooseTheAlphabet)
{
    struct Case {
        long classes;
        kf::Byte upperOnly;
        long length;
    };
    const Case cases[] = {
        {ThumbUpperLetters, 0, 26},
        {ThumbUpperLetters | ThumbLowerLetters, 0, 52},
        {ThumbDigits, 0, 10},
        {ThumbPunctuation, 0, 30},
        {ThumbDigits | ThumbPunctuation, 1, 26},  // upper-case only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classes);
        const StringThumbSteps s = SetupStringThumbSteps("A", "B", 8, c.classes, c.upperOnly);
        EXPECT_EQ(s.alphabetLength, c.length);
        EXPECT_EQ(std::size_t(s.alphabetLength), s.alphabet.size());
    }
    StringThumbSteps s = SetupStringThumbSteps("A", "B", 8, ThumbDigits, 0);
    // The length has to grow together with the alphabet: ten digits and one more give 11.
    AppendThumbStepChar(s, U'!');
    EXPECT_EQ(s.alphabetLength, 11);
    EXPECT_EQ(s.alphabet.back(), U'!');
}
