// The teams and wrestlers of a realistic open tournament day, drawn from a seed: 24 teams and
// about 330 wrestlers over the 14 scholastic weight classes, with won/lost records brought in,
// and among them the names that have broken programs before (apostrophes, accents, commas,
// quotes, a name longer than its field, markup and "&" in a team name).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace day {

struct DayTeam {
    std::string name;
    std::string abbrv;
};

struct DayWrestler {
    std::string weight;
    std::string name;
    std::string team;  // abbreviation
    std::string year;
    std::string comment;
    int wins = 0;
    int losses = 0;
};

// A weight class of the day: its class and the catalogue format it is wrestled on.
struct DayWeight {
    std::string weightClass;
    std::string format;
    int entries = 0;
};

struct DayEntries {
    std::vector<DayWeight> weights;
    std::vector<DayTeam> teams;
    std::vector<DayWrestler> wrestlers;
};

// The same seed gives the same day on every machine: the draws use the generator's raw output
// only, never the library's distributions, whose results differ between implementations.
DayEntries MakeDayEntries(std::uint32_t seed);

// Writes BASE-tm.csv and BASE-wr.csv in `folder` as the comma-delimited import reads them.
// Returns an empty text, or what went wrong.
std::string WriteDayEntries(const DayEntries& day, const std::filesystem::path& folder, const std::string& base);

}  // namespace day
