// What the imports refuse, whole: a file whose values a record cannot keep as the file means
// them is refused naming the file, the line (or record) and the column (or field), with no
// closing notice and both pre-entry files byte for byte as they were; and pairs named with a
// dot inside their name import like any other.
#include "exchange_fixture.h"

#include "entries/exchange/exchange_files.h"
#include "entries/exchange/imports.h"

#include <sqlite3.h>

#include <gmock/gmock.h>

using namespace testing_support;
using ::testing::EndsWith;
using ::testing::HasSubstr;

namespace {

// Runs ImportKrvFiles and ImportCsvFiles on file pairs that are damaged or oddly named and checks
// the messages they give and what they leave behind. Each refusal case writes a pair under one
// base name, passes its team half to import() and checks the single text returned, fault and path
// joined by "|". The bytes of Imp_Team and Imp_Wrs are read once before the cases and compared
// after each, so a change made by one case would also fail those that follow.
class ImportRefusals : public ExchangeTest {
protected:
    // One team and one wrestler are on file before any import, so clearing or rewriting a
    // pre-entry file on the way to a refusal would show in its bytes.
    void SetUp() override
    {
        ExchangeTest::SetUp();
        std::filesystem::create_directories(exportFolder());
        preEnterTeam("CEN");
        preEnterWrestler("Ann", "CEN", "103");
    }

    // A sound pair of two teams and three wrestlers under this base name.
    entries::ExchangePair writePair(const std::string& base)
    {
        entries::ExchangeRecords r;
        // The order fixes the numbers in the refusals: NEW is record 1 and OLD record 2 of the
        // team file; below, Ames, Baker and Cruz are 1, 2 and 3 of the wrestler file.
        for (const char* abbreviation : {"NEW", "OLD"}) {
            records::TeamLayout t{};
            t.ABBRV = abbreviation;
            t.NAME = std::string("Team ") + abbreviation;
            t.COMMENT = "Line one.\nLine two.";
            r.teams.push_back(t);
        }
        for (const char* name : {"Ames", "Baker", "Cruz"}) {
            records::WrestlerLayout w{};
            w.NAME = name;
            w.TEAM = "NEW";
            w.WEIGHT = "103";
            w.WINLOSE(1, 1) = 12;
            r.wrestlers.push_back(w);
        }
        // The suffix is appended to the string, not set with replace_extension, which would cut a
        // name at its inner dot: "St. Marys" would turn into "St.xtm".
        const entries::ExchangePair pair = entries::PairNamesToWrite(exportFolder() / (base + ".xtm"));
        entries::ExchangeFailure failure;
        EXPECT_TRUE(entries::WritePairFiles(app, pair, r, failure)) << failure.error;
        return pair;
    }

