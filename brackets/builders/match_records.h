// Writing a new tournament's records in bulk: the matches with their two slots, the place
// slots, and "Bye" bracket lines. Every write is checked; the first failure is reported with
// a standard message and ends the writing.
#pragma once

#include "brackets/builders/bout_numbering.h"

#include <functional>

namespace brackets {

// Reports progress as a percentage of a step.
using StepProgress = std::function<void(int percent)>;

// The Results record and two xRef slots of every numbered match, in bout order, then the
// place slots of every weight class. Results and xRef are open.
bool CreateMatchRecords(core::App& app, const BracketSummary& summary, const std::vector<NumberedMatch>& matches,
                        const StepProgress& results, const StepProgress& slots);

// A "Bye" bracket line of a weight class (the wrestlers buffer is set and added).
bool AddByeWrestler(core::App& app, const WeightBracket& weight, const std::string& team);

// Adds the buffer of `file`; on failure keeps the error and shows message 14.
bool AddChecked(core::App& app, kf::FileBase& file);

// Refuses, with a notice naming the first fault, a tournament whose formats are not sound or
// whose bout numbers from `start` would pass the highest bout number. Returns the numbered
// matches when it may be built.
std::optional<std::vector<NumberedMatch>> CheckBuildable(core::App& app, const BracketSummary& summary, int start);

}  // namespace brackets
