// The team line at the head of a team's results: its name and its score, with the deductions
// and the adjustment when they are not zero. The results by team and the team score sheet
// print it; both keep the name and the score part apart, so a long name never cuts the
// figures off the line.
#pragma once

#include "core/records/show_brackets_layout.h"
#include "core/records/team_layout.h"

#include <string>

namespace reports {

enum class TeamLineForm {
    Printer,  // "Team A   25.00 Ded:  1.00 Adj:  2.00"
    File,     // "Team A   25.00     Ded:  1.00     Adj:  2.00" (text and comma-delimited files)
    Prose,    // "Team A Points:   25.00     Ded:  1.00" (press-style and HTML)
};

struct TeamLine {
    std::string name;   // TM:NAME without trailing blanks
    std::string score;  // everything after the name, from its leading blank on
    std::string whole() const { return name + score; }
};

// The score in "n-7.2"; a deduction and an adjustment that are not zero each in "n-5.2"
// after their label.
TeamLine MakeTeamLine(const records::TeamLayout& team, TeamLineForm form);

// The spool entries of the printed team line: SHO:LINE[8] the name, SHO:LINE[11] the score
// part (at most 30 characters), which PrintResultsByTeamReport draws together.
inline constexpr int spoolTeamName = 8, spoolTeamScore = 11;
void SetSpoolTeamLine(records::ShowBrackets& spool, const records::TeamLayout& team);

}  // namespace reports
