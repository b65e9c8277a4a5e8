// Pictures: formatting and reading back every picture kind, and what does not fit.
#include "ui/datetime_picture.h"
#include "ui/picture.h"

#include <gtest/gtest.h>

namespace {

using ui::Picture;
using ui::Value;

// Shared by the formatting and reading tables, so both directions are held to the same day number.
const long kPiDay = ui::dayNumber(2024, 3, 14);
// Times count hundredths of a second, so 14:30 is 870 minutes of 6000 each, or 5220000.
const long kHalfPastTwo = ui::timeOfDay(14, 30);

// `formatted` keeps the padding that fills the picture's width, and `shown` is the same text
// without it. The two are equal when the value fills the width.
struct FormatCase {
    const char* picture;
    Value value;
    const char* formatted;  // full width, as a report line prints it
    const char* shown;      // as a control shows it
};

TEST(Picture, FormatsEveryKind)
{
    // The width counts every character, so n4.2 has room for "9.50" and no more. Halves round away
    // from zero as written in decimal: 1.005 gives 1.01 although the nearest double lies just
    // below it. A trailing "b" blanks a zero, judged after rounding, so 0.001 under n4.2b is
    // blank. A date of 0 is blank even without it, but a time of 0 is midnight.
    const FormatCase cases[] = {
        {"s5", "abc", "abc  ", "abc"},
        {"@s5", "abcdefg", "abcde", "abcde"},
        {"s3", "h\xC3\xA9llo", "h\xC3\xA9l", "h\xC3\xA9l"},  // characters, not bytes
        {"s4", 12, "12  ", "12"},
        {"n6", 1234, " 1,234", "1,234"},
        {"n9", 1234567, "1,234,567", "1,234,567"},
        {"n6", 1234567, "######", "######"},
        {"n6", 0, "     0", "0"},
        {"n6", -5, "    -5", "-5"},
        {"n-6", -1234, "-1,234", "-1,234"},
        {"n_6", 1234, "  1234", "1234"},
        {"n03", 7, "007", "007"},
        {"n4.2", 9.5, "9.50", "9.50"},
        {"n5.1", 2.25, "  2.3", "2.3"},
        {"n6.2", 1.005, "  1.01", "1.01"},
        {"n6b", 0, "      ", ""},
        {"n4.2b", 0.001, "    ", ""},
        {"t1", kHalfPastTwo, "14:30", "14:30"},
        {"t1", ui::timeOfDay(9, 5), "09:05", "09:05"},
        {"t2", kHalfPastTwo, "1430", "1430"},
        {"t3", kHalfPastTwo, "2:30PM ", "2:30PM"},
        {"t3", 0, "12:00AM", "12:00AM"},
        {"t3b", 0, "       ", ""},
        {"t4", ui::timeOfDay(14, 30, 15), "14:30:15", "14:30:15"},
        {"t6", ui::timeOfDay(0, 5, 9), "12:05:09AM", "12:05:09AM"},
        {"d1", kPiDay, "03/14/24", "03/14/24"},
        {"d2", kPiDay, "03/14/2024", "03/14/2024"},
        {"d3", kPiDay, "Mar 14, 2024", "Mar 14, 2024"},
        {"@D4", kPiDay, "March 14, 2024    ", "March 14, 2024"},
        {"d6", kPiDay, "14/03/2024", "14/03/2024"},
        {"d8", kPiDay, "14 Mar 2024", "14 Mar 2024"},
        {"d10", kPiDay, "2024/03/14", "2024/03/14"},
        {"d12", kPiDay, "20240314", "20240314"},
        {"d2", 0, "          ", ""},
        {"", "as it is  ", "as it is  ", "as it is  "},
    };
    for (const FormatCase& c : cases) {
        Picture p = Picture::parse(c.picture);
        SCOPED_TRACE(std::string("picture ") + c.picture + " value " + c.value.asText());
        // Stops here for an unreadable picture, since the comparisons below would say nothing
        // about formatting.
        ASSERT_TRUE(p.isValid());
        EXPECT_EQ(p.format(c.value), c.formatted);
        EXPECT_EQ(p.show(c.value), c.shown);
    }
}

// `read` holds the expected value together with its kind, number or text, and both are compared.
struct ReadCase {
    const char* picture;
    const char* typed;
    std::optional<Value> read;  // nullopt: refused
};

TEST(Picture, ReadsTypedTextAndRefusesWhatDoesNotFit)
{
    // An empty optional, so that a refused entry stands apart from blank input, which reads as 0
    // in the number, time and date pictures.
    const std::optional<Value> refused;
    // Reading is looser than formatting: blanks around a number, a missing colon, a two-digit year
    // and small letters are accepted. It stays strict on what the picture can hold. Under n4.2,
    // 9.555 rounds to 9.56 and fits, while 10.00 needs five characters. Dates must exist and
    // follow the picture's order, so 14/03/2024 is refused by d2 and taken by d6.
    const ReadCase cases[] = {
        {"s5", "abc  ", Value("abc")},
        {"s5", "abcdef", refused},
        {"s3", "h\xC3\xA9l", Value("h\xC3\xA9l")},
        {"n3", "123", Value(123)},
        {"n3", " 42 ", Value(42)},
        {"n3", "", Value(0)},
        {"n3", "1234", refused},
        {"n3", "12a", refused},
        {"n3", "-1", refused},  // no sign in the picture
        {"n6", "1,234", Value(1234)},
        {"n-4", "-123", Value(-123)},
        {"n-4", "-1234", refused},
        {"n_6", "123456", Value(123456)},
        {"n_6", "1234567", refused},
        {"n4.2", "9.5", Value(9.5)},
        {"n4.2", "9.555", Value(9.56)},
        {"n4.2", "10.00", refused},
        {"n4.2", "1.2.3", refused},
        {"t1", "14:30", Value(kHalfPastTwo)},
        {"t1", "1430", Value(kHalfPastTwo)},
        {"t3", "2:30 pm", Value(kHalfPastTwo)},
        {"t3", "12:15AM", Value(ui::timeOfDay(0, 15))},
        {"t1", "", Value(0)},
        {"t1", "25:00", refused},
        {"t1", "14:60", refused},
        {"t3", "13:00PM", refused},
        {"d2", "03/14/2024", Value(kPiDay)},
        {"d2", "3/14/24", Value(kPiDay)},
        {"d2", "02/30/2024", refused},
        {"d2", "14/03/2024", refused},
        {"d6", "14/03/2024", Value(kPiDay)},
        {"d4", "March 14, 2024", Value(kPiDay)},
        {"d3", "mar 14 2024", Value(kPiDay)},
        {"d12", "20240314", Value(kPiDay)},
        {"d2", "", Value(0)},
        {"d2", "yesterday", refused},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string("picture ") + c.picture + " typed \"" + c.typed + "\"");
        std::optional<Value> got = Picture::parse(c.picture).read(c.typed);
        // Acceptance must agree before either value is touched. When both are refused there is
        // nothing more to compare.
        ASSERT_EQ(got.has_value(), c.read.has_value());
        if (!got) continue;
        // The kind is checked first because it decides which accessor is used below.
        EXPECT_EQ(got->isNumber(), c.read->isNumber());
        if (got->isNumber()) EXPECT_DOUBLE_EQ(got->number(), c.read->number());
        else EXPECT_EQ(got->text(), c.read->text());
    }
}

