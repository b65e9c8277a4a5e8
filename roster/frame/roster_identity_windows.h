// The windows that carry the roster program's identity: the splash before the frame opens
// and the about box.
#pragma once

#include "roster/state/roster_state.h"

namespace roster {

inline constexpr const char* RosterSplashCaption = "Korvath";
inline constexpr const char* RosterProduct = "Mirrowell 1.1";

void RosterAppSplash(RosterState& s);  // closes after two seconds or on a click
void RosterAppAbout(RosterState& s);   // closes with "&Close"

}  // namespace roster
