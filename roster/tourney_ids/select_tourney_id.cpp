/*
 * Runs the list of identifiers and makes each way out of it leave a matching pair bound. Select
 * binds the pair of the identifier in s.Misc's buffer; Cancel and closing the window blank the
 * buffer and unbind. Renaming and deleting go through wrappers around the identifier form, which
 * note the old name first because the form edits that same buffer.
 */
#include "roster/tourney_ids/select_tourney_id.h"

#include "core/app/open_data_file.h"
#include "roster/lists/roster_list_window.h"
#include "roster/tourney_ids/tourney_id_form.h"
#include "roster/tourney_ids/tourney_pair.h"

namespace roster {
namespace {

enum : ui::Id {
    kTourneyIdsList = 1, kSelect, kTourneyIdsCancel, kTourneyIdsInsert, kTourneyIdsChange, kTourneyIdsDelete,
};

const ui::WindowSpec kSelectTourneyIdWindow{
    .caption = "Select Tourney ID ...",
    .controls = {
        ui::list(kTourneyIdsList, {ui::column("", 80, "s20")})
            .noHeadings()
            .tip("Browsing Records")
            .lines(10)
            .pageLoaded()
            .alert(SelectingListKeys),
        ui::button(kSelect, "&Select").defaultButton(),
        ui::button(kTourneyIdsCancel, "Cancel"),
        ui::button(kTourneyIdsInsert, "&Insert"),
        ui::button(kTourneyIdsChange, "&Change"),
        ui::button(kTourneyIdsDelete, "&Delete"),
    }};

// After a change the pair follows the identifier it was bound to.
void changeIdentifier(RosterState& s)
{
    const std::string before = s.Misc.rec.NAME.str();
    // Settled before the form can alter the name. With "State 1" bound and renamed to "State 2",
    // bound is true and the pair is bound again as "State 2"; a cancelled form, or a rename of
    // another identifier, leaves the binding alone.
    const bool bound = !s.BoundTourneyId.empty() && kf::equalsNoCase(before, s.BoundTourneyId);
    RosterAppTourneyIdForm(s);
    if (s.app.ResponseCode == core::RequestCompleted && bound) BindTourneyPair(s, s.Misc.rec.NAME.str());
}

// A deleted identifier takes its pair with it: when it was bound, nothing is bound now.
void deleteIdentifier(RosterState& s)
{
    const std::string deleted = s.Misc.rec.NAME.str();
    RosterAppTourneyIdForm(s);
    // A deletion not completed leaves both the binding and the name in the buffer as they were.
    if (s.app.ResponseCode != core::RequestCompleted) return;
    if (!s.BoundTourneyId.empty() && kf::equalsNoCase(deleted, s.BoundTourneyId)) UnbindTourneyPair(s);
    // Blanked even when another identifier's pair is bound, so that the buffer does not go on
    // naming a deleted record.
    s.Misc.rec.NAME.clear();
}

}  // namespace

void SelectTourneyId(RosterState& s)
{
    RosterListWindow w(s, kSelectTourneyIdWindow,
                       {
                           .file = s.Misc,
                           .key = records::MIS_MISC_KEY,
                           .list = kTourneyIdsList,
                           .row = [&s] { return ui::Row{{s.Misc.rec.NAME.str()}}; },
                           .locator = true,
                           // Select comes first: a double-click presses it.
                           .buttons = {{kSelect, core::ChangeRecord},
                                       FormButton(s, kTourneyIdsInsert, core::InsertRecord, RosterAppTourneyIdForm, true),
                                       FormButton(s, kTourneyIdsChange, core::ChangeRecord, changeIdentifier, true),
                                       FormButton(s, kTourneyIdsDelete, core::DeleteRecord, deleteIdentifier)},
                       },
                       kTourneyIdsList);
    ui::Window& window = w.window();
    core::BrowseList& list = w.list();
    auto leave = [&] {
        // No identifier, no pair: the two never part.
        s.Misc.clearBuffer();
        UnbindTourneyPair(s);
        window.close();
    };
    // Select has no form in the button list, so its press is handled here. The button is hidden on
    // each pass while the list is empty, as there is then no identifier to choose.
    w.run({.act =
               [&](const ui::Event& e) {
                   if (e.accepted(kSelect)) {
                       // The order matters: the name is read from the buffer only once makeCurrent
                       // has succeeded. If either step fails the window stays open, and the coach
                       // can choose again or cancel.
                       if (list.makeCurrent() && BindTourneyPair(s, s.Misc.rec.NAME.str())) window.close();
                   } else if (e.accepted(kTourneyIdsCancel) || e.is(ui::EventKind::CloseWindow)) {
                       leave();
                   }
                   return true;
               },
           .eachPass = [&] { window.setVisible(kSelect, !list.empty()); }});
}

}  // namespace roster
