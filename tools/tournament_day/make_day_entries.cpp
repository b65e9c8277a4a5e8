// make_day_entries SEED FOLDER BASE: writes FOLDER/BASE-tm.csv and FOLDER/BASE-wr.csv, the
// teams and wrestlers of a tournament day drawn from SEED, and lists its weight classes with
// their formats and entries on standard output.
#include "day_entries.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_day_entries SEED FOLDER BASE\n");
        return 2;
    }
    const day::DayEntries entries = day::MakeDayEntries(std::uint32_t(std::strtoul(argv[1], nullptr, 10)));
    if (const std::string e = day::WriteDayEntries(entries, argv[2], argv[3]); !e.empty()) {
        std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    for (const day::DayWeight& w : entries.weights)
        std::printf("%s,%s,%d\n", w.weightClass.c_str(), w.format.c_str(), w.entries);
    return 0;
}
