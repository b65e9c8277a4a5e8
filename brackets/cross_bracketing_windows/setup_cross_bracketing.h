// Cross-bracketing: choosing, round by round, which consolation slot each championship loser
// drops into, for one weight class or every weight class at once.
#pragma once

#include "core/app/app.h"
#include "ui/window_spec.h"

namespace brackets {

// What SetupCrossBracketing reads in RequestCode.
enum CrossBracketRequest : long {
    EveryWeightClass = 1,  // the table of the weight class in the buffer, written into every class
    OneWeightClass = 2,    // the weight class in the Weights buffer
};

// The controls of "Setup Cross Bracketing ..." that carry no text of their own: the list and
// the arrow buttons.
inline constexpr ui::Id CrossBracketList = 101;
inline constexpr ui::Id CrossBracketUpButton = 102;
inline constexpr ui::Id CrossBracketDownButton = 103;

// "Setup Cross Bracketing ...": the loser-drop list of one championship round at a time with
// its scheme, for the scope in RequestCode. Only Ok stores the adjusted destinations. Refused
// ("Must Restart", naming them) while a weight class of the scope holds results: a bout
// wrestled or queued.
void SetupCrossBracketing(core::App& app);

}  // namespace brackets
