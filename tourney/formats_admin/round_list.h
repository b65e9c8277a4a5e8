// The list of a bracket's sessions (rounds) in the scratch file Seeds: what the round-name
// windows and the by-round windows of bout cards, bout lists, results and score sheets offer.
#pragma once

#include "core/app/app.h"

namespace tourney {

enum RoundListKind : int {
    RoundsOfWeight = 1,  // the weight class in the Weights buffer
    RoundsOfFormat = 2,  // the format in the Formats buffer
};

// Creates Seeds anew (emptying an old one), opens it with its use counter at 1, and adds one
// record per session in use: SD:POSN the session number, SD:NAME its name. Sessions not in
// use are left out and the others keep their numbers. For RoundsOfWeight, a weight buffer
// without a first session name is first replaced by the weight class at record position 2.
// Any other kind does nothing. Returns the keyed-file code of the first failure, kf::Ok
// otherwise; the caller removes the list with RemoveRoundList in either case.
int BuildRoundList(core::App& app, int kind);

// Closes and removes Seeds and sets its use counter to 0.
void RemoveRoundList(core::App& app);

}  // namespace tourney
