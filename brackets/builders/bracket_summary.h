// What the tournament builders need to know of every weight class, read once in list order:
// its sessions, bracket size, kind, place range and forced byes.
#pragma once

#include "core/app/app.h"

#include <array>
#include <string>
#include <vector>

namespace brackets {

struct WeightBracket {
    std::string cls;
    int sessions = 0;
    std::array<std::pair<int, int>, 32> startStop{};  // first and last match of each session
    int size = 0;                                     // bracket lines
    bool elimination = true;
    int placeFirst = 0, placeLast = 0;                // round robin: its place pseudo-matches
    int forcedByes = 0;
};

struct BracketSummary {
    std::vector<WeightBracket> weights;
    int largestSize = 0;
    long matchTotal = 0;  // the last match of every weight class's last session, added up
    std::vector<std::string> faults;  // format faults, "Weight class 103: ...", in list order
};

// Which weight classes' forced byes count: a new tournament counts them for elimination
// brackets only, a copy for every weight class.
enum class ForcedByes { EliminationOnly, Every };

// Reads every weight class in WT:WTNUMBERKEY order; the caller holds Weights open. Each
// format is checked on the way. Returns the keyed-file error of a failed read (not 33).
int CollectWeightBrackets(core::App& app, ForcedByes counting, BracketSummary& summary);

}  // namespace brackets