// A number picture's width holds its digits: the thousands commas show where they fit and
// give way where they do not, so an entry takes every value its range allows.
TEST(Picture, ThousandsCommasGiveWayToTheDigitsTheWidthHolds)
{
    // Under n5, 9999 becomes "9,999" and fills the width. 10000 would need six characters with its
    // comma, so the comma is dropped. 100000 has six digits and turns to "#". The minus sign, the
    // point and the decimals take up width too: -12345 under n-6 is full without a comma.
    const FormatCase shownCases[] = {
        {"n5", 9999, "9,999", "9,999"},
        {"n5", 10000, "10000", "10000"},
        {"n5", 12000, "12000", "12000"},
        {"n5", 99999, "99999", "99999"},
        {"n5", 100000, "#####", "#####"},
        {"n5b", 12345, "12345", "12345"},
        {"n6", 12345, "12,345", "12,345"},
        {"n6", 123456, "123456", "123456"},
        {"n8", 1234567, " 1234567", "1234567"},  // all the commas or none: 1234,567 is no number
        {"n9", 1234567, "1,234,567", "1,234,567"},
        {"n-6", -12345, "-12345", "-12345"},
        {"n-6", -123456, "######", "######"},
        {"n7.2", 1234.5, "1234.50", "1234.50"},
        {"n8.2", 1234.5, "1,234.50", "1,234.50"},
        {"n-7.2", -999.99, "-999.99", "-999.99"},
        {"n-7.2", -1000, "#######", "#######"},
    };
    for (const FormatCase& c : shownCases) {
        SCOPED_TRACE(std::string("picture ") + c.picture + " value " + c.value.asText());
        const Picture p = Picture::parse(c.picture);
        ASSERT_TRUE(p.isValid());
        EXPECT_EQ(p.format(c.value), c.formatted);
        EXPECT_EQ(p.show(c.value), c.shown);
    }

    // Typed commas do not count against the width: "12,000" has six characters but is accepted by
    // n5 for its five digits. A sign does count, so -1000 under n-7.2 would need eight characters
    // as -1000.00 and is refused.
    const std::optional<Value> refused;
    // clang-format off
    const ReadCase typedCases[] = {
        {"n5", "12000", Value(12000)},
        {"n5", "12,000", Value(12000)},
        {"n5", "99999", Value(99999)},
        {"n5", "100000", refused},
        {"n6", "123456", Value(123456)},
        {"n-6", "-12345", Value(-12345)},
        {"n7.2", "1,234.56", Value(1234.56)},
        {"n-7.2", "1234.5", Value(1234.5)},
        {"n-7.2", "-1000", refused},
    };
    // clang-format on
    for (const ReadCase& c : typedCases) {
        SCOPED_TRACE(std::string("picture ") + c.picture + " typed \"" + c.typed + "\"");
        const std::optional<Value> got = Picture::parse(c.picture).read(c.typed);
        // Both sides must agree on refusal, after which the check on `got` alone is enough to read
        // both values.
        ASSERT_EQ(got.has_value(), c.read.has_value());
        if (got) {
            EXPECT_DOUBLE_EQ(got->number(), c.read->number());
        }
    }
}

