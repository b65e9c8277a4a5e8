// The comma form of a line: a field with a comma, a quote or a line break is quoted, and a
// written file reads back field by field.
#include "temp_folder.h"
#include "core/output/csv_fields.h"
#include "textfile/textfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

using Fields = std::vector<std::string>;

// A comma-delimited line read back as a spreadsheet reads it.
Fields ReadCsvLine(const std::string& line)
{
    // One empty field stands ready from the start, so an empty line reads as one empty field, and
    // "a," reads as "a" followed by an empty one.
    Fields fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one, so "O""Neil" reads as O"Neil. The
            // second quote is skipped, or the next pass would take it as the closing one. The
            // length test keeps a quote at the very end from looking past the line.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

TEST(CsvFields, OnlyFieldsThatNeedItAreQuoted)
{
    struct Case {
        Fields fields;
        std::string line;
    };
    // No fields and one empty field both give an empty line, so a reader cannot tell the two
    // apart.
    const Case cases[] = {
        {{"  1 125", "Ann Lee", "Central", "10", " 12", "  3"}, "  1 125,Ann Lee,Central,10, 12,  3"},
        {{" 1,234 125 ", "Smith, Jones"}, "\" 1,234 125 \",\"Smith, Jones\""},
        {{"Bo \"The Bull\" Reyes", ""}, "\"Bo \"\"The Bull\"\" Reyes\","},
        {{"two\nlines"}, "\"two\nlines\""},
        {{}, ""},
        {{""}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(core::JoinCsvFields(c.fields), c.line);
}

using CsvFile = InTempFolder;

TEST_F(CsvFile, ACommaFileWithCommasAndQuotesReadsBackFieldByField)
{
    // The comparison below is exact, so blanks at either end of a field, the empty field and the
    // apostrophe must all come back unchanged.
    const Fields written{" 1,234 125  ", "O'Neil, \"Doc\"", "Smith, Jones", "", "  9", "  0"};
    tf::TextFile out;
    out.setName(temp.path() / "list.CSV");
    ASSERT_EQ(out.create(), tf::Ok);
    out.add(core::JoinCsvFields(written));
    ASSERT_EQ(out.close(), tf::Ok);

    tf::TextFile in;
    in.setName(temp.path() / "list.CSV");
    ASSERT_EQ(in.open(), tf::Ok);
    ASSERT_EQ(in.next(), tf::Ok);
    EXPECT_EQ(ReadCsvLine(in.line), written);
}

}  // namespace
