// Restarting weight classes: their results erased, every slot a result filled emptied, the
// seeded first round kept, so they can be wrestled again without reseeding; every team's
// manual score adjustment zeroed and listed.
#pragma once

#include "results/advancing/step_files.h"

#include <functional>
#include <string>
#include <vector>

namespace results {

// Resets the weight class in the Weights buffer (Results and xRef open; the caller frames the
// writes). An elimination bracket keeps the slots of its first round (matches up to half of
// FormatBracketSize) and a round robin the slots of its bouts; every other slot of the class,
// place slots included, becomes SlotNotFilled with a blank team. Every match of the class loses
// its result and scoring, leaves the queue and the change list, and can be printed and won
// again (NOTPRINTED 1, WINNERCHANGE 1).
int ResetWeightClass(StepFiles& files);

// A zeroed team adjustment: the team's name and the old adjustment as shown ("n-7.2").
struct ZeroedAdjustment {
    std::string team;
    std::string points;
};

struct ResetRun {
    bool allWeights = true;  // else the weight class in the Weights buffer
    // Told each weight class before it is reset, with how far the run is (0 to 100).
    std::function<void(const std::string& weightClass, int percent)> progress{};
    WriteProbe probe{};
};

// The whole reset in one transaction over Team, Results, xRef and Misc: the weight classes,
// the open tournament back to "Ready to enter results" (one not fully set up stays so), and
// every team's adjustment zeroed (listed in `zeroed`, in file order). True when committed,
// the Misc buffer then holding the stored tournament. False after message 34 or 15: nothing
// is stored and the Misc and Weights buffers are as before.
bool ResetTourneyFiles(core::App& app, const ResetRun& run, std::vector<ZeroedAdjustment>& zeroed);

}  // namespace results
