// The controls the two result forms share: the winner, how the match ended, the score or time
// text and each side's team, warning and deduction.
#pragma once

#include "ui/window_spec.h"

#include <string>
#include <vector>

namespace results {

enum ResultFormControl : ui::Id {
    kMatch = 1,
    kWt,
    kSheet,
    kGeneralTab,
    kWinner,
    kTopRadio,
    kBottomRadio,
    kDoubleForfeitRadio,
    kHowEnded,
    kDecisionRadio,
    kMajorRadio,
    kTechFallRadio,
    kFallRadio,
    kDefaultRadio,
    kDqRadio,
    kForfeitRadio,
    kPriorRadio,
    kUserDefinedRadio,
    kScoreTime,
    kEndTime,
    kDeductTab,
    kDeductGroup,
    kWarnedTitle,
    kPointsTitle,
    kTopTeamName,
    kTopWarned,
    kTopDeduct,
    kBottomTeamName,
    kBottomWarned,
    kBottomDeduct,
    kOk,
    kCancel,
    kAction,
};

// The "Select Winner" (or "Winner") option with its three radios.
ui::ControlSpec WinnerOption(const std::string& caption);
// "Select How Ended", radios 1 to 9 (the ninth the user-defined way, its text set on opening).
ui::ControlSpec HowEndedOption();
// The "Ded&uct" tab: per side the team name, "Warned" and the points (0 to 9.5 by 0.5).
ui::ControlSpec DeductTab();

}  // namespace results