// Every number a window of either program lets the user type or spin to, at both ends of
// its range, is shown whole and read back as itself.
TEST(Picture, EveryNumberEntryTakesBothEndsOfItsRange)
{
    // `where` only labels a failure. `low` and `high` are the inclusive ends of the range the
    // entry allows.
    struct Entry {
        const char* where;
        const char* picture;
        double low, high;
    };
    // Each picture must be wide enough for both ends. The score's range is lopsided for this
    // reason: under n-7.2 the sign takes one of the seven characters, so -999.99 and 9999.99 each
    // just fit. When a range is widened, its picture has to be checked here.
    const Entry entries[] = {
        {"Enrollment (team forms of both programs)", "n5", 0, 32767},
        {"Start and End Match (labels, results by match #)", "n5", 0, 32767},
        {"Start and End Match (bout lists, bout cards)", "n6", 0, 32767},
        {"Number of Cards", "n5", 0, 9999},
        {"Won and Lost", "n3", 0, 255},
        {"Copies", "n2", 1, 99},
        {"Number of Places", "n1", 1, 8},
        {"bout card positions", "n5.2", 0, 9.99},
        {"deductions", "n4.2", 0, 9.5},
        {"bonus, place and advancement points", "n5.2", 0, 99.99},
        {"a team's score", "n-7.2", -999.99, 9999.99},
    };
    for (const Entry& e : entries) {
        const Picture p = Picture::parse(e.picture);
        for (double x : {e.low, e.high}) {
            SCOPED_TRACE(std::string(e.where) + ", picture " + e.picture + ", value " + std::to_string(x));
            const std::string shown = p.show(Value(x));
            // A "#" means the value was too wide to show, and reading it back could not restore
            // it.
            EXPECT_EQ(shown.find('#'), std::string::npos) << shown;
            // Reads the very text that was shown, because a user may leave the entry unchanged and
            // it must still be accepted.
            const std::optional<Value> back = p.read(shown);
            ASSERT_TRUE(back.has_value()) << shown;
            EXPECT_DOUBLE_EQ(back->number(), x);
        }
    }
}

TEST(Picture, UnreadablePicturesAreInvalid)
{
    // Covers an unknown letter, a missing or zero width, a point with no decimals after it, date
    // and time numbers past the last one, and stray characters at the end.
    for (const char* bad : {"x5", "n", "s0", "s", "n6.", "d13", "t7", "n6q", "s5x"})
        EXPECT_FALSE(Picture::parse(bad).isValid()) << bad;
    // The "@" signs around a picture are optional and capitals are accepted. The flags combine, as
    // in n-_6 with sign and no commas, or n06.2b with leading zeros and blank when zero.
    for (const char* good : {"@s5@", "N3", "n-_6", "n06.2b", "@t3b", "D4"})
        EXPECT_TRUE(Picture::parse(good).isValid()) << good;
}

TEST(DayNumbers, CountFromASundayAndRoundTrip)
{
    // Day 0 is a Sunday, so weekdays run from 0 for Sunday to 6 for Saturday.
    EXPECT_EQ(ui::dayNumber(1800, 12, 28), 0);
    EXPECT_EQ(ui::weekday(0), 0);
    EXPECT_EQ(ui::weekday(kPiDay), 4);  // a Thursday
    // The day before day 0 must be a Saturday. A plain C++ remainder would give -1 here, so
    // negative days need their own care.
    EXPECT_EQ(ui::weekday(-1), 6);
    // Steps of 37 days keep the run short yet still reach every weekday and land all over the
    // months, as 37 leaves 2 when divided by 7.
    for (long d = 1; d < ui::dayNumber(2100, 1, 1); d += 37) {
        ui::CivilDate c = ui::civilDate(d);
        ASSERT_TRUE(ui::isRealDate(c.year, c.month, c.day));
        ASSERT_EQ(ui::dayNumber(c.year, c.month, c.day), d);
    }
    // Both years divide by 100, and only 2000 also divides by 400, so only 2000 has a 29 February.
    EXPECT_TRUE(ui::isRealDate(2000, 2, 29));
    EXPECT_FALSE(ui::isRealDate(1900, 2, 29));
}

TEST(TimesOfDay, AreHundredthsSinceMidnight)
{
    // One minute is 60 seconds of 100 hundredths, or 6000.
    EXPECT_EQ(ui::timeOfDay(0, 1), 6000);
    // All four parts differ, so a mix-up between them would show, and the time lies just over a
    // second before midnight, near the top of the range.
    ui::ClockTime t = ui::clockTime(ui::timeOfDay(23, 59, 58, 99));
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(t.second, 58);
    EXPECT_EQ(t.hundredths, 99);
}

}  // namespace
