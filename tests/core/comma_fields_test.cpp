// Comma-delimited lines: ordinary fields stay bare, so plain files read as they always did;
// a field with a comma, a quote or a line break is quoted; reading undoes it and says why a
// line cannot be read.
#include "core/output/comma_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CommaFields, OnlyFieldsThatNeedItAreQuoted)
{
    struct Case {
        std::vector<std::string_view> fields;
        std::string line;
    };
    const Case cases[] = {
        {{"103", "Al Smith", "CEN", "Sr", "state qualifier", " 5", "12"}, "103,Al Smith,CEN,Sr,state qualifier, 5,12"},
        {{"Smith, Jr", "O\"Neil", "Müller"}, "\"Smith, Jr\",\"O\"\"Neil\",Müller"},
        {{"two\nlines", "cr\rhere"}, "\"two\nlines\",\"cr\rhere\""},
        {{"", "", ""}, ",,"},
        {{" lead", "trail "}, " lead,trail "},
    };
    for (const Case& c : cases) EXPECT_EQ(core::JoinCommaFields(c.fields), c.line);
    EXPECT_EQ(core::CommaCount(0), " 0");
    EXPECT_EQ(core::CommaCount(5), " 5");
    EXPECT_EQ(core::CommaCount(42), "42");
    EXPECT_EQ(core::CommaCount(255), "255");
}

TEST(CommaFields, SplittingUndoesTheQuotingAndNamesWhatCannotBeRead)
{
    struct Case {
        std::string_view line;
        std::vector<std::string> fields;
        std::string fault;
    };
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}, ""},
        {"\"Smith, Jr\",x", {"Smith, Jr", "x"}, ""},
        {"\"O\"\"Neil\"", {"O\"Neil"}, ""},
        {"O\"Neil,x", {"O\"Neil", "x"}, ""},               // a quote inside a bare field is itself
        {" \"a\",  \"b, c\" ", {"a", "b, c"}, ""},         // blanks before and after quotes, as typed
        {"x, \"a\" b", {}, "text follows a closing quote at character 8"},
        {"\"a\"  ,b", {"a", "b"}, ""},                      // blanks after a closing quote
        {"a,", {"a", ""}, ""},
        {",", {"", ""}, ""},
        {"", {""}, ""},
        {"\"\"", {""}, ""},
        {"\"open,b", {}, "the quote opened at character 1 is not closed"},
        {"a,\"b\"x,c", {}, "text follows a closing quote at character 6"},
        {"a,\"b\"\"", {}, "the quote opened at character 3 is not closed"},
    };
    for (const Case& c : cases) {
        const core::CommaLine split = core::SplitCommaLine(c.line);
        EXPECT_EQ(split.fault, c.fault) << c.line;
        if (c.fault.empty()) {
            EXPECT_EQ(split.fields, c.fields) << c.line;
        }
    }
    // What the joiner writes reads back as it was.
    const std::vector<std::string_view> fields{"Smith, Jr", "O\"Neil", "\"quoted\"", "", " 7"};
    const core::CommaLine back = core::SplitCommaLine(core::JoinCommaFields(fields));
    EXPECT_EQ(back.fault, "");
    EXPECT_EQ(back.fields, (std::vector<std::string>(fields.begin(), fields.end())));
}

TEST(CommaFields, LinesOfBlanksAndCommasCarryNothing)
{
    for (std::string_view empty : {"", "   ", ",,,,,,", " , ,"}) EXPECT_TRUE(core::IsEmptyCommaLine(empty)) << empty;
    for (std::string_view full : {"a", ",,x", "\"\""}) EXPECT_FALSE(core::IsEmptyCommaLine(full)) << full;
}

}  // namespace
