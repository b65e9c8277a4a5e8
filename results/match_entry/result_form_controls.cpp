/*
 * Builds the controls the result forms have in common and keeps them in step with the match being
 * edited. A form reads its sides first, since the radio texts and the Deduct tab's names come from
 * them. Once the window is open it names the radios and shows the record; after that, each
 * accepted winner goes through FollowWinner, which ties How Ended to it.
 */
#include "results/match_entry/result_form_controls.h"

namespace results {

ui::ControlSpec WinnerOption(const std::string& caption)
{
    // The radio numbers are the values WINNER takes, and 1 and 2 are also the side numbers. Their
    // texts stay empty until ShowSideRadios fills them in.
    return ui::option(kWinner, caption,
                      {ui::radio(kTopRadio, "", 1), ui::radio(kBottomRadio, "", 2),
                       ui::radio(kDoubleForfeitRadio, "Double Forfeit", 3)});
}

ui::ControlSpec HowEndedOption()
{
    // The number of each radio is what HOWENDED stores, so renumbering would change the meaning of
    // results already on file.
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

void ResultFormSides::read(core::App& app)
{
    for (int side : {1, 2}) {
        // Index 0 of both arrays is unused so that the side number serves as index. The side is
        // read first because its team is the key for the name.
        sides[side] = ReadMatchSide(app, side);
        teamNames[side] = SideTeamName(app, sides[side]);
    }
}

std::vector<core::FormField> WithDeductFields(std::vector<core::FormField> fields, records::Results& r,
                                              const ResultFormSides& s)
{
    // Team names are computed on demand from s, which must therefore outlive the form; warnings
    // and deductions are bound to the record itself.
    fields.insert(fields.end(), {{kTopTeamName, [&s] { return ui::Value(s.teamNames[1]); }},
                                 {kTopWarned, r.TMWARNING(1)},
                                 {kTopDeduct, r.DEDUCTPTS(1)},
                                 {kBottomTeamName, [&s] { return ui::Value(s.teamNames[2]); }},
                                 {kBottomWarned, r.TMWARNING(2)},
                                 {kBottomDeduct, r.DEDUCTPTS(2)}});
    return fields;
}

void ShowSideRadios(ui::Window& w, const ResultFormSides& s, bool padTeam)
{
    w.setText(kTopRadio, SideRadioText(s.sides[1], padTeam));
    w.setText(kBottomRadio, SideRadioText(s.sides[2], padTeam));
    // A forfeited side cannot be picked as winner; Double Forfeit stays available.
    if (s.sides[1].forfeit) w.disable(kTopRadio);
    if (s.sides[2].forfeit) w.disable(kBottomRadio);
}

void ShowWaysAndRecord(core::UpdateForm& form)
{
    ui::Window& w = form.window();
    const records::Misc& tourney = form.app.Misc.rec;
    // The text "UserDef" counts as having no name of its own, so the ninth radio is hidden.
    if (tourney.USERDEFINED.view() == "UserDef")
        w.hide(kUserDefinedRadio);
    else
        w.setText(kUserDefinedRadio, tourney.USERDEFINED.str());
    // Before the display, so that a record already holding a double forfeit appears with Forfeit
    // set and How Ended disabled.
    FollowWinner(form);
    form.display();
}

void FollowWinner(core::UpdateForm& form)
{
    records::Results& r = form.app.Results.rec;
    if (r.WINNER == records::MatchWinner::DoubleForfeit) {
        r.HOWENDED = records::HowEnded::Forfeit;
        form.window().disable(kHowEnded);
    } else {
        // Only the choice is given back. Going from Double Forfeit to a single winner leaves How
        // Ended at Forfeit until another way is picked.
        form.window().enable(kHowEnded);
    }
}

bool FollowWinnerChosen(core::UpdateForm& form, ui::Id control)
{
    if (control == kWinner) FollowWinner(form);
    // No control is ever rejected here; the check serves only to react to the winner.
    return true;
}

}  // namespace results
