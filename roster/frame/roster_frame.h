// The roster program's application frame: its only top-level window, whose menu starts
// everything the program does; its title shows the tourney identifier chosen last, its status
// bar the highlighted item's tip, the date and the time.
#pragma once

#include "roster/state/roster_state.h"

#include "ui/window.h"

namespace roster {

inline constexpr const char* RosterFrameCaption = "Mirrowell 1.1";

// Shows the splash, then runs the frame until Exit or the close box. Returns with
// ResponseCode 2.
void RosterAppFrame(RosterState& s);

// Transfer, team and wrestler entry and the prints need a chosen identifier.
void ApplyRosterMenuStates(RosterState& s, ui::Window& frame);

}  // namespace roster
