// Bout cards by round: the window "Bout Cards by Round ..." of the frame's Print > Bout Cards >
// By Round.
#pragma once

#include "core/app/app.h"

namespace printing {

// Lists the sessions of the reference weight class (the one in the Weights buffer, else the
// first of the file) from a round list in Seeds, after starting a tournament whose status is 2
// or less and checking that a bout is queued. Print (or a double-click) prints one card per
// queued bout, over every weight class in stored order, whose match number lies in the chosen
// session's match range of the reference class, straight to the printer; the window stays
// open on the same round. Exit removes the round list, as does every other way out.
void PrintBoutCardsByRound(core::App& app);

}  // namespace printing
