// The windows that carry the program's identity: the splash before the frame opens, the
// about box, and the notice about updates shown when the frame closes.
#pragma once

#include "core/app/app.h"

namespace krv7 {

inline constexpr const char* SplashCaption = "Korvath";
inline constexpr const char* UpdateInfoCaption = "Korvath ...";

void StartupSplash(core::App& app);     // closes after two seconds or on a click
void AboutBox(core::App& app);          // closes with "&Close"
void UpdateInfoWindow(core::App& app);  // closes after five seconds

}  // namespace krv7
