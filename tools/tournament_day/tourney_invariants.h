// The invariants of a tournament's data files, read from a program folder through the keyed-file
// layer and checked from scratch: what the bracket slots hold against the results and each
// weight class's own copy of its format (its links read from the copy by the check's own rules),
// eliminations, the bout queue, a finished tournament with no bout left undecided, a started class
// that can still go on, a status "ready to enter results" only beside a class with nothing
// entered, who wrestled each bout and that its result stays (against earlier looks), and the
// soundness of every SQLite file. A check only reads; it may run on any folder, also one a killed program
// left behind.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace day {

struct Fault {
    std::string where;  // "103 match 17 bottom", "data/rtl001.TPS"
    std::string what;
};

// Who wrestled each bout with a result, as the looks at the files saw it. A check given the pairs
// of its former looks finds a bout whose result now stands between other wrestlers than it was
// entered with, or whose result is gone, which the files alone cannot show.
struct WrestledPairs {
    // (tournament, weight class, match) -> (top, bottom) as the slots held them
    std::map<std::tuple<short, std::string, int>, std::pair<long, long>> pairs;
    // What the caller did since the last look, whose results it took back or moved on purpose:
    // the weight classes it restarted and the (class, match) whose results it changed. Their pairs
    // are forgotten at the next look, which then clears both.
    std::set<std::string> restarted;
    std::set<std::pair<std::string, int>> changed;

    // A file a former look saved (tab-separated lines); a missing file is an empty history.
    bool load(const std::filesystem::path& file);
    bool save(const std::filesystem::path& file) const;
};

// The faults of tournament `number` in the program folder; empty when every invariant holds.
// With `pairs` the pairings of every bout with a result are compared with the last look's and
// kept for the next.
std::vector<Fault> CheckTourney(const std::filesystem::path& programFolder, short number,
                                WrestledPairs* pairs = nullptr);

// SQLite's integrity check of every data file of the program folder (*.TPS, formats.tps).
std::vector<Fault> CheckDataFiles(const std::filesystem::path& programFolder);

// The tournament numbers that misc.TPS lists or whose slot file is in the folder.
std::vector<short> TourneysInFolder(const std::filesystem::path& programFolder);

std::string DescribeFaults(const std::vector<Fault>& faults);

}  // namespace day
