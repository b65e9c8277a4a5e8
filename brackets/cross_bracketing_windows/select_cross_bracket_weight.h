// The menu's way into cross-bracketing: the weight class, and whether one or every class.
#pragma once

#include "core/app/app.h"
#include "ui/window_spec.h"

namespace brackets {

// The list of "Select Weight ...".
inline constexpr ui::Id CrossBracketWeightList = 101;

// "Select Weight ...": the weight classes; Set One adjusts the selected class, Set All (offered
// only while every class has the same format) every class from the selected one's table.
void SelectCrossBracketWeight(core::App& app);

}  // namespace brackets
