// The names of an exchange pair from the one name picked in a dialog: only the file part
// counts, either file of a pair names the pair, and files are found in any letter case.
#include "entries/exchange/exchange_names.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

using namespace testing_support;
using entries::ExchangePair;

namespace {

std::string shown(const std::optional<ExchangePair>& pair)
{
    return pair ? pair->team.string() + " " + pair->wrestler.string() : "Invalid File Name";
}

TEST(ExchangeNames, EveryWriterAndReaderDerivesItsPairFromThePickedName)
{
    struct Case {
        const char* chosen;
        const char* pairWritten;
        const char* pairRead;
        const char* commaWritten;
        const char* commaRead;
    };
    const Case cases[] = {
        {"/x/club", "/x/club.xTm /x/club.xWr", "Invalid File Name", "/x/club-tm.CSV /x/club-wr.CSV", "Invalid File Name"},
        {"/x/club.xtm", "/x/club.xTm /x/club.xWr", "/x/club.xtm /x/club.xwr", "/x/club-tm.CSV /x/club-wr.CSV",
         "/x/club-tm.xtm /x/club-wr.xtm"},
        {"/x/club-wr.CSV", "/x/club-wr.xTm /x/club-wr.xWr", "/x/club-wr.xtm /x/club-wr.xwr",
         "/x/club-tm.CSV /x/club-wr.CSV", "/x/club-tm.CSV /x/club-wr.CSV"},
        {"/x/club-TM.csv", "/x/club-TM.xTm /x/club-TM.xWr", "/x/club-TM.xtm /x/club-TM.xwr",
         "/x/club-tm.CSV /x/club-wr.CSV", "/x/club-tm.csv /x/club-wr.csv"},
        {"/x/club.txt", "/x/club.xTm /x/club.xWr", "/x/club.xtm /x/club.xwr", "/x/club-tm.CSV /x/club-wr.CSV",
         "/x/club-tm.txt /x/club-wr.txt"},
        {"/home/a.b/club.xwr", "/home/a.b/club.xTm /home/a.b/club.xWr", "/home/a.b/club.xtm /home/a.b/club.xwr",
         "/home/a.b/club-tm.CSV /home/a.b/club-wr.CSV", "/home/a.b/club-tm.xwr /home/a.b/club-wr.xwr"},
        {"/home/a.b/noext", "/home/a.b/noext.xTm /home/a.b/noext.xWr", "Invalid File Name",
         "/home/a.b/noext-tm.CSV /home/a.b/noext-wr.CSV", "Invalid File Name"},
        {"/x/east-wr-west.csv", "/x/east-wr-west.xTm /x/east-wr-west.xWr", "/x/east-wr-west.xtm /x/east-wr-west.xwr",
         "/x/east-wr-west-tm.CSV /x/east-wr-west-wr.CSV", "/x/east-wr-west-tm.csv /x/east-wr-west-wr.csv"},
        // A dot inside the file part belongs to the name: only the extension goes.
        {"/x/2024.spring.open.csv", "/x/2024.spring.open.xTm /x/2024.spring.open.xWr",
         "/x/2024.spring.open.xtm /x/2024.spring.open.xwr", "/x/2024.spring.open-tm.CSV /x/2024.spring.open-wr.CSV",
         "/x/2024.spring.open-tm.csv /x/2024.spring.open-wr.csv"},
        {"/x/St. Marys-tm.csv", "/x/St. Marys-tm.xTm /x/St. Marys-tm.xWr", "/x/St. Marys-tm.xtm /x/St. Marys-tm.xwr",
         "/x/St. Marys-tm.CSV /x/St. Marys-wr.CSV", "/x/St. Marys-tm.csv /x/St. Marys-wr.csv"},
        {"/x/St. Marys.xWr", "/x/St. Marys.xTm /x/St. Marys.xWr", "/x/St. Marys.xtm /x/St. Marys.xwr",
         "/x/St. Marys-tm.CSV /x/St. Marys-wr.CSV", "/x/St. Marys-tm.xWr /x/St. Marys-wr.xWr"},
        // What follows a dot with a blank in it is no extension: a name typed without one.
        {"/x/St. Marys", "/x/St. Marys.xTm /x/St. Marys.xWr", "Invalid File Name", "/x/St. Marys-tm.CSV /x/St. Marys-wr.CSV",
         "Invalid File Name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(shown(entries::PairNamesToWrite(c.chosen)), c.pairWritten);
        EXPECT_EQ(shown(entries::PairNamesToRead(c.chosen)), c.pairRead);
        EXPECT_EQ(shown(entries::MakeExportFileNames(c.chosen)), c.commaWritten);
        EXPECT_EQ(shown(entries::CsvNamesToRead(c.chosen)), c.commaRead);
    }
    EXPECT_EQ(entries::ExchangeBaseName("/home/a.b/club.xwr"), "/home/a.b/club");
    EXPECT_EQ(entries::ExchangeBaseName("/x/club  .xtm"), "/x/club");
}

TEST(ExchangeNames, FilesAreFoundInAnyLetterCaseAndOtherwiseKeepTheirNames)
{
    TempFolder temp;
    std::ofstream(temp / "club.xTm") << "";
    std::ofstream(temp / "CLUB.XWR") << "";
    const ExchangePair found = entries::FoundWithoutCase(*entries::PairNamesToRead(temp / "club.xtm"));
    EXPECT_EQ(found.team, temp / "club.xTm");
    EXPECT_EQ(found.wrestler, temp / "CLUB.XWR");
    // The exact spelling wins over another one; a missing file keeps the name asked for.
    std::ofstream(temp / "club.xwr") << "";
    EXPECT_EQ(entries::FoundWithoutCase({temp / "club.xwr", temp / "other.xwr"}).team, temp / "club.xwr");
    EXPECT_EQ(entries::FoundWithoutCase({temp / "club.xwr", temp / "other.xwr"}).wrestler, temp / "other.xwr");
}

}  // namespace
