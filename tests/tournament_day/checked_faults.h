// The faults check_tourney finds in the tests' tournament 1, one a line; the fixtures' wrestler
// numbers stand for wrestlers they never put on file, so those faults are left out.
#pragma once

#include "tourney_invariants.h"

#include <filesystem>
#include <string>

namespace day {

inline std::string CheckedFaults(const std::filesystem::path& programFolder, WrestledPairs* pairs = nullptr)
{
    std::string text;
    for (const Fault& f : CheckTourney(programFolder, 1, pairs))
        if (f.what.find("not on file") == std::string::npos) text += f.where + ": " + f.what + "\n";
    return text;
}

// The same, comparing who wrestled each bout with the pairs of the last look, which it keeps.
inline std::string CheckedFaults(const std::filesystem::path& programFolder, WrestledPairs& pairs)
{
    return CheckedFaults(programFolder, &pairs);
}

}  // namespace day
