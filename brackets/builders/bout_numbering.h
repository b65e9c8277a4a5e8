// Tournament-wide bout numbers. Sessions are aligned on each weight class's last session: the
// last sessions of all weight classes get the highest numbers, the sessions before them the
// block before, and so on; within a block weight classes keep their list order and matches
// ascend. The numbers run without a gap from the start.
#pragma once

#include "brackets/builders/bracket_summary.h"

#include <optional>
#include <vector>

namespace brackets {

struct NumberedMatch {
    int bout = 0;
    std::size_t weight = 0;  // index into the summary's weights
    int session = 0;
    int match = 0;
};

// In bout order. Nothing when the sessions do not partition the matches (the passes would
// never account for every match) or a number would pass 32767.
std::optional<std::vector<NumberedMatch>> NumberBouts(const BracketSummary& summary, int start);

constexpr int HighestBoutNumber = 32767;

}  // namespace brackets
