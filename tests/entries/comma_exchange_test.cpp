// The comma-delimited exchange lines: what the exports write and what the import reads back,
// line by line and from whole files (any line end, a byte-order mark, Windows-1252 lines).
#include "entries/exchange/comma_exchange.h"
#include "entries/exchange/exchange_files.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace testing_support;
using entries::CsvRead;

namespace {

// "weight|name|team|year|comment|won|lost|scorer" of a read wrestler.
std::string fieldsOf(const records::WrestlerLayout& w)
{
    return w.WEIGHT.str() + "|" + w.NAME.str() + "|" + w.TEAM.str() + "|" + w.YEAR.str() + "|" + w.COMMENT.str() + "|" +
           std::to_string(w.WINLOSE(1, 1)) + "|" + std::to_string(w.WINLOSE(2, 1)) + "|" + std::to_string(w.SCORER);
}

TEST(CommaExchange, AWrestlerLineReadsIntoThePreEntryFields)
{
    struct Case {
        std::string_view line;
        CsvRead read;
        std::string fields;  // or the fault
    };
    const Case cases[] = {
        {"103,Al Smith,cen,Sr,state champ,20, 4", CsvRead::Record, "103|Al Smith|CEN|Sr|state champ|20|4|1"},
        {"103,\"Smith, Jr\",CEN,Jr,,5,3", CsvRead::Record, "103|Smith, Jr|CEN|Jr||5|3|1"},
        {"103,\"O\"\"Neil\",CEN,,, 5,", CsvRead::Record, "103|O\"Neil|CEN|||5|0|1"},
        {"103,O\"Neil,CEN", CsvRead::Record, "103|O\"Neil|CEN|||0|0|1"},                // a bare quote, three columns
        {"112,Müller,w,So,x,  7 , 123 ", CsvRead::Record, "112|Müller|W|So|x|7|123|1"},
        {"112,Bo,W,So,x,1,2,extra,more", CsvRead::Record, "112|Bo|W|So|x|1|2|1"},       // nine columns
        {"112345,A name longer than twenty-two characters,abcdefgh,Senior,c,0,0", CsvRead::Record,
         "11234|A name longer than twe|ABCDEFGH|Seni|c|0|0|1"},
        // Cut to its 8 characters, a team would be another one's.
        {"112,Al,abcdefghij,Sr,c,0,0", CsvRead::Fault,
         "column 3 (team) holds 10 characters: an abbreviation has at most 8"},
        {" 112 , Al ,\xC2\xA0" "cen\xE2\x80\x8B, Sr ,\xEF\xBB\xBF" "c , 1 , 2 ", CsvRead::Record, "112|Al|CEN|Sr|c|1|2|1"},
        {"", CsvRead::Empty, ""},
        {",,,,,,", CsvRead::Empty, ""},
        {"  , ", CsvRead::Empty, ""},
        {"103,Al,CEN,Sr,c,x1,4", CsvRead::Fault, "column 6 holds \"x1\", not a count from 0 to 255"},
        {"103,Al,CEN,Sr,c,4,256", CsvRead::Fault, "column 7 holds \"256\", not a count from 0 to 255"},
        {"103,Al,CEN,Sr,c,4,-1", CsvRead::Fault, "column 7 holds \"-1\", not a count from 0 to 255"},
        {"103,\"Al,CEN", CsvRead::Fault, "the quote opened at character 5 is not closed"},
        {"103,\"Al\" Jr,CEN", CsvRead::Fault, "text follows a closing quote at character 10"},
        // What a record cannot keep as the file means it: control characters (a NUL, a tab, the
        // C1 control a Windows-1252 hole reads as), an empty weight class or name.
        {std::string_view("\0" "112,Al,CEN", 11), CsvRead::Fault,
         "column 1 holds a control character (U+0000) at character 1"},
        {"103,Al\tSmith,CEN", CsvRead::Fault, "column 2 holds a control character (U+0009) at character 3"},
        {"103,Al,C\xC2\x81N", CsvRead::Fault, "column 3 holds a control character (U+0081) at character 2"},
        {",Al,CEN,Sr,c,1,2", CsvRead::Fault, "column 1 is empty: a wrestler needs a weight class"},
        {"103, ,CEN,Sr,c,1,2", CsvRead::Fault, "column 2 is empty: a wrestler needs a name"},
        {"103,Al,CEN,Sr,c,1,2,\x01", CsvRead::Record, "103|Al|CEN|Sr|c|1|2|1"},  // a column not read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        records::WrestlerLayout w{};
        std::string fault;
        const CsvRead read = entries::ReadCsvWrestlerLine(c.line, w, fault);
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(read == CsvRead::Fault ? fault : read == CsvRead::Record ? fieldsOf(w) : "", c.fields);
    }

    // What was cut to fit is told, column by column.
    records::WrestlerLayout w{};
    std::string fault;
    std::vector<std::string> cut;
    ASSERT_EQ(entries::ReadCsvWrestlerLine("112345,A name longer than twenty-two characters,abc,Senior,c,0,0", w, fault,
                                           true, &cut),
              CsvRead::Record);
    EXPECT_EQ(cut, (std::vector<std::string>{"column 1 (weight class) cut to 5 characters",
                                             "column 2 (name) cut to 22 characters", "column 4 (year) cut to 4 characters"}));
}

TEST(CommaExchange, ATeamLineGivesNameAndAbbreviationAndNothingElse)
{
    records::TeamLayout team{};
    team.CITY = "left over";
    std::string fault;
    ASSERT_EQ(entries::ReadCsvTeamLine("\"Central, North\",cen,ignored", team, fault), CsvRead::Record);
    records::TeamLayout expected{};
    expected.NAME = "Central, North";
    expected.ABBRV = "CEN";
    EXPECT_EQ(team, expected);
    // The abbreviation links a team to its wrestlers: a team line without one is refused, as
    // the forms refuse the team.
    for (const std::string_view line : {"Only a name", "Blank Abbrev High,", "Blank Abbrev High,  ,CEN"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(entries::ReadCsvTeamLine(line, team, fault), CsvRead::Fault);
        EXPECT_EQ(fault, "column 2 is empty: a team needs an abbreviation");
    }
}

TEST(CommaExchange, WrittenLinesKeepTheirColumnsWhenReadBack)
{
    records::WrestlerLayout w{};
    w.WEIGHT = "103";
    w.NAME = "Smith, Jr";
    w.TEAM = "CEN";
    w.YEAR = "Sr";
    w.COMMENT = "O\"Neil's cousin";
    const std::string line = entries::CsvWrestlerLine(w, w.COMMENT.view(), 5, 12);
    EXPECT_EQ(line, "103,\"Smith, Jr\",CEN,Sr,\"O\"\"Neil's cousin\", 5,12");
    records::WrestlerLayout back{};
    std::string fault;
    ASSERT_EQ(entries::ReadCsvWrestlerLine(line, back, fault), CsvRead::Record);
    EXPECT_EQ(fieldsOf(back), "103|Smith, Jr|CEN|Sr|O\"Neil's cousin|5|12|1");

    records::TeamLayout t{};
    t.NAME = "Müller Hall";
    t.ABBRV = "MH";
    EXPECT_EQ(entries::CsvTeamLine(t), "Müller Hall,MH");
}

TEST(CommaExchange, WholeFilesReadWithAnyLineEndAndWindows1252Lines)
{
    TempFolder temp;
    // Asked to choose a reading: none is chosen, and what was offered is kept.
    std::vector<std::string> offered;
    const entries::ChooseReading noChoice = [&](const entries::ReadingChoice& choice) -> std::optional<text::Fallback> {
        for (const auto& line : choice.lines)
            for (const std::string& r : line.readings) offered.push_back(r);
        return std::nullopt;
    };
    // A byte-order mark, CRLF line ends, a blank line, and a name written by an older Windows
    // program ("Müller" in Windows-1252).
    std::ofstream(temp / "club-tm.csv", std::ios::binary) << "\xEF\xBB\xBF" "Central,CEN\r\n\r\nM\xFCller Hall,mh\r\n";
    std::ofstream(temp / "club-wr.csv", std::ios::binary) << "103,Al,CEN,Sr,c, 5, 1\r\n,,,,,,\r\n112,J\xFCrgen,MH,Jr,,3,0";
    entries::ExchangeRecords read;
    entries::ExchangeFailure failure;
    ASSERT_TRUE(entries::ReadCsvFiles({temp / "club-tm.csv", temp / "club-wr.csv"}, read, failure, noChoice)) << failure.error;
    ASSERT_EQ(read.teams.size(), 2u);
    EXPECT_EQ(read.teams[0].NAME, "Central");
    EXPECT_EQ(read.teams[1].NAME, "Müller Hall");
    EXPECT_EQ(read.teams[1].ABBRV, "MH");
    ASSERT_EQ(read.wrestlers.size(), 2u);
    EXPECT_EQ(fieldsOf(read.wrestlers[0]), "103|Al|CEN|Sr|c|5|1|1");
    EXPECT_EQ(fieldsOf(read.wrestlers[1]), "112|Jürgen|MH|Jr||3|0|1");

    // A spreadsheet's "CSV (Macintosh)" ends its lines with CR alone.
    std::ofstream(temp / "mac-tm.csv", std::ios::binary) << "Central,CEN\rMüller Hall,mh\r";
    std::ofstream(temp / "mac-wr.csv", std::ios::binary) << "103,Al,CEN,Sr,c, 5, 1\r\r112,Jürgen,MH,Jr,,3,0\r";
    read = {};
    ASSERT_TRUE(entries::ReadCsvFiles({temp / "mac-tm.csv", temp / "mac-wr.csv"}, read, failure, noChoice)) << failure.error;
    ASSERT_EQ(read.teams.size(), 2u);
    EXPECT_EQ(read.teams[1].ABBRV, "MH");
    ASSERT_EQ(read.wrestlers.size(), 2u);
    EXPECT_EQ(fieldsOf(read.wrestlers[0]), "103|Al|CEN|Sr|c|5|1|1");
    EXPECT_EQ(fieldsOf(read.wrestlers[1]), "112|Jürgen|MH|Jr||3|0|1");

    // Each of these stops the reading as well, naming the line and, where one is at fault, the
    // column; a complete last line without a line end (above) is no fault.
    const struct {
        std::string team, wrestlers, fault;
    } refused[] = {
        {"Central,CEN\n", "103,Al,CEN,Sr,c, 5, 1\n112,Bo,MH,Jr,c,3", "Line 2: the file ends inside this line, after 6 of its 7 columns"},
        {"Central,CEN\n", "103,Al,CEN,Sr," + std::string(250, 'x') + ",20, 4\n", "Line 1: longer than 255 characters"},
        {std::string("Cen\0tral,CEN\n", 13), "",
         "This file is not comma-delimited text: it is a binary file. Save it from the spreadsheet as CSV UTF-8 "
         "(comma-delimited) and import that."},
        {"Central,CEN\nWest", "", "Line 2: the file ends inside this line, after 1 of its 2 columns"},
        {std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "",
         "This file is not comma-delimited text: it is a binary file. Save it from the spreadsheet as CSV UTF-8 "
         "(comma-delimited) and import that."},
        {"Central,CEN\n\x1A\n", "", "Line 2: column 1 holds a control character (U+001A) at character 1"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.fault);
        std::ofstream(temp / "bad-tm.csv", std::ios::binary) << r.team;
        std::ofstream(temp / "bad-wr.csv", std::ios::binary) << r.wrestlers;
        read = {};
        EXPECT_FALSE(entries::ReadCsvFiles({temp / "bad-tm.csv", temp / "bad-wr.csv"}, read, failure, noChoice));
        EXPECT_EQ(failure.error, r.fault);
    }

    // A byte Windows-1252 leaves undefined reads as a control, and Mac OS Roman's "AlÅ" is no
    // name: the one reading left is offered, and choosing none reads nothing.
    std::ofstream(temp / "bad-tm.csv", std::ios::binary) << "Central,CEN\n";
    std::ofstream(temp / "bad-wr.csv", std::ios::binary) << "103,Al\x81,CEN,Sr,c,1,2\n";
    read = {};
    failure = {};
    EXPECT_FALSE(entries::ReadCsvFiles({temp / "bad-tm.csv", temp / "bad-wr.csv"}, read, failure, noChoice));
    EXPECT_TRUE(failure.cancelled);
    EXPECT_EQ(offered, (std::vector<std::string>{"103,Al\xC3\x85,CEN,Sr,c,1,2"}));
    EXPECT_TRUE(read.teams.empty() && read.wrestlers.empty());

    // A line that cannot be read stops the reading, naming its file and number.
    std::ofstream(temp / "club-wr.csv", std::ios::binary) << "103,Al,CEN\n\n112,\"Bo,MH\n";
    read = {};
    ASSERT_FALSE(entries::ReadCsvFiles({temp / "club-tm.csv", temp / "club-wr.csv"}, read, failure, noChoice));
    EXPECT_EQ(failure.error, "Line 3: the quote opened at character 5 is not closed");
    EXPECT_EQ(failure.file, temp / "club-wr.csv");
}

}  // namespace
