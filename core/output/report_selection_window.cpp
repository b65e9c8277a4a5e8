/*
 * Builds a print selection window from a description and runs its event loop until it closes. With
 * rows, a BrowseList shares the window and sees each event first; what it does not take is handled
 * here. An output stores the chosen kind in OutputChoice, passes the optional check, makes the
 * selected row current if one is wanted, sets RequestCode and only then calls the dispatcher,
 * which can read its orders from app.
 */
#include "core/output/report_selection_window.h"

#include "core/browse/browse_list.h"
#include "core/output/output_to_option.h"
#include "core/records/output_kind.h"

#include <memory>

namespace core {
namespace {

// The six radios take ids 4 to 9, so kPrint starts well clear of them at 20; the family's own
// controls begin at 40.
enum : ui::Id { kList = 1, kPrintAll, kOutput, kFirstRadio, kPrint = 20, kClose };

ui::WindowSpec WindowSpecOf(const ReportSelectionWindow& window)
{
    ui::WindowSpec shape{.caption = window.caption};
    if (window.rows) {
        shape.controls.push_back(ui::list(kList, window.rows->columns)
                                     .noHeadings()
                                     .lines(window.rows->lines)
                                     .pageLoaded()
                                     .alert({ui::Key::MouseLeft2, ui::Key::CtrlEnter}));
    }
    for (const ui::ControlSpec& field : window.fields) shape.controls.push_back(field);
    shape.controls.push_back(OutputToOption(kOutput, kFirstRadio, OutputToOrder::ReportOrder));
    if (window.rows) {
        shape.controls.push_back(ui::button(kPrint, window.printOne).defaultButton());
        if (window.printAll) shape.controls.push_back(ui::button(kPrintAll, "Print &All"));
    } else {
        shape.controls.push_back(ui::button(kPrint, "OK").defaultButton());
    }
    shape.controls.push_back(ui::button(kClose, window.rows ? window.close : "Cancel"));
    return shape;
}

}  // namespace

void RunReportSelectionWindow(App& app, const ReportSelectionWindow& window)
{
    Handshake call(app);
    const ui::WindowSpec shape = WindowSpecOf(window);
    ui::Window w(app.rt, shape);
    std::unique_ptr<BrowseList> list;
    if (window.rows) {
        // Both print buttons are registered with the list under its record roles, but what they
        // print is decided in the loop below.
        std::vector<ListButton> buttons{{kPrint, ChangeRecord}};
        if (window.printAll) buttons.push_back({kPrintAll, SelectRecord});
        list = std::make_unique<BrowseList>(call, w,
                                            BrowseSpec{
                                                .file = window.rows->file,
                                                .key = window.rows->key ? *window.rows->key : RecordOrder,
                                                .list = kList,
                                                .row = window.rows->row,
                                                .buttons = std::move(buttons),
                                                .keepButtonsEnabled = true,
                                            });
    }
    app.OutputChoice = records::OutputKind::Printer;
    w.open();
    w.setValue(kOutput, app.OutputChoice);
    if (list) w.select(kList);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (list && list->take(e)) continue;
        // Print All counts only when there is a list and the description asks for that button.
        const bool one = e.accepted(kPrint), all = list && window.printAll && e.accepted(kPrintAll);
        if (one || all) {
            // Read before the check and the dispatcher run, so both find the choice now on the
            // screen.
            app.OutputChoice = long(w.number(kOutput));
            if (window.beforeOutput && !window.beforeOutput(w)) continue;
            // A row that cannot be read again (another station deleted it) prints nothing.
            if (list && one && !list->makeCurrent()) continue;
            // Without rows there is no selected record, so OK asks for everything.
            app.RequestCode = all || !list ? PrintAll : PrintSelected;
            if (window.dispatch) window.dispatch(app);
            if (window.closesAfterOutput || !list) break;
        } else if (e.accepted(kOutput)) {
            app.OutputChoice = long(w.number(kOutput));
        } else if (e.accepted(kClose) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
    // The response is the same after an output as after a plain close, so callers cannot tell from
    // it whether anything was printed.
    call.response = RequestCancelled;
}

}  // namespace core
