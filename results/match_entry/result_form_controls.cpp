#include "results/match_entry/result_form_controls.h"

namespace results {

ui::ControlSpec WinnerOption(const std::string& caption)
{
    return ui::option(kWinner, caption,
                      {ui::radio(kTopRadio, "", 1), ui::radio(kBottomRadio, "", 2),
                       ui::radio(kDoubleForfeitRadio, "Double Forfeit", 3)});
}

ui::ControlSpec HowEndedOption()
{
    return ui::option(kHowEnded, "Select How Ended",
                      {ui::radio(kDecisionRadio, "&Decision", 1), ui::radio(kMajorRadio, "&M-Decision", 2),
                       ui::radio(kTechFallRadio, "&Tech Fall", 3), ui::radio(kFallRadio, "&Fall", 4),
                       ui::radio(kDefaultRadio, "D&efault", 5), ui::radio(kDqRadio, "D&Q", 6),
                       ui::radio(kForfeitRadio, "F&orfeit", 7), ui::radio(kPriorRadio, "&Prior", 8),
                       ui::radio(kUserDefinedRadio, "UserDef", 9)})
        .tip("How match concluded");
}

ui::ControlSpec DeductTab()
{
    return ui::tab(kDeductTab, "Ded&uct",
                   {ui::group(kDeductGroup, "Deduct Points",
                              {ui::prompt(kWarnedTitle, "Warned"), ui::prompt(kPointsTitle, "Points"),
                               ui::string(kTopTeamName, "", "s20"), ui::check(kTopWarned, ""),
                               ui::spin(kTopDeduct, "", "n4.2", 0, 9.5, 0.5),
                               ui::string(kBottomTeamName, "", "s20"), ui::check(kBottomWarned, ""),
                               ui::spin(kBottomDeduct, "", "n4.2", 0, 9.5, 0.5)})});
}

}  // namespace results
