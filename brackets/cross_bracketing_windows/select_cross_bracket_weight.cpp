#include "brackets/cross_bracketing_windows/select_cross_bracket_weight.h"

#include "brackets/cross_bracketing_windows/setup_cross_bracketing.h"
#include "core/app/open_data_file.h"
#include "core/browse/browse_list.h"

namespace brackets {

namespace {

enum : ui::Id { kSetOne = 1, kSetAll, kXWeightExit, kList = CrossBracketWeightList };

const ui::WindowSpec kSelectWeightWindow{
    .caption = "Select Weight ...",
    .controls = {
        ui::button(kSetOne, "Set &One").defaultButton(),
        ui::list(kList, {ui::column("Weight", 30, "s5"), ui::column("Format", 124, "s30")})
            .lines(12)
            .pageLoaded()
            .alert(core::BrowseListKeys),
        ui::button(kSetAll, "Set &All"),
        ui::button(kXWeightExit, "Exit"),
    }};

// Whether every weight class has the format of the first one stored, so that one table fits
// them all. The first is the first in record order, wherever it stands: the class at the
// first position may have been deleted. A class that cannot be read offers nothing.
bool everyClassHasOneFormat(core::App& app)
{
    const records::Weights kept = app.Weights.rec;
    bool first = true, same = true;
    kf::Str<30> format;
    int code = app.Weights.set();
    while (same && code == kf::Ok && (code = app.Weights.next()) == kf::Ok) {
        if (first) format = app.Weights.rec.FORMATNAME;
        same = app.Weights.rec.FORMATNAME == format;
        first = false;
    }
    app.Weights.rec = kept;
    return same && !first && (code == kf::NoRecord || code == kf::Ok);
}

}  // namespace

void SelectCrossBracketWeight(core::App& app)
{
    core::Handshake call(app);
    core::FileUse weights(app, app.Weights);
    const bool setAll = everyClassHasOneFormat(app);
    ui::Window w(app.rt, kSelectWeightWindow);
    core::BrowseList list(call, w, {
        .file = app.Weights,
        .key = records::WT_WTNUMBERKEY,
        .list = kList,
        .row = [&app] { return ui::Row{{app.Weights.rec.CLASS.str(), app.Weights.rec.FORMATNAME.str()}}; },
        // Both are the window's own; the list presses Set One for a chosen row.
        .buttons = {{kSetOne, core::ChangeRecord, {}}, {kSetAll, core::ChangeRecord, {}}},
        .menu = {kSetOne},
    });
    w.open();
    w.setVisible(kSetAll, setAll);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (list.take(e)) continue;
        const bool one = e.accepted(kSetOne), all = e.accepted(kSetAll) && setAll;
        if (one || all) {
            if (!list.makeCurrent()) continue;
            call.response = core::CallProcedure(app, one ? OneWeightClass : EveryWeightClass, SetupCrossBracketing);
            break;
        }
        if (e.accepted(kXWeightExit) || e.is(ui::EventKind::CloseWindow)) break;
    }
}

}  // namespace brackets
