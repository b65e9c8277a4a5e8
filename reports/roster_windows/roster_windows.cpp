#include "reports/roster_windows/roster_windows.h"

#include "core/app/open_data_file.h"
#include "core/browse/browse_list.h"
#include "core/output/output_to_option.h"
#include "core/records/output_kind.h"
#include "reports/rosters/roster_by_team.h"
#include "reports/rosters/roster_by_weight.h"

#include <functional>

namespace reports {
namespace {

using core::App;

enum : ui::Id { kList = 1, kPrintAll, kPrint, kOutput, kPrinter, kClose = 20 };

struct RosterWindow {
    const char* caption;
    ui::Column column;
    bool outputBeforePrint;  // the "Output To" option stands before "&Print"
    std::function<void(App&)> output;
};

ui::WindowSpec ShapeOf(const RosterWindow& window)
{
    ui::WindowSpec shape{.caption = window.caption};
    shape.controls.push_back(
        ui::list(kList, {window.column}).noHeadings().lines(10).pageLoaded().alert({ui::Key::MouseLeft2, ui::Key::CtrlEnter}));
    shape.controls.push_back(ui::button(kPrintAll, "Print &All"));
    if (!window.outputBeforePrint) shape.controls.push_back(ui::button(kPrint, "&Print").defaultButton());
    shape.controls.push_back(core::OutputToOption(kOutput, kPrinter));
    if (window.outputBeforePrint) shape.controls.push_back(ui::button(kPrint, "&Print").defaultButton());
    shape.controls.push_back(ui::button(kClose, "Close"));
    return shape;
}

template <class R>
void RunRosterWindow(App& app, core::DataFile<R>& file, const kf::KeyDecl& key, const RosterWindow& window,
                     std::function<std::string()> cell)
{
    core::Handshake call(app);
    core::FileUse use(app, file);
    const ui::WindowSpec shape = ShapeOf(window);
    ui::Window w(app.rt, shape);
    core::BrowseList list(call, w, {
        .file = file,
        .key = key,
        .list = kList,
        .row = [&] { return ui::Row{{cell()}}; },
        .buttons = {{kPrint, core::ChangeRecord}, {kPrintAll, core::SelectRecord}},
        .keepButtonsEnabled = true,
    });
    app.OutputChoice = records::OutputKind::Printer;
    w.open();
    w.setValue(kOutput, app.OutputChoice);
    w.select(kList);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (list.take(e)) continue;
        if (e.accepted(kOutput)) {
            app.OutputChoice = long(w.number(kOutput));
        } else if (e.accepted(kPrint)) {
            if (!list.makeCurrent()) continue;
            app.OutputChoice = long(w.number(kOutput));
            app.RequestCode = 2;
            window.output(app);
        } else if (e.accepted(kPrintAll)) {
            // The outputs read every row and give the selected one back to the buffer.
            list.makeCurrent();
            app.OutputChoice = long(w.number(kOutput));
            app.RequestCode = 1;
            window.output(app);
        } else if (e.accepted(kClose) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
}

}  // namespace

void RosterByWeight(App& app)
{
    RunRosterWindow(app, app.Weights, records::WT_WTNUMBERKEY,
                    {"Roster By Weight ...", ui::column("", 47, "s5", ui::Align::Center), false, RosterByWeightOutput},
                    [&app] { return app.Weights.rec.CLASS.str(); });
}

void RosterByTeamBrowse(App& app)
{
    RunRosterWindow(app, app.Team, records::TM_TMABBRVKEY,
                    {"Roster By Team ...", ui::column("", 163, "s40"), true, RosterByTeamOutput},
                    [&app] { return app.Team.rec.NAME.str(); });
}

}  // namespace reports
