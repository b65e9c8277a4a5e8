// File > Change Formats: the open tournament copied into a new one, whose weight classes and
// formats are edited before it is built. The one way to change them once a tournament exists.
#pragma once

#include "core/app/app.h"
#include "ui/window_spec.h"

namespace tourney {

inline constexpr const char* CopyTourneyCaption = "Copy Tourney ...";
// The wrestler file the weight-class edits of the window write to, in the data folder.
inline constexpr const char* CopyTourneyWrestlerCopy = "wrstmp.TPS";

// The controls of "Copy Tourney ..." that carry no text of their own: the two lists and the
// arrow buttons.
inline constexpr ui::Id CopyTourneyWeightList = 101;
inline constexpr ui::Id CopyTourneyFormatList = 102;
inline constexpr ui::Id CopyTourneyUpButton = 103;
inline constexpr ui::Id CopyTourneyDownButton = 104;

// After the user confirmed the warning: takes the next free tournament number, copies the
// open tournament's weight classes into its weights file, each unseeded with a fresh copy of
// its catalogue format, and opens the window on the copy's Misc record (" (copy)", open). The
// weight-class edits land in a copy of the wrestler file, so the source tournament is never
// written. Ok, after the summary was confirmed, adds the Misc record and builds the copy's
// files with its teams and wrestlers: the copy is then the open tournament, with status 1.
// Cancel, the close box, a copy that cannot be built and a failure at the start leave the
// source tournament open exactly as before, with nothing of the copy left.
void CopyTourney(core::App& app);

}  // namespace tourney