    // Edits one file of a pair through SQLite itself, which stores values the record fields could
    // not hold, such as text in a number column.
    static void execute(const std::filesystem::path& file, const std::string& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
};

TEST_F(ImportRefusals, APairHoldingWhatARecordCannotKeepIsRefusedNamingRecordAndField)
{
    struct Case {
        const char* file;  // "xTm" or "xWr"
        std::string sql;   // run on that file
        std::string fault;
    };
    // Characters count from 1: 'Dover' has 5, so char(27), U+001B, is the 6th. Numbers fail in two
    // ways: 40000 is past 32767 and does not fit, while -1 is named with the range 0 to 32767. The
    // blobs, and the text cast from one, are refused without quoting the value. 'NEW TEAM2' has 9
    // characters against the 8 of ABBRV, and printf('%.26c', 'x') builds 26 x's; both are refused,
    // not cut.
    const Case cases[] = {
        {"xWr", "UPDATE wrestlers SET SCORER = 'yes' WHERE NAME = 'Baker'",
         "Record 2: SCORER holds \"yes\", a value that does not fit it"},
        {"xWr", "UPDATE wrestlers SET SCORER = 1.5 WHERE NAME = 'Baker'",
         "Record 2: SCORER holds \"1.5\", a value that does not fit it"},
        {"xWr", "UPDATE wrestlers SET WINLOSE = x'0C00' WHERE NAME = 'Cruz'",
         "Record 3: WINLOSE holds a value that does not fit it"},
        {"xWr", "UPDATE wrestlers SET NAME = CAST(x'42C3' AS TEXT) WHERE NAME = 'Cruz'",
         "Record 3: NAME holds a value that does not fit it"},
        {"xTm", "UPDATE Team SET ENROLLMENT = 40000 WHERE ABBRV = 'OLD'",
         "Record 2: ENROLLMENT holds \"40000\", a value that does not fit it"},
        {"xTm", "UPDATE Team SET ASSTCOACH = x'0500416E6E' WHERE ABBRV = 'OLD'",
         "Record 2: ASSTCOACH holds a value that does not fit it"},
        {"xWr", "UPDATE wrestlers SET WEIGHT = '1' || char(0) || '12' WHERE NAME = 'Ames'",
         "Record 1: WEIGHT holds a control character (U+0000) at character 2"},
        {"xWr", "UPDATE wrestlers SET NAME = '' WHERE NAME = 'Baker'",
         "Record 2: NAME is empty: a wrestler needs a name"},
        {"xTm", "UPDATE Team SET CITY = 'Dover' || char(27) WHERE ABBRV = 'OLD'",
         "Record 2: CITY holds a control character (U+001B) at character 6"},
        {"xTm", "UPDATE Team SET COMMENT = 'Bus' || char(0) WHERE ABBRV = 'NEW'",
         "Record 1: COMMENT holds a control character (U+0000) at character 4"},
        {"xTm", "UPDATE Team SET ABBRV = '' WHERE ABBRV = 'OLD'",
         "Record 2: ABBRV is empty: a team needs an abbreviation"},
        // Cut to its 8 characters, the abbreviation would be NEW's: the two teams would merge.
        {"xTm", "UPDATE Team SET ABBRV = 'NEW TEAM2' WHERE ABBRV = 'OLD'",
         "Record 2: ABBRV holds \"NEW TEAM2\", a value that does not fit it"},
        {"xWr", "UPDATE wrestlers SET TEAM = 'NEWCASTLE' WHERE NAME = 'Ames'",
         "Record 1: TEAM holds \"NEWCASTLE\", a value that does not fit it"},
        {"xWr", "UPDATE wrestlers SET COMMENT = printf('%.26c', 'x') WHERE NAME = 'Cruz'",
         "Record 3: COMMENT holds \"" + std::string(26, 'x') + "\", a value that does not fit it"},
        {"xTm", "UPDATE Team SET ENROLLMENT = -1 WHERE ABBRV = 'OLD'",
         "Record 2: ENROLLMENT holds -1, not a number from 0 to 32767"},
        {"xWr", "UPDATE wrestlers SET NAME = 'B' || char(8238) || 'aker' WHERE NAME = 'Baker'",
         "Record 2: NAME holds a control character (U+202E) at character 2"},
    };
    const std::string teamsBefore = bytesOf(app.Imp_Team.name()), wrestlersBefore = bytesOf(app.Imp_Wrs.name());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // Written anew each round, so the damage of the case before is gone and one fault is left
        // to report.
        const entries::ExchangePair pair = writePair("club");
        const std::filesystem::path& damaged = std::string(c.file) == "xTm" ? pair.team : pair.wrestler;
        execute(damaged, c.sql);
        // The team file is chosen even when the wrestler file is the damaged one: the import finds
        // the other half itself.
        const std::vector<std::string> texts = import(entries::ImportKrvFiles, "Select Team File", pair.team);
        ASSERT_EQ(texts.size(), 1u) << "the refusal alone, no closing notice";
        // Records are counted from 1 in every refusal, never by their place in the file.
        EXPECT_EQ(texts[0], c.fault + "|" + damaged.string());
        EXPECT_TRUE(bytesOf(app.Imp_Team.name()) == teamsBefore);
        EXPECT_TRUE(bytesOf(app.Imp_Wrs.name()) == wrestlersBefore);
    }
    // The comment memo keeps its line breaks: the sound pair imports whole.
    const entries::ExchangePair pair = writePair("club");
    EXPECT_THAT(import(entries::ImportKrvFiles, "Select Team File", pair.wrestler).at(0), HasSubstr("  3 wrestlers added"));
    // CEN from SetUp is gone: an import that succeeds replaces the teams pre-entered before.
    EXPECT_EQ(importTeams(), "NEW OLD");
}

TEST_F(ImportRefusals, ACommaPairThatCannotBeReadAsMeantIsRefusedNamingLineAndColumn)
{
    const std::string teams = "Central,CEN\nWest,WES\n", wrestlers = "103,Al,CEN,Sr,c, 5, 1\n";
    std::string garbage;
    // Fixed bytes, the same on every run: 13, 252, 235 and so on. As 7919 is odd, each stretch of
    // 256 bytes holds every byte value once, zero included.
    for (int i = 0; i < 2000; ++i) garbage += char((i * 7919 + 13) % 256);
    // The long line has 14 + 260 + 6 = 280 characters against the 255 allowed. The row with a
    // leading NUL is given its length, 21, since a string built from the pointer alone would end
    // at that NUL; its literal is split because "\0112" would be read as the octal escape \011 and
    // a 2.
    const struct {
        std::string teams, wrestlers, fault;
        const char* file;  // the one refused
    } cases[] = {
        {teams, wrestlers + std::string("112,Bo,WES,Jr,") + std::string(260, 'x') + ",20, 4\n",
         "Line 2: longer than 255 characters", "club-wr.csv"},
        {teams, std::string("\0" "112,Bo,WES,Jr,c,1,2\n", 21),
         "This file is not comma-delimited text: it is a binary file.", "club-wr.csv"},
        {teams, wrestlers + "112,Bo,W", "Line 2: the file ends inside this line, after 3 of its 7 columns",
         "club-wr.csv"},
        {teams, garbage, "This file is not comma-delimited text: it is a binary file.", "club-wr.csv"},
        {"Central,CEN\nBlank Abbrev High,\n", wrestlers, "Line 2: column 2 is empty: a team needs an abbreviation",
         "club-tm.csv"},
    };
    const std::string teamsBefore = bytesOf(app.Imp_Team.name()), wrestlersBefore = bytesOf(app.Imp_Wrs.name());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Binary mode keeps the bytes as given, and the unnamed stream closes at the end of the
        // statement, before the import reads the file.
        std::ofstream(exportFolder() / "club-tm.csv", std::ios::binary) << c.teams;
        std::ofstream(exportFolder() / "club-wr.csv", std::ios::binary) << c.wrestlers;
        const std::vector<std::string> texts =
            import(entries::ImportCsvFiles, "Select Text File", exportFolder() / "club-tm.csv");
        ASSERT_EQ(texts.size(), 1u) << "the refusal alone, no closing notice";
        EXPECT_THAT(texts[0], HasSubstr(c.fault));
        EXPECT_THAT(texts[0], EndsWith("|" + (exportFolder() / c.file).string()));
        EXPECT_TRUE(bytesOf(app.Imp_Team.name()) == teamsBefore);
        EXPECT_TRUE(bytesOf(app.Imp_Wrs.name()) == wrestlersBefore);
    }
}

