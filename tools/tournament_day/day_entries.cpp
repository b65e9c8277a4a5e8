/*
 * Builds a made-up tournament day from fixed tables and a seeded generator, then writes it out as
 * two comma-delimited files. MakeDayEntries fills the weights first, then the teams, then the
 * wrestlers class by class, since a wrestler takes a class from the first list and a team
 * abbreviation from the second. One Draw supplies every random choice, so the order of the calls
 * on it is part of the result. WriteDayEntries uses no randomness and turns the finished lists
 * into lines, keeping their order.
 */
#include "day_entries.h"

#include "core/output/comma_fields.h"

#include <array>
#include <fstream>
#include <random>
#include <set>

namespace day {
namespace {

// Class, format and entries: two 32-line double eliminations full of byes, 16-line ones, the
// 12-entry class on its format with forced byes and a round robin of six.
const std::array<DayWeight, 14> kWeights{{
    {"103", "32:Dbl Elim 6 Places", 26},
    {"112", "32:Dbl Elim 6 Places", 28},
    {"119", "32:Dbl Elim 8 Places", 32},
    {"125", "32:Dbl Elim 6 Places", 28},
    {"130", "32:Dbl Elim 6 Places", 22},
    {"135", "16:Dbl Elim 6 Places", 16},
    {"140", "16:Dbl Elim 8 Places", 16},
    {"145", "12:Dbl Elim 6 Places", 12},
    {"152", "32:Dbl Elim 6 Places", 30},
    {"160", "32:Dbl Elim 4 Places", 28},
    {"171", "32:Dbl Elim 6 Places", 24},
    {"189", "06:Round Robin", 6},
    {"215", "32:Dbl Elim 6 Places", 30},
    {"285", "32:Dbl Elim 6 Places", 32},
}};

// The first teams carry the names that stress the files and outputs; the rest are drawn.
const std::array<DayTeam, 5> kStressTeams{{
    {"Rock & Roll <b>High</b>", "RRH"},
    {"O'Fallon Township", "OFT"},
    {"Académie Saint-Étienne", "ASE"},
    {"Smith, Jones and Cole", "SJC"},
    {"The \"Iron\" Academy", "IRA"},
}};
// Taken in order, not drawn: the five stress teams leave 19 places, filled from Abbot to Stanton.
// The table must hold at least as many towns as there are places to fill, as the loop has no other
// bound.
const std::array<const char*, 24> kTowns{{"Abbot", "Bellmont", "Cedar", "Dover", "Elmira", "Fairview", "Glenwood",
                                         "Harbor", "Ironton", "Jasper", "Kingsley", "Lakeview", "Marlow", "Northgate",
                                         "Oakdale", "Pinecrest", "Quarry", "Ridgeway", "Stanton", "Tilden", "Upton",
                                         "Vale", "Westfield", "Yorkton"}};
const std::array<const char*, 4> kKinds{{"Central", "High", "Prep", "Academy"}};

const std::array<const char*, 8> kStressWrestlers{{
    "O'Brien",
    "D'Angelo Ruiz",
    "José Muñoz",
    "Zoë Ångström",
    "Smith, Jr",
    "Bo \"Tank\" Jones",
    "Bartholomew Featherstonex",  // 25 characters: longer than the name field
    "Nguyễn Văn An",
}};
// With kLast this gives 20 x 24 = 480 full names. A class must stay below that count, or the
// search for an unused name in MakeDayEntries would not end.
const std::array<const char*, 20> kFirst{{"Aaron", "Ben", "Caleb", "Dylan", "Eli", "Finn", "Gabe", "Hunter", "Isaac",
                                         "Jack", "Kyle", "Liam", "Mason", "Noah", "Owen", "Parker", "Reid", "Sam",
                                         "Tyler", "Wyatt"}};
const std::array<const char*, 24> kLast{{"Adams", "Baker", "Carter", "Dunn", "Evans", "Ford", "Grant", "Hayes",
                                        "Irwin", "Jensen", "Keller", "Lowe", "Moore", "Nash", "Olsen", "Price",
                                        "Quinn", "Reyes", "Stone", "Tate", "Vance", "Walsh", "Young", "Zeller"}};
const std::array<const char*, 4> kYears{{"Fr", "So", "Jr", "Sr"}};
const std::array<const char*, 4> kComments{{"", "state qualifier", "district champ", "returning placer"}};

class Draw {
public:
    // The seed alone fixes the sequence. n in below() must be positive, as it is the divisor: a
    // raw value of 45 with n = 41 gives 4.
    explicit Draw(std::uint32_t seed) : engine_(seed) {}
    // 0 .. n-1 from the raw output; the bias of the modulo is of no account here.
    int below(int n) { return int(engine_() % std::uint32_t(n)); }

private:
    std::mt19937 engine_;
};

}  // namespace

// Adding, dropping or moving a draw shifts every later one, so the same seed then gives a
// different day.
DayEntries MakeDayEntries(std::uint32_t seed)
{
    Draw draw(seed);
    DayEntries day;
    day.weights.assign(kWeights.begin(), kWeights.end());

    day.teams.assign(kStressTeams.begin(), kStressTeams.end());
    std::set<std::string> abbrvs;
    // The stress teams' abbreviations are entered first so that a drawn team cannot take one of
    // them.
    for (const DayTeam& t : day.teams) abbrvs.insert(t.abbrv);
    for (int i = 0; day.teams.size() < 24; ++i) {
        const std::string town = kTowns[std::size_t(i)];
        const std::string kind = kKinds[std::size_t(draw.below(int(kKinds.size())))];
        std::string abbrv = town.substr(0, 3);
        // The cast matters because toupper is undefined for a negative char other than EOF.
        for (char& c : abbrv) c = char(std::toupper(static_cast<unsigned char>(c)));
        // A taken abbreviation gets the town's index appended. Ironton gives IRO, which does not
        // clash with the stress team's IRA.
        if (!abbrvs.insert(abbrv).second) abbrv += std::to_string(i);
        day.teams.push_back({town + " " + kind, abbrv});
    }

    // Keys are class plus name, so a name may come back in another class but not in its own.
    std::set<std::string> names;
    std::size_t stress = 0;
    // w must stay a reference into day.weights: its address less the start of the vector is the
    // class's index, whose parity decides who gets a stress name.
    for (const DayWeight& w : day.weights) {
        for (int e = 0; e < w.entries; ++e) {
            DayWrestler wr;
            wr.weight = w.weightClass;
            // One stressing name in every other class; the rest drawn, never twice in a class.
            if (e == 0 && stress < kStressWrestlers.size() && (&w - day.weights.data()) % 2 == 0) {
                // Class 103 (index 0) gets O'Brien, 112 (index 1) none, 119 (index 2) D'Angelo
                // Ruiz. No name is drawn here, but the fields below still are.
                wr.name = kStressWrestlers[stress++];
            } else {
                do {
                    // Drawn one after the other: the operands of + may be evaluated in either order.
                    const std::string_view last = kLast[std::size_t(draw.below(int(kLast.size())))];
                    const std::string_view first = kFirst[std::size_t(draw.below(int(kFirst.size())))];
                    // A repeated name is drawn again, which uses up two more values of the
                    // sequence.
                    wr.name = std::string(first) + " " + std::string(last);
                } while (!names.insert(w.weightClass + wr.name).second);
            }
            // Drawn from all teams with no quota, so a team may have several wrestlers in a class,
            // or none.
            wr.team = day.teams[std::size_t(draw.below(int(day.teams.size())))].abbrv;
            wr.year = kYears[std::size_t(draw.below(int(kYears.size())))];
            wr.comment = kComments[std::size_t(draw.below(int(kComments.size())))];
            wr.wins = draw.below(41);
            wr.losses = draw.below(21);
            day.wrestlers.push_back(std::move(wr));
        }
    }
    return day;
}

namespace {

// Pads to two characters: 7 becomes " 7", 12 stays as it is, and a longer number is not cut.
std::string Count(int n)
{
    std::string text = std::to_string(n);
    return text.size() < 2 ? " " + text : text;
}

std::string WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines)
{
    // Binary mode keeps each line end a single '\n' on every platform; an existing file is
    // replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
    // Closed before the test below, because buffered data may only fail to reach the disk at this
    // point. A failed open also ends in the error text.
    out.close();
    return out ? std::string{} : "cannot write " + path.string();
}

}  // namespace

std::string WriteDayEntries(const DayEntries& day, const std::filesystem::path& folder, const std::string& base)
{
    std::vector<std::string> teams, wrestlers;
    for (const DayTeam& t : day.teams) teams.push_back(core::JoinCommaFields(std::vector<std::string>{t.name, t.abbrv}));
    for (const DayWrestler& w : day.wrestlers)
        wrestlers.push_back(core::JoinCommaFields(
            std::vector<std::string>{w.weight, w.name, w.team, w.year, w.comment, Count(w.wins), Count(w.losses)}));
    // Teams go first, and a failure there leaves the wrestlers unwritten. If the second file
    // fails, the first one remains.
    if (std::string e = WriteLines(folder / (base + "-tm.csv"), teams); !e.empty()) return e;
    return WriteLines(folder / (base + "-wr.csv"), wrestlers);
}

}  // namespace day
