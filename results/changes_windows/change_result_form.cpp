/*
 * Lists wrestled matches and lets the user open one to correct its winner, how it ended, its score
 * or its deductions. The list hands the chosen record to the form through the shared Results
 * buffer, and the form's fields are bound straight to that buffer. Before the form shows, it works
 * out which other winners are still possible by asking WinnerChangeLocked for each, and disables
 * the rest. Saving goes through SaveResultChange, which needs the winner held at opening because
 * the buffer already has the new one. A refusal at that point puts the old winner back and locks
 * the choice.
 */
#include "results/changes_windows/change_result_form.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/browse_list.h"
#include "core/browse/update_form.h"
#include "results/changes/save_result_change.h"
#include "results/changes/winner_lock.h"
#include "results/match_entry/match_sides.h"
#include "results/match_entry/result_form_controls.h"
#include "results/points/match_points.h"

#include <array>

namespace results {
namespace {

enum : ui::Id { kChangeResultList = 1, kSelect, kChangeResultClose };

const ui::WindowSpec kChangeResultWindow{
    .caption = "Change Result",
    .controls = {
        ui::list(kChangeResultList, {ui::column("Match", 30, "n6"), ui::column("Wt", 24, "s5", ui::Align::Center),
                         ui::column("Tm", 36, "s8"), ui::column("Wrs", 92, "s22"), ui::column("Tm", 36, "s8"),
                         ui::column("Wrs", 92, "s22"), ui::column("Pts Awarded", 44, "n6.2", ui::Align::Center)})
            .lines(12)
            .pageLoaded()
            .alert(core::BrowseListKeys),
        ui::button(kSelect, "&Select").defaultButton(),
        ui::button(kChangeResultClose, "Close"),
    },
    .statusZones = {-1}};

const ui::WindowSpec kChangeResultsForm{
    .caption = "Change Results",
    .controls = {
        ui::string(kWt, "Wt:", "s5"),
        ui::string(kMatch, "Match:", "n6"),
        ui::sheet(kSheet, {ui::tab(kGeneralTab, "&General",
                                   {WinnerOption("Winner"), HowEndedOption(),
                                    ui::entry(kScoreTime, "&Score/Time:", "s12")}),
                           DeductTab()}),
        ui::button(kOk, "Ok").defaultButton(),
        ui::button(kCancel, "Cancel"),
        ui::string(kAction, "", "S30"),
    }};

// Builds one list line from the match in the Results buffer. The seven cells must stay in the
// order of the columns in kChangeResultWindow, and the last is a sum: 2 for advancement, 1.5 bonus
// and 0 placement show as 3.50.
ui::Row ChangeRow(core::App& app)
{
    const records::Results& r = app.Results.rec;
    const MatchSide top = ReadMatchSide(app, 1), bottom = ReadMatchSide(app, 2);
    const MatchPoints p = ComputeMatchPoints(app);
    return ui::Row{{r.BIGMATCH, r.WTCLASS.str(), top.team, top.name, bottom.team, bottom.name,
                    p.advancement + p.bonus + p.placement}};
}

}  // namespace

void ChangeResultList(core::App& app)
{
    core::Handshake call(app);
    app.AutoQueue = 0;
    core::FileUse results(app, app.Results), slots(app, app.xRef), wrestlers(app, app.wrestlers);
    // Counted before the window is built, so with nothing wrestled the user gets a message and no
    // empty list.
    if (app.Results.records(records::RTL_WRESTLEDKEY) <= 0) {
        app.rt.message("No Matches", "No Matches to Change", ui::Icon::Exclamation, ui::Ok, ui::Ok);
        return;
    }
    core::FileUse misc(app, app.Misc), weights(app, app.Weights, core::FileUse::Directly);
    ui::Window w(app.rt, kChangeResultWindow);
    core::BrowseList list(call, w, {
        .file = app.Results,
        .key = records::RTL_CHANGERESULTKEY,
        .list = kChangeResultList,
        .row = [&] { return ChangeRow(app); },
        .thumb = core::ThumbKind::Steps,
        .buttons = {{kSelect, core::ChangeRecord, ChangeResultForm}},
        .menu = {kSelect},
    });
    w.open();
    w.setStatus(1, "Browsing Records");
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        const bool listed = list.take(e);
        // Tested before the skip below, so the list goes to its last page on opening even when it
        // has already taken that event itself.
        if (e.is(ui::EventKind::OpenWindow)) list.lastPage();
        if (listed) continue;
        if (e.accepted(kChangeResultClose) || e.is(ui::EventKind::CloseWindow)) break;
    }
}

