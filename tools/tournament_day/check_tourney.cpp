// check_tourney FOLDER [NUMBER] [--team-scores]: checks the data files of a program folder
// (SQLite's integrity check) and the invariants of its tournaments (or of tournament NUMBER);
// with --team-scores also each team's stored score against a count of its own, which holds
// right after the program's count (Results > Change Team Scores). Prints every fault; exits 0
// when there is none, 1 when there are, 2 on a wrong command line.
#include "team_score_recount.h"
#include "tourney_invariants.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    bool teamScores = false;
    std::erase_if(args, [&](const std::string& a) { return a == "--team-scores" && (teamScores = true); });
    if (args.empty() || args.size() > 2 || args[0].starts_with("--") || (args.size() == 2 && args[1].starts_with("--"))) {
        std::fprintf(stderr, "usage: check_tourney FOLDER [NUMBER] [--team-scores]\n");
        return 2;
    }
    const std::filesystem::path folder = args[0];
    // The tournaments first: their files are opened through the program's own file layer, which
    // rolls back what a killed writer left, before SQLite's integrity check reads every file.
    std::vector<day::Fault> faults;
    const std::vector<short> numbers =
        args.size() == 2 ? std::vector<short>{short(std::atoi(args[1].c_str()))} : day::TourneysInFolder(folder);
    for (short n : numbers) {
        std::vector<day::Fault> more = day::CheckTourney(folder, n);
        if (teamScores) {
            const std::vector<day::Fault> scores = day::CheckTeamScores(folder, n);
            more.insert(more.end(), scores.begin(), scores.end());
        }
        for (day::Fault& f : more) f.where = "tournament " + std::to_string(n) + ", " + f.where;
        faults.insert(faults.end(), more.begin(), more.end());
    }
    const std::vector<day::Fault> files = day::CheckDataFiles(folder);
    faults.insert(faults.end(), files.begin(), files.end());
    std::fputs(day::DescribeFaults(faults).c_str(), stdout);
    std::printf("%zu tournament(s) checked, %zu fault(s)\n", numbers.size(), faults.size());
    return faults.empty() ? 0 : 1;
}
