/*
 * Lets a weight class be picked and hands the choice to the caller's print function, and
 * separately walks the classes such a choice covers. RunWeightPrintWindow opens a window described
 * by WindowSpecOf, makes the highlighted class current and calls window.print with the scope. A
 * print function can pass that scope on to ForEachWeightInScope, which for a single class reads
 * nothing and relies on the Weights buffer being filled that way.
 */
#include "printing/bout_lists/weight_print_window.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/browse_list.h"
#include "core/output/output_to_option.h"
#include "core/records/output_kind.h"
#include "printing/bout_lists/print_scope.h"

namespace printing {
namespace {

enum : ui::Id {
    kWeightPrintList = 1, kWeightPrintPrintAll, kWeightPrintOutput, kWeightPrintPrinter, kWeightPrintPrint = 10,
    kWeightPrintClose,
};

ui::WindowSpec WindowSpecOf(const WeightPrintWindow& window)
{
    ui::WindowSpec shape{.caption = window.caption};
    shape.controls.push_back(ui::list(kWeightPrintList, {ui::column("", 47, "s5", ui::Align::Center)})
                                .noHeadings()
                                .lines(10)
                                .pageLoaded()
                                .alert({ui::Key::MouseLeft2, ui::Key::CtrlEnter}));
    shape.controls.push_back(ui::button(kWeightPrintPrintAll, "Print &All"));
    if (window.outputTo) shape.controls.push_back(core::OutputToOption(kWeightPrintOutput, kWeightPrintPrinter));
    shape.controls.push_back(ui::button(kWeightPrintPrint, "&Print").defaultButton());
    shape.controls.push_back(ui::button(kWeightPrintClose, "Close"));
    return shape;
}

}  // namespace

void RunWeightPrintWindow(core::App& app, const WeightPrintWindow& window)
{
    core::Handshake call(app);
    core::FileUse weights(app, app.Weights);
    const ui::WindowSpec shape = WindowSpecOf(window);
    ui::Window w(app.rt, shape);
    core::BrowseList list(call, w, {
        .file = app.Weights,
        .key = records::WT_WEIGHTKEY,
        .list = kWeightPrintList,
        .row = [&] { return ui::Row{{app.Weights.rec.CLASS.str()}}; },
        .buttons = {{kWeightPrintPrint, core::ChangeRecord}, {kWeightPrintPrintAll, core::SelectRecord}},
        .keepButtonsEnabled = true,
    });
    // Set even when no "Output To" control is shown, so the print finds Printer and not the choice
    // of an earlier run.
    app.OutputChoice = records::OutputKind::Printer;
    w.open();
    if (window.outputTo) w.setValue(kWeightPrintOutput, app.OutputChoice);
    w.select(kWeightPrintList);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        // The list sees each event first, and one it takes goes no further; the tests below meet
        // just what it leaves.
        if (list.take(e)) continue;
        if (e.accepted(kWeightPrintPrint) || e.accepted(kWeightPrintPrintAll)) {
            // With no weight class the buffer is cleared: the print still runs, for a blank class.
            list.makeCurrent();
            if (window.outputTo) app.OutputChoice = long(w.number(kWeightPrintOutput));
            // Runs before the window and the hold on Weights go out of scope, so the print can
            // still use the record made current above.
            window.print(app, e.accepted(kWeightPrintPrint) ? PrintSelected : PrintAll);
            break;
        }
        if (window.outputTo && e.accepted(kWeightPrintOutput)) {
            app.OutputChoice = long(w.number(kWeightPrintOutput));
        } else if (e.accepted(kWeightPrintClose) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
}

bool ForEachWeightInScope(core::App& app, long scope, const std::function<bool()>& each)
{
    if (scope != PrintAll) return each();
    app.Weights.clearBuffer();
    int code = app.Weights.set(records::WT_WTNUMBERKEY);
    // A failed set skips the loop and meets the same tests as a failed read: NoRecord is the
    // normal end, another code is reported. A false from `each` stops at once, without a message.
    while (code == kf::Ok && (code = app.Weights.next()) == kf::Ok)
        if (!each()) return false;
    if (code == kf::NoRecord) return true;
    core::ShowRetrievalError(app, "Weights");
    return false;
}

}  // namespace printing
