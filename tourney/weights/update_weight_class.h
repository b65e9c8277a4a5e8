// The form that inserts, renames or deletes one weight class of the weights file App::Weights
// names at the time (the new tournament's, for New Tourney and Change Formats).
#pragma once

#include "core/app/app.h"

namespace tourney {

// The system's default bracket format: the catalogue's record at this position.
inline constexpr long DefaultFormatPointer = 2;

// RequestCode 1 inserts (the calling list cleared the buffer), 2 changes, 3 deletes the
// record in the Weights buffer; ResponseCode 1 when done, 2 when cancelled. A new weight
// class is numbered one after the highest number in use and carries the default format. A
// delete takes the wrestlers of the class with it; a rename carries the new class into them.
void UpdateWeightClass(core::App& app);

}  // namespace tourney
