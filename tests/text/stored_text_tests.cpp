// The characters a stored text is checked for: controls (bidirectional ones included) and
// characters that show nothing.
#include "text/stored_text.h"

#include <gtest/gtest.h>

namespace {

TEST(StoredText, ControlsAreC0DelC1AndTheBidirectionalControls)
{
    for (const char32_t c : {0x00, 0x07, 0x0A, 0x1F, 0x7F, 0x80, 0x85, 0x9F, 0x061C, 0x200E, 0x200F, 0x202A, 0x202E,
                             0x2066, 0x2069})
        EXPECT_TRUE(text::isControl(c)) << text::codePointName(c);
    for (const char32_t c : {0x20, 0x41, 0x7E, 0xA0, 0xE9, 0x200B, 0x200D, 0x2029, 0x2070, 0xFEFF, 0x1F600})
        EXPECT_FALSE(text::isControl(c)) << text::codePointName(c);

    const auto found = text::firstControl("Jos\xC3\xA9\xE2\x80\xAE" "ab");  // an override after "José"
    ASSERT_TRUE(found);
    EXPECT_EQ(found->c, char32_t(0x202E));
    EXPECT_EQ(found->number, 5u);
    EXPECT_FALSE(text::firstControl("Line one.\r\nTwo\t", U"\r\n\t"));
    EXPECT_EQ(text::codePointName(0x7), "U+0007");
}

TEST(StoredText, TrimmingTakesWhatShowsNothingFromBothEndsAndEveryByteOrderMark)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {"  Adams ", "Adams"},
        {"\xC2\xA0", ""},                                   // a no-break space alone
        {"\xE2\x80\x8B", ""},                               // a zero-width space alone
        {"\xEF\xBB\xBF" "112", "112"},                      // a byte-order mark before the text
        {"11\xEF\xBB\xBF" "2", "112"},                      // and inside it
        {"\xE3\x80\x80" "CEN\xE2\x80\x83\xE2\x81\xA0", "CEN"},  // ideographic space, em space, word joiner
        {"St.\xC2\xA0Mary", "St.\xC2\xA0Mary"},             // inside a text it stays
        {"Al  Smith", "Al  Smith"},
        {"", ""},
        {"\xC3\xA9", "\xC3\xA9"},
    };
    for (const auto& c : cases) EXPECT_EQ(text::trimInvisible(c.in), c.out) << c.in;
}

}  // namespace
