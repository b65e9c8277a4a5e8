// check_tourney FOLDER [NUMBER]: checks the data files of a program folder (SQLite's integrity
// check) and the invariants of its tournaments (or of tournament NUMBER). Prints every fault;
// exits 0 when there is none, 1 when there are, 2 on a wrong command line.
#include "tourney_invariants.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: check_tourney FOLDER [NUMBER]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // The tournaments first: their files are opened through the program's own file layer, which
    // rolls back what a killed writer left, before SQLite's integrity check reads every file.
    std::vector<day::Fault> faults;
    const std::vector<short> numbers =
        argc == 3 ? std::vector<short>{short(std::atoi(argv[2]))} : day::TourneysInFolder(folder);
    for (short n : numbers) {
        std::vector<day::Fault> more = day::CheckTourney(folder, n);
        for (day::Fault& f : more) f.where = "tournament " + std::to_string(n) + ", " + f.where;
        faults.insert(faults.end(), more.begin(), more.end());
    }
    const std::vector<day::Fault> files = day::CheckDataFiles(folder);
    faults.insert(faults.end(), files.begin(), files.end());
    std::fputs(day::DescribeFaults(faults).c_str(), stdout);
    std::printf("%zu tournament(s) checked, %zu fault(s)\n", numbers.size(), faults.size());
    return faults.empty() ? 0 : 1;
}