TEST_F(ImportRefusals, PairsWithADotInsideTheirNameImport)
{
    std::ofstream(exportFolder() / "St. Marys-tm.csv") << "St. Marys,SM\n";
    // All 7 columns are here, so the absent line end is accepted, unlike "112,Bo,W" above, which
    // breaks off in column 3.
    std::ofstream(exportFolder() / "St. Marys-wr.csv") << "103,Al,SM,Sr,c, 5, 1";  // no line end after a whole line
    const std::string folder = exportFolder().string();
    EXPECT_THAT(import(entries::ImportCsvFiles, "Select Text File", exportFolder() / "St. Marys-tm.csv"),
                ::testing::ElementsAre("  1 wrestlers added from " + folder + "/St. Marys-wr.csv|  1 teams added from " +
                                       folder + "/St. Marys-tm.csv"));
    const entries::ExchangePair pair = writePair("St. Marys");
    EXPECT_EQ(pair.team, exportFolder() / "St. Marys.xTm");
    // One closing text covers both files, wrestlers first, whichever half was chosen.
    EXPECT_THAT(import(entries::ImportKrvFiles, "Select Team File", pair.wrestler),
                ::testing::ElementsAre("  3 wrestlers added from " + folder + "/St. Marys.xWr|  2 teams added from " +
                                       folder + "/St. Marys.xTm"));
}

}  // namespace
