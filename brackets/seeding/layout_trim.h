// Trimming a seeded weight class's bracket-sheet layout (its copy in Weights): first-round
// byes hidden, and the bouts for 5th and 7th place dropped when the tournament skips them.
#pragma once

#include "core/app/app.h"

namespace brackets {

// Nothing for a round robin ("ROUND" in characters 4 to 8, any case). Otherwise hides the
// first-round byes when MIS:SHOWBYES is 0 and drops the place bouts MIS:SKIP5TH and
// MIS:SKIP7TH name. Each writes the weight record. False after a message when a slot could
// not be read or the record not written.
bool TrimBracketLayout(core::App& app);

// The bye side of every first-round bout leaves the sheet: its wrestler is drawn straight in
// round 2. Nothing when the drawing's main column is past column 1.
bool HideFirstRoundByes(core::App& app, int lines);

// The bout for 5th (7th) place and its place labels leave the sheet.
bool DropPlaceMatches(core::App& app);

}  // namespace brackets
