// The field types on their own.
#include "keyedfile/fields.h"

#include <gtest/gtest.h>

TEST(StrField, KeepsAtMostNCharactersWithoutTrailingBlanks)
{
    kf::Str<5> s;
    EXPECT_TRUE(s.assign("ab  "));
    EXPECT_EQ(s.str(), "ab");
    EXPECT_EQ(s, "ab      ");
    // A false return still stores the cut text, unlike a refused Decimal set below, which keeps
    // the old value.
    EXPECT_FALSE(s.assign("abcdefg"));
    EXPECT_EQ(s.str(), "abcde");
    EXPECT_TRUE(s.assign("abcde   "));  // only blanks cut off: nothing lost
    // In UTF-8 each é takes two bytes, so the five kept fill ten: N counts characters.
    EXPECT_FALSE(s.assign("ééééééé"));
    EXPECT_EQ(s.str(), "ééééé");  // five characters, never half of one
    EXPECT_TRUE(kf::Str<5>("   ").blank());
    EXPECT_TRUE(kf::equalsNoCase("Bye  ", "bYE"));
}

TEST(DecimalField, IsExactAndRefusesWhatDoesNotFit)
{
    struct Case {
        const char* text;
        bool fits;
        const char* shown;
    };
    // Seven digits in all, two after the point: 100000 would need eight, and 1.234 is refused, not
    // rounded.
    const Case cases[] = {
        {"12.5", true, "12.50"}, {"-0.25", true, "-0.25"}, {"99999.99", true, "99999.99"},
        {"100000", false, ""},   {"1.234", false, ""},     {"abc", false, ""},
        {"", true, "0.00"},      {" 7 ", true, "7.00"},    {"1.2.3", false, ""},
    };
    for (const Case& c : cases) {
        auto d = kf::Decimal<7, 2>::parse(c.text);
        EXPECT_EQ(d.has_value(), c.fits) << c.text;
        if (d) {
            EXPECT_EQ(d->text(), c.shown) << c.text;
        }
    }
    kf::Decimal<7, 2> d;
    // The double sum is slightly above 0.3; set rounds it to hundredths, where parse refuses extra
    // decimals.
    EXPECT_TRUE(d.set(0.1 + 0.2));
    EXPECT_EQ(d.text(), "0.30");
    EXPECT_FALSE(d.set(1e6));
    EXPECT_EQ(d.text(), "0.30");  // unchanged
    // Scaled values count hundredths: 999 is 9.99, and one more needs a fourth digit.
    auto big = kf::Decimal<3, 2>::fromScaled(999);
    ASSERT_TRUE(big);
    EXPECT_FALSE(big->plus(*kf::Decimal<3, 2>::fromScaled(1)).has_value());
}

TEST(ArrayField, IsOneBasedWithTheLastSubscriptFastest)
{
    kf::Array<kf::Short, 2, 3> a;
    a(1, 3) = 13;
    a(2, 1) = 21;
    // flat counts from zero: (1,3) is 0*3+2 = 2, (2,1) is 1*3+0 = 3.
    EXPECT_EQ(a.flat(2), 13);
    EXPECT_EQ(a.flat(3), 21);
    EXPECT_THROW(a(0, 1), std::out_of_range);
    EXPECT_THROW(a(2, 4), std::out_of_range);
    a.clear();
    EXPECT_EQ(a(1, 3), 0);
}