// The callbacks below share the locals declared here by reference, which holds because run() is
// called before this function returns.
void ChangeResultForm(core::App& app)
{
    core::FileUse results(app, app.Results), team(app, app.Team), weights(app, app.Weights, core::FileUse::Directly),
        slots(app, app.xRef), wrestlers(app, app.wrestlers), misc(app, app.Misc);
    records::Results& r = app.Results.rec;
    ResultFormSides s;
    kf::Byte openingWinner = 0;
    // Per winner (1 top, 2 bottom, 3 double forfeit): a change to it would reach a wrestled bout.
    std::array<bool, 4> lockedTo{};
    // Null until the window has opened; the save callback tests it before touching any control.
    core::UpdateForm* shown = nullptr;
    // The winner cannot be chosen: a bout it reaches has a result.
    auto lockWinner = [](ui::Window& w) {
        w.disable(kWinner);
        w.setText(kWinner, "Cannot change winner");
    };

    core::UpdateForm form(app, {
        .window = kChangeResultsForm,
        .file = app.Results,
        .fields = WithDeductFields(
            {{kWt, r.WTCLASS}, {kMatch, r.BIGMATCH}, {kWinner, r.WINNER}, {kHowEnded, r.HOWENDED}, {kScoreTime, r.ENDMSG}},
            r, s),
        .ok = kOk,
        .cancel = kCancel,
        .serves = {core::ChangeRecord},
        .save =
            [&](core::App& a, kf::Byte showRecall) {
                // The chosen winner is already in r.WINNER, so the opening one has to be passed
                // beside it for the save to see a change.
                const kf::Byte saved = SaveResultChange(a, openingWinner, showRecall);
                // Locked since the form opened: the winner goes back, the rest of the change stays.
                if (saved == core::SaveRefused && shown) {
                    // Only the winner is put back: opened with 1 and changed to 2, it returns to
                    // 1, while an edited score stays in the buffer for another save.
                    r.WINNER = openingWinner;
                    lockWinner(shown->window());
                    FollowWinner(*shown);
                }
                return saved;
            },
        // The winner the result had as the form took it (again, after another station's change).
        .snapshot = [&](core::App&) { openingWinner = r.WINNER; },
        .showRecall = 1,
        .actionText = kAction,
        .prime =
            [&](core::UpdateForm& f) {
                s.read(f.app);
                // Its links' locks are read from their records: the form's record is then read
                // again, watched, for the save to compare with.
                auto& results = f.app.Results;
                const kf::FileBase::Position at = results.position();
                StepFiles files(f.app);
                int e = kf::Ok;
                // Each other winner is tried apart because the answers can differ: from top, a
                // double forfeit keeps the linked chain on the top's side, while bottom turns it
                // and may reach more bouts. The current winner's entry is not written, and the
                // loop in `opened` skips it too. The first failed read ends the loop with its code
                // in `e`.
                for (kf::Byte to = records::MatchWinner::Top; to <= records::MatchWinner::DoubleForfeit && e == kf::Ok;
                     ++to)
                    if (to != r.WINNER) e = WinnerChangeLocked(files, r.WINNER, to, lockedTo[to]);
                if (e == kf::Ok) {
                    results.watch();
                    // A failed read is passed to files.fail so that failure() has a label for the
                    // message below, as it has after a failed walk.
                    e = results.getAt(at) == kf::Ok ? kf::Ok : files.fail(results);
                }
                if (e != kf::Ok) {
                    core::SaveFileError(f.app);
                    core::ShowStandardMessageFor(f.app, 35, files.failure()->label);
                    return false;
                }
                return true;
            },
        .opened =
            [&](core::UpdateForm& f) {
                shown = &f;
                ui::Window& w = f.window();
                ShowSideRadios(w, s, false);
                // A winner the change may not go to cannot be chosen; with none left, the winner
                // cannot change at all.
                const std::array<ui::Id, 4> radio{0, kTopRadio, kBottomRadio, kDoubleForfeitRadio};
                // Becomes true once some other winner is neither locked nor ruled out by a forfeit
                // flag; a double forfeit looks at entry 0 of the sides. With winner 2 and both 1
                // and 3 locked it stays false, and the whole option is locked.
                bool any = false;
                for (int to = 1; to <= 3; ++to) {
                    if (to == r.WINNER) continue;
                    if (lockedTo[to])
                        w.disable(radio[to]);
                    else
                        any = any || !s.sides[to == 3 ? 0 : to].forfeit;
                }
                if (!any) lockWinner(w);
                ShowWaysAndRecord(f);
            },
        .check = FollowWinnerChosen,
    });
    form.run();
}

}  // namespace results
