#include "printing/brackets/weight_class_list.h"

namespace printing {

core::BrowseSpec WeightClassesToPrint(core::App& app, ui::Id list, ui::Id print)
{
    return {
        .file = app.Weights,
        .key = core::RecordOrder,
        .list = list,
        .row = [&app] { return ui::Row{{app.Weights.rec.CLASS.str()}}; },
        // The window's own button; with no class listed it still hands the blank one on.
        .buttons = {{print, core::ChangeRecord}},
        .keepButtonsEnabled = true,
    };
}

ui::ControlSpec WeightClassListControl(ui::Id list)
{
    return ui::list(list, {ui::column("", 20, "s5", ui::Align::Center)})
        .noHeadings()
        .lines(10)
        .pageLoaded()
        .alert({ui::Key::MouseLeft2, ui::Key::CtrlEnter});
}

}  // namespace printing
