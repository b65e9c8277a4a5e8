// What the results by team print of one team: its wrestlers in WRS:TEAMKEY order, each with
// his heading, his record and place, and every wrestled match of his with the points it gave
// or cost the team. Read once, then written in whichever form the output wants.
#pragma once

#include "core/app/app.h"

#include <string>
#include <vector>

namespace reports {

struct TeamMatchLine {
    enum class Kind { Bye, Won, Lost };
    Kind kind = Kind::Lost;
    long bout = 0;
    bool prose = false;              // a decided match: the press-style and HTML outputs show it
    bool opponentIsWrestler = false;
    std::string opponent;            // columnar: "Forfeit", or the name, a blank and the abbreviation
    std::string opponentName;        // prose: the name, or "Forfeit"
    std::string opponentTeam;        // prose: the name of his team, clipped
    std::string how;                 // the abbreviation ("Frft" for a forfeit), a blank and the score text
    double points = 0;
    std::string pointsText;          // "n-5.1b", blank unless the tournament and the wrestler score
};

struct TeamWrestler {
    long position = 0;
    std::string heading;  // the weight class in five characters, a blank and the name (22)
    std::string record;   // "  Record: ", wins "-" losses, the place; " (NonScorer)" (40)
    bool scorer = false;
    std::vector<TeamMatchLine> lines;
    double total = 0;

    std::string headingLine() const { return heading + "  " + record; }
};

struct TeamResults {
    records::TeamLayout team;
    std::vector<TeamWrestler> wrestlers;
};

// Reads the team's wrestlers and their matches. Team, wrestlers, xRef, Results and Weights are
// open. A read that fails is reported (message 35 naming its file) and gives false.
bool ReadTeamResults(core::App& app, const records::TeamLayout& team, TeamResults& out);

// The columnar match line (73 characters), the total line and the caption of the text file.
std::string TeamMatchColumns(const TeamMatchLine& line);
std::vector<std::string> TeamMatchFields(const TeamMatchLine& line);
std::string TeamTotalLine(double total);
std::string TeamProseLine(const TeamMatchLine& line);

inline constexpr const char* teamTextCaption =
    "Match  W/L     Opponent                         How Ended         Points";
inline constexpr const char* teamPrinterCaption =
    " Match W/L     Opponent                         How Ended         Points";

}  // namespace reports
