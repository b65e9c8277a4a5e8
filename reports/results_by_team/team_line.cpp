#include "reports/results_by_team/team_line.h"

#include "ui/picture.h"

namespace reports {
namespace {

std::string Pictured(const char* picture, double value) { return ui::Picture::parse(picture).format(ui::Value(value)); }

}  // namespace

TeamLine MakeTeamLine(const records::TeamLayout& team, TeamLineForm form)
{
    const char* pad = form == TeamLineForm::Printer ? " " : "     ";
    TeamLine line{team.NAME.str(), form == TeamLineForm::Prose ? " Points: " : " "};
    line.score += Pictured("n-7.2", team.SCORE.toDouble());
    if (!team.DEDUCTPTS.isZero()) line.score += std::string(pad) + "Ded: " + Pictured("n-5.2", team.DEDUCTPTS.toDouble());
    if (!team.ADJUSTPTS.isZero()) line.score += std::string(pad) + "Adj: " + Pictured("n-5.2", team.ADJUSTPTS.toDouble());
    return line;
}

void SetSpoolTeamLine(records::ShowBrackets& spool, const records::TeamLayout& team)
{
    const TeamLine line = MakeTeamLine(team, TeamLineForm::Printer);
    spool.LINE(spoolTeamName) = line.name;
    spool.LINE(spoolTeamScore) = line.score;
}

}  // namespace reports
