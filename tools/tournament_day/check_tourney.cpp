// check_tourney FOLDER [NUMBER] [--team-scores] [printed checks]: checks the data files of a
// program folder (SQLite's integrity check) and the invariants of its tournaments (or of
// tournament NUMBER); with --team-scores also each team's stored score against a count of its
// own, which holds right after the program's count (Results > Change Team Scores). The printed
// checks read what the program printed of the tournament (NUMBER, else the first), their files
// named relative to FOLDER:
//   --results-by-round TEXT          the Text File of Results by Round, Print All
//   --score-sheet-rounds PDF PDF     ScoreSheet by Round (Print All) and by Match # of every bout
//   --bracket-bouts PDF              bracket sheets or score sheets on the bracket (repeatable)
// With --pairings FILE the pairs of wrestlers of every bout with a result are compared with those
// FILE holds from the former runs (a bout whose result now stands between others, or is gone, is
// a fault), and FILE is written with this run's; --restarted CLASS and --changed CLASS:MATCH
// (repeatable) name the weight classes restarted and the results changed since the last run,
// whose pairs are forgotten first.
// Prints every fault; exits 0 when there is none, 1 when there are, 2 on a wrong command line.
#include "printed_checks.h"
#include "team_score_recount.h"
#include "tourney_invariants.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: check_tourney FOLDER [NUMBER] [--team-scores] [--pairings FILE [--restarted CLASS]... "
                         "[--changed CLASS:MATCH]...] [--results-by-round TEXT] "
                         "[--score-sheet-rounds PDF PDF] [--bracket-bouts PDF]...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> all(argv + 1, argv + argc);
    std::vector<std::string> args;
    bool teamScores = false;
    std::string pairingsFile;
    std::set<std::string> restarted;
    std::set<std::pair<std::string, int>> changed;
    // Each printed check, run once the folder and the tournament are known.
    std::vector<std::function<std::vector<day::Fault>(const std::filesystem::path&, short)>> printed;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string& a = all[i];
        auto operand = [&]() -> std::optional<std::string> {
            if (i + 1 >= all.size() || all[i + 1].starts_with("--")) return std::nullopt;
            return all[++i];
        };
        if (a == "--team-scores") {
            teamScores = true;
        } else if (a == "--pairings") {
            const auto file = operand();
            if (!file) return Usage();
            pairingsFile = *file;
        } else if (a == "--restarted") {
            const auto cls = operand();
            if (!cls) return Usage();
            restarted.insert(*cls);
        } else if (a == "--changed") {
            const auto bout = operand();
            const std::size_t colon = bout ? bout->rfind(':') : std::string::npos;
            if (colon == std::string::npos || colon == 0) return Usage();
            const std::string match = bout->substr(colon + 1);
            if (match.empty() || match.size() > 3 || match.find_first_not_of("0123456789") != std::string::npos)
                return Usage();
            changed.insert({bout->substr(0, colon), std::stoi(match)});
        } else if (a == "--results-by-round" || a == "--bracket-bouts") {
            const auto file = operand();
            if (!file) return Usage();
            const bool rounds = a == "--results-by-round";
            printed.push_back([rounds, file = *file](const std::filesystem::path& folder, short n) {
                return rounds ? day::CheckResultsByRound(folder, n, folder / file) : day::CheckBracketBouts(folder, n, folder / file);
            });
        } else if (a == "--score-sheet-rounds") {
            const auto byRound = operand();
            const auto byBout = byRound ? operand() : std::nullopt;
            if (!byBout) return Usage();
            printed.push_back([byRound = *byRound, byBout = *byBout](const std::filesystem::path& folder, short n) {
                return day::CheckScoreSheetRounds(folder, n, folder / byRound, folder / byBout);
            });
        } else if (a.starts_with("--")) {
            return Usage();
        } else {
            args.push_back(a);
        }
    }
    if (args.empty() || args.size() > 2 || (pairingsFile.empty() && (!restarted.empty() || !changed.empty())))
        return Usage();
    const std::filesystem::path folder = args[0];
    // The tournaments first: their files are opened through the program's own file layer, which
    // rolls back what a killed writer left, before SQLite's integrity check reads every file.
    std::vector<day::Fault> faults;
    const std::vector<short> numbers =
        args.size() == 2 ? std::vector<short>{short(std::atoi(args[1].c_str()))} : day::TourneysInFolder(folder);
    day::WrestledPairs pairs;
    if (!pairingsFile.empty() && !pairs.load(pairingsFile)) {
        std::fprintf(stderr, "check_tourney: %s cannot be read\n", pairingsFile.c_str());
        return 2;
    }
    for (short n : numbers) {
        pairs.restarted = restarted;
        pairs.changed = changed;
        std::vector<day::Fault> more = day::CheckTourney(folder, n, pairingsFile.empty() ? nullptr : &pairs);
        if (teamScores) {
            const std::vector<day::Fault> scores = day::CheckTeamScores(folder, n);
            more.insert(more.end(), scores.begin(), scores.end());
        }
        if (n == numbers.front())
            for (const auto& check : printed) {
                const std::vector<day::Fault> found = check(folder, n);
                more.insert(more.end(), found.begin(), found.end());
            }
        for (day::Fault& f : more) f.where = "tournament " + std::to_string(n) + ", " + f.where;
        faults.insert(faults.end(), more.begin(), more.end());
    }
    if (!pairingsFile.empty() && !pairs.save(pairingsFile)) {
        std::fprintf(stderr, "check_tourney: %s cannot be written\n", pairingsFile.c_str());
        return 2;
    }
    const std::vector<day::Fault> files = day::CheckDataFiles(folder);
    faults.insert(faults.end(), files.begin(), files.end());
    std::fputs(day::DescribeFaults(faults).c_str(), stdout);
    std::printf("%zu tournament(s) checked, %zu fault(s)\n", numbers.size(), faults.size());
    return faults.empty() ? 0 : 1;
}
