// The invariants of a tournament's data files, read from a program folder through the keyed-file
// layer and checked from scratch: what the bracket slots hold against the results and each
// weight class's own copy of its format, eliminations, the bout queue, a finished tournament with
// no bout left undecided, and the soundness of every SQLite file. A check only reads; it may run
// on any folder, also one a killed program left behind.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace day {

struct Fault {
    std::string where;  // "103 match 17 bottom", "data/rtl001.TPS"
    std::string what;
};

// The faults of tournament `number` in the program folder; empty when every invariant holds.
std::vector<Fault> CheckTourney(const std::filesystem::path& programFolder, short number);

// SQLite's integrity check of every data file of the program folder (*.TPS, formats.tps).
std::vector<Fault> CheckDataFiles(const std::filesystem::path& programFolder);

// The tournament numbers that misc.TPS lists or whose slot file is in the folder.
std::vector<short> TourneysInFolder(const std::filesystem::path& programFolder);

std::string DescribeFaults(const std::vector<Fault>& faults);

}  // namespace day
