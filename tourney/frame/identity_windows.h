// The windows that carry the program's identity: the splash before the frame opens, the
// about box, and the notice about updates shown when the frame closes.
#pragma once

#include "tourney/app/app.h"

namespace tourney {

void StartupSplash(App& app);     // closes after two seconds or on a click
void AboutBox(App& app);          // closes with "&Close"
void UpdateInfoWindow(App& app);  // closes after five seconds

}  // namespace tourney
