// What the web pages read besides the result lines: the weight classes in list or text order,
// the teams' names by abbreviation, a wrestler by record position, and the rows of a result.
// A record that cannot be read reads blank, never as the record read before it; a walk that
// fails before its end is reported (message 35) and gives false.
#pragma once

#include "core/app/app.h"
#include "reports/rosters/roster_fields.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace reports {

struct WeightClassEntry {
    kf::FileBase::Position position = 0;
    records::Weights weight;
};

// Every weight class in the order of `key` (WT:WTNUMBERKEY, WT:WEIGHTKEY).
bool ReadWeightClasses(core::App& app, const kf::KeyDecl& key, std::vector<WeightClassEntry>& classes);
// Only their names, for pages that show no more of a class.
bool ReadWeightClassNames(core::App& app, const kf::KeyDecl& key, std::vector<std::string>& names);

// Every team with an abbreviation, in the order of `key` (TM:TMABBRVKEY, TM:TMSCOREKEY).
struct TeamEntry {
    kf::FileBase::Position position = 0;
    records::TeamLayout team;
};
bool ReadTeams(core::App& app, const kf::KeyDecl& key, std::vector<TeamEntry>& teams);

// Team names by abbreviation, compared without regard to case as the key compares them.
class TeamNames {
public:
    bool load(core::App& app);
    std::string nameOf(std::string_view abbreviation) const;

private:
    std::map<std::string, std::string> names_;
};

// The wrestler at a record position; a blank record when none can be read there.
records::WrestlerLayout WrestlerAt(core::App& app, kf::Long position);

// A record named "Bye" (any case) stands for an empty bracket line.
bool IsByeRecord(const records::WrestlerLayout& w);

// Places 5 and 6, 7 and 8 are left out when the tournament skips them (MIS:SKIP5TH, MIS:SKIP7TH).
bool PlaceShown(const records::Misc& tourney, int place);
// "1st" .. "8th".
std::string_view PlaceLabel(int place);

// The slot (class, match, side); false when there is none.
bool ReadSlot(core::App& app, std::string_view weightClass, int match, int side);

// The row of a decided match in the Results buffer, as the result tables and the press-style
// lines show it: every text clipped; a forfeit loser is "Forfeit" with no year and no team.
struct WebResult {
    std::string winner, winnerTeam;
    std::string abbreviation;  // how it ended, as the lists of matches say it
    std::string loser, loserYear, loserTeam;
    bool loserForfeit = false;
    std::string endMessage;
};
WebResult ReadWebResult(core::App& app);

// The row cells of a result table: winner, school, how, opponent with ", (year)", school, result.
std::vector<std::string> ResultTableCells(const WebResult& r);
inline constexpr std::string_view ResultTableHeader = "6|20%|Winner|20%|School|10%|How|20%|Opponent|20%|School|10%|Result";

// Shows message 35 for the file whose walk failed; false.
bool ReportReadFailure(core::App& app, const kf::FileBase& file);

}  // namespace reports
