// The tournament day's generated teams and wrestlers: the same seed gives the same files, and
// the names that stress the system are among them.
#include "day_entries.h"
#include "temp_folder.h"

#include <fstream>
#include <set>
#include <sstream>

namespace {

// Reads in binary, so line endings count in the comparisons. A file that cannot be opened gives an
// empty text.
std::string Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DayEntries, TheSameSeedWritesTheSameFilesAndAnotherSeedOthers)
{
    testing_support::TempFolder temp;
    // An empty return means the write succeeded. The last argument is the file name prefix: "a"
    // gives a-tm.csv and a-wr.csv.
    ASSERT_EQ(day::WriteDayEntries(day::MakeDayEntries(7), temp.path(), "a"), "");
    ASSERT_EQ(day::WriteDayEntries(day::MakeDayEntries(7), temp.path(), "b"), "");
    ASSERT_EQ(day::WriteDayEntries(day::MakeDayEntries(8), temp.path(), "c"), "");
    EXPECT_EQ(Read(temp / "a-tm.csv"), Read(temp / "b-tm.csv"));
    EXPECT_EQ(Read(temp / "a-wr.csv"), Read(temp / "b-wr.csv"));
    // Only the wrestler files must differ between seeds 7 and 8; the team files are not compared.
    EXPECT_NE(Read(temp / "a-wr.csv"), Read(temp / "c-wr.csv"));
    const std::string teams = Read(temp / "a-tm.csv");
    // Markup characters go into the file as they are, without quotes or escapes.
    EXPECT_NE(teams.find("Rock & Roll <b>High</b>,RRH\n"), std::string::npos);
    // A name holding quotes is wrapped in quotes and its own are doubled.
    EXPECT_NE(teams.find("\"The \"\"Iron\"\" Academy\",IRA\n"), std::string::npos);
    const std::string wrestlers = Read(temp / "a-wr.csv");
    // The quotes keep the comma inside one field.
    EXPECT_NE(wrestlers.find(",\"Smith, Jr\","), std::string::npos);
    EXPECT_NE(wrestlers.find(",Bartholomew Featherstonex,"), std::string::npos);
}

TEST(DayEntries, ADayHoldsFourteenClassesTwentyFourTeamsAndTheirWrestlers)
{
    const day::DayEntries d = day::MakeDayEntries(1);
    ASSERT_EQ(d.weights.size(), 14u);
    EXPECT_EQ(d.teams.size(), 24u);
    std::set<std::string> abbrvs;
    for (const day::DayTeam& t : d.teams) abbrvs.insert(t.abbrv);
    // The set drops duplicates, so 24 here means no two teams share an abbreviation.
    EXPECT_EQ(abbrvs.size(), 24u);
    std::size_t entries = 0;
    for (const day::DayWeight& w : d.weights) entries += std::size_t(w.entries);
    EXPECT_EQ(d.wrestlers.size(), entries);
    EXPECT_GE(entries, 320u);
    for (const day::DayWrestler& w : d.wrestlers) EXPECT_EQ(abbrvs.count(w.team), 1u) << w.name;
}

}  // namespace
