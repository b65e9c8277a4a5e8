// The top of the roster program: its entry, the start-up of its state and its main body.
#pragma once

#include "roster/state/roster_state.h"

namespace roster {

// The program entry: clears the program's state, runs the main body until the frame closes
// and returns the exit code, 0 in every case. The state comes with its runtime and its
// App::ShippedFolder set.
int RosterAppStart(RosterState& s);

// Blanks the shown identifier, the request, response and navigation codes and the three
// record buffers, and names the files as the program starts.
void RosterAppInitGlobals(RosterState& s);

// The main body: the program folder (the current folder), "roster.tps" in it, created when
// missing and otherwise left untouched, then the frame.
void RosterAppMain(RosterState& s);

}  // namespace roster
