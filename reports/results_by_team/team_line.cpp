/*
 * Builds the line with a team's name and points, adding deductions and adjustments when they are
 * not zero. Name and score part stay separate, so SetSpoolTeamLine can store them in two fields of
 * the spool record.
 */
#include "reports/results_by_team/team_line.h"

#include "ui/picture.h"

#include <cstdio>

namespace reports {
namespace {

// A value too wide for its picture (an adjustment of -12.50, a deduction of 100.0) is written
// whole with its two decimals, never as "#####".
std::string PicturedWhole(const char* picture, double value)
{
    // A picture that is too narrow fills with "#", which no fitting number contains, so finding
    // one is the test for overflow.
    const std::string shown = ui::Picture::parse(picture).format(ui::Value(value));
    if (shown.find('#') == std::string::npos) return shown;
    char whole[32];
    std::snprintf(whole, sizeof whole, "%.2f", value);
    return whole;
}

}  // namespace

TeamLine MakeTeamLine(const records::TeamLayout& team, TeamLineForm form)
{
    const char* pad = form == TeamLineForm::Printer ? " " : "     ";
    TeamLine line{team.NAME.str(), form == TeamLineForm::Prose ? " Points: " : " "};
    line.score += PicturedWhole("n-7.2", team.SCORE.toDouble());
    if (!team.DEDUCTPTS.isZero()) line.score += std::string(pad) + "Ded: " + PicturedWhole("n-5.2", team.DEDUCTPTS.toDouble());
    if (!team.ADJUSTPTS.isZero()) line.score += std::string(pad) + "Adj: " + PicturedWhole("n-5.2", team.ADJUSTPTS.toDouble());
    return line;
}

// Must run before the team's lines are stored, since they carry these fields to the page header.
void SetSpoolTeamLine(records::ShowBrackets& spool, const records::TeamLayout& team)
{
    const TeamLine line = MakeTeamLine(team, TeamLineForm::Printer);
    spool.LINE(spoolTeamName) = line.name;
    spool.LINE(spoolTeamScore) = line.score;
}

}  // namespace reports
