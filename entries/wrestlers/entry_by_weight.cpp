#include "entries/wrestlers/entry_by_weight.h"

#include "core/app/open_data_file.h"
#include "core/browse/browse_list.h"
#include "core/lookups/weight_results.h"
#include "entries/guard/roster_change_guard.h"
#include "entries/preentry/wrestlers_from_import.h"
#include "entries/wrestlers/update_weight_wrestler.h"
#include "reports/rosters/roster_by_weight.h"

namespace entries {
namespace {

enum : ui::Id { kWeightList = 1, kByWeightSelect, kCloseWeights };

const ui::WindowSpec kEnterWrestlersWindow{
    .caption = "Enter Wrestlers ...",
    .controls = {
        ui::list(kWeightList, {ui::column("Wt Class", 20, "s5", ui::Align::Center)})
            .lines(12)
            .pageLoaded()
            .alert({ui::Key::MouseLeft2, ui::Key::CtrlEnter, ui::Key::MouseRight, ui::Key::Printable}),
        ui::button(kByWeightSelect, "&Select").defaultButton(),
        ui::button(kCloseWeights, "Close"),
    }};

enum : ui::Id {
    kByWeightWeight = 1, kByWeightList, kByWeightChange, kMakeBye, kByWeightImport, kByWeightPrintRoster,
    kByWeightClose,
};

const ui::WindowSpec kByWeightSelectWrestlerWindow{
    .caption = "Select Wrestler ...",
    .controls = {
        ui::string(kByWeightWeight, "Wt:", "s5"),
        ui::list(kByWeightList, {ui::column("Team", 44, "s8"), ui::column("Name", 92, "s22"), ui::column("Comment", 100, "s25")})
            .lines(12)
            .pageLoaded()
            .alert({ui::Key::MouseLeft2}),
        ui::button(kByWeightChange, "&Change").defaultButton(),
        ui::button(kMakeBye, "Make &Bye"),
        ui::button(kByWeightImport, "&Import"),
        ui::button(kByWeightPrintRoster, "&Print Roster"),
        ui::button(kByWeightClose, "Close"),
    }};

}  // namespace

void EnterWrestlers(core::App& app)
{
    core::Handshake call(app);
    ui::Window w(app.rt, kEnterWrestlersWindow);
    core::BrowseList list(call, w, {
        .file = app.Weights,
        .key = records::WT_WTNUMBERKEY,
        .list = kWeightList,
        .row = [&] { return ui::Row{{app.Weights.rec.CLASS.str()}}; },
        .locator = true,
        .buttons = {{kByWeightSelect, core::ChangeRecord, SelectWeightWrestler}},
        .menu = {kByWeightSelect},
    });
    w.open();
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (list.take(e)) continue;
        if (e.accepted(kCloseWeights) || e.is(ui::EventKind::CloseWindow)) break;
    }
}

void SelectWeightWrestler(core::App& app)
{
    core::Handshake call(app);
    core::FileUse weights(app, app.Weights);
    ui::Window w(app.rt, kByWeightSelectWrestlerWindow);
    // Decided once: pre-entry wrestlers are offered for an unseeded class of a tournament
    // not yet started, while their file exists and the class holds no results.
    const bool importable = app.Misc.rec.STATUS < records::TourneyStatus::EnteringResults &&
                            app.Weights.rec.HASSEEDED == records::SeedState::NotSeeded &&
                            kf::Session::exists(app.Imp_Wrs.name()) &&
                            core::WeightResultsOf(app, app.Weights.rec.CLASS.view()) == core::WeightResults::None;
    w.setVisible(kByWeightImport, importable);
    w.setValue(kByWeightWeight, app.Weights.rec.CLASS.str());
    core::BrowseList list(call, w, {
        .file = app.wrestlers,
        .key = records::WRS_WEIGHTKEY,
        .list = kByWeightList,
        .row = [&] {
            const records::WrestlerLayout& r = app.wrestlers.rec;
            return ui::Row{{r.TEAM.str(), r.NAME.str(), r.COMMENT.str()}};
        },
        .range = [&] { return app.Weights.rec.CLASS.str(); },
        .buttons = {{kByWeightChange, core::ChangeRecord}},  // the window's own: a double-click presses it
        .keepButtonsEnabled = true,
    });
    // After a call the page is read again from its first row; the focus the window then gains
    // must not move it around the selected row.
    bool refilled = false;
    auto refill = [&] {
        list.refill();
        if (w.isOpen()) w.select(kByWeightList);
        refilled = true;
    };
    w.open();
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (refilled && e.is(ui::EventKind::GainFocus)) {
            refilled = false;
            continue;
        }
        refilled = false;
        if (list.take(e)) continue;
        if (e.accepted(kByWeightChange)) {
            if (!list.makeCurrent()) continue;
            core::CallProcedure(app, core::ChangeRecord, UpdateWeightWrestler);
            refill();
        } else if (e.accepted(kMakeBye)) {
            // A line that is a bye already stays as it is, with no question.
            if (!list.makeCurrent() || records::IsByeName(app.wrestlers.rec.NAME.view())) continue;
            // A refusal or a failure tells itself; the list shows the file either way.
            static_cast<void>(MakeWrestlerBye(app, 1));
            refill();
        } else if (e.accepted(kByWeightImport)) {
            WrestlersFromImport(app);
            refill();
        } else if (e.accepted(kByWeightPrintRoster)) {
            // The roster of this weight class as last recounted; the list keeps its rows.
            app.RequestCode = 2;
            reports::RosterByWeightPrinter(app);
        } else if (e.accepted(kByWeightClose) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
}

}  // namespace entries
