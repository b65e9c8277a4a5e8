// The weight classes of a tournament being created: built from a classification, given their
// formats one at a time or all at once, made to share one format in a team tournament, moved
// up and down the list. Each works on the Weights file App::Weights names, which the caller
// holds open; each reports its own failures and leaves the Weights buffer undefined.
#pragma once

#include "core/app/app.h"
#include "tourney/new_tourney/classification_presets.h"

#include <optional>

namespace tourney {

using WeightPosition = kf::FileBase::Position;

// The forced-bye notice is shown at most once per building step: the step clears `shown`
// before it starts (Set One does not), and no check runs while it is set. A tournament that
// is open whatever its formats say (a copy) turns the check off with `checked` false.
struct ForcedByeNotice {
    bool shown = false;
    bool checked = true;
};

// When the weight class in the Weights buffer has a forced bye in its bracket lines and the
// notice was not shown yet: the tournament becomes an open one (a team tournament has no
// byes to force) and the user is told so.
void CheckFormatForcedByes(core::App& app, ForcedByeNotice& notice);

// Makes the Weights file anew, empty, and fills it with the weight classes of classification
// 1 to 9 of `presets` (New Tourney's or Change Formats' table), numbered from 1 in table
// order, each with the format at `format` in Formats. Clears the notice first. False after a
// message: the file could not be made, the format could not be applied (the file stays
// empty) or a class could not be added.
bool BuildWeightsFromClassification(core::App& app, std::span<const WeightClassification> presets,
                                    int classification, long format, ForcedByeNotice& notice);

// Set All: every weight class takes the format at `format`; clears the notice first.
bool SetFormatOfAllWeights(core::App& app, long format, ForcedByeNotice& notice);
// Set One: the weight class at `weight` takes it; the notice is not cleared.
bool SetFormatOfWeight(core::App& app, WeightPosition weight, long format, ForcedByeNotice& notice);

// A copy's weight classes start over: each, in record order, unseeded with a fresh copy of the
// catalogue format its own WT:FORMATPTR names (whatever its copy was trimmed to is gone).
bool ResetWeightClasses(core::App& app);

// A team tournament: every weight class whose format name differs from the first one's (in
// number order) takes the first one's format. Clears the notice first. Returns how many
// changed, with the shared format's name; nothing after a message.
struct AlignedFormats {
    int changed = 0;
    std::string sharedName;
};
std::optional<AlignedFormats> AlignTeamFormats(core::App& app, ForcedByeNotice& notice);

// Swaps the number of the weight class at `weight` with that of the class before it
// (direction -1) or after it (+1) in number order, in one transaction.
enum class WeightMove { Moved, NoNeighbour, Failed };
WeightMove MoveWeightClass(core::App& app, WeightPosition weight, int direction);

// The number a weight class holds for a moment while two swap places. A record numbered 0
// is left out of WT:WTNUMBERKEY (an optional key), so it never collides there.
inline constexpr kf::Short SwapNumber = 0;

// MIS:ALLSAMEFORMAT of the weight classes: 1 when every one, in record order, has the format
// name of the first one with a name; else 0. Nothing after a message when the file cannot
// be read.
std::optional<kf::Byte> CheckAllSameFormat(core::App& app);

}  // namespace tourney
