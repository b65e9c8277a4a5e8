// The controls the two result forms share: the winner, how the match ended, the score or time
// text and each side's team, warning and deduction; and what the forms do with them alike.
#pragma once

#include "core/browse/update_form.h"
#include "results/match_entry/match_sides.h"
#include "ui/window_spec.h"

#include <array>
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

// The two sides of the form's match (1 top, 2 bottom), with the team names the Deduct tab shows.
struct ResultFormSides {
    std::array<MatchSide, 3> sides;
    std::array<std::string, 3> teamNames;

    void read(core::App& app);
};

// `fields` followed by the Deduct tab's: each side's team name, warning and deduction.
std::vector<core::FormField> WithDeductFields(std::vector<core::FormField> fields, records::Results& r,
                                              const ResultFormSides& s);

// The winner's radios named after the sides (`padTeam` as SideRadioText), a forfeited side's
// radio disabled.
void ShowSideRadios(ui::Window& w, const ResultFormSides& s, bool padTeam);

// The ninth way of ending shown under the tournament's own name, or hidden while it has none;
// then How Ended as the winner allows and the record displayed.
void ShowWaysAndRecord(core::UpdateForm& form);

// A double forfeit ends by forfeit: How Ended is set and cannot be chosen.
void FollowWinner(core::UpdateForm& form);

// The forms' check of an accepted control: a winner chosen is followed (FollowWinner).
bool FollowWinnerChosen(core::UpdateForm& form, ui::Id control);

}  // namespace results
