/*
 * Runs the window loop of a print choice. The class list is offered each event first, and only
 * what it leaves reaches the buttons. A print press makes the highlighted class current, sets the
 * two app fields that steer the print, and hands over to the HTML page or the bracket sheets.
 */
#include "printing/brackets/select_weight_to_print.h"

#include "printing/brackets/print_brackets.h"
#include "printing/brackets/weight_class_list.h"
#include "reports/bracket_pages/publish_bracket_html.h"

namespace printing {
namespace {

enum : ui::Id { kPrintWeightPrint = 1, kPrintAll, kOutputTo, kPrinter, kHtml, kCopies, kPrintWeightClose, kList };

// The radio buttons carry these numbers as their values, so the choice read back from kOutputTo
// compares directly with ToHtml.
enum OutputTo { ToPrinter = 1, ToHtml = 2 };

const ui::WindowSpec kSelectWeightWindow{
    .caption = "Select Weight ...",
    .controls = {
        ui::button(kPrintWeightPrint, "&Print").defaultButton(),
        ui::button(kPrintAll, "Print &All"),
        ui::option(kOutputTo, "Output To", {ui::radio(kPrinter, "Printer", ToPrinter), ui::radio(kHtml, "HTML", ToHtml)})
            .value(ToPrinter),
        ui::spin(kCopies, "Copies:", "n2", 1, 99).value(1),
        ui::button(kPrintWeightClose, "Close"),
        WeightClassListControl(kList),
    },
    .statusZones = {-1}};

}  // namespace

void SelectWeightToPrint(core::App& app)
{
    // Whatever the caller asked, the list starts at the first class.
    app.RequestCode = 0;
    core::Handshake call(app);
    ui::Window w(app.rt, kSelectWeightWindow);
    core::BrowseList list(call, w, WeightClassesToPrint(app, kList, kPrintWeightPrint));
    w.open();
    w.setStatus(1, "Browsing Records");
    w.select(kPrintWeightPrint);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (list.take(e)) continue;
        if (e.accepted(kPrintWeightClose) || e.is(ui::EventKind::CloseWindow)) break;
        const bool every = e.accepted(kPrintAll);
        if (!every && !e.accepted(kPrintWeightPrint)) continue;
        // Holds for "Print &All" too: if the highlighted class cannot be made current, the press
        // is dropped and the window waits on. An empty list skips the test.
        if (!list.empty() && !list.makeCurrent()) continue;
        app.PrintAllWeights = every ? 1 : 0;
        app.BracketDisplayMode = 0;
        // Copies counts only on the printer road; the HTML page is published once whatever it
        // says.
        if (long(w.value(kOutputTo).asNumber()) == ToHtml)
            reports::PublishBracketHtml(app);
        else
            PrintBrackets(app, long(w.value(kCopies).asNumber()));
    }
}

}  // namespace printing
