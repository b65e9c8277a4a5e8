/*
 * Runs the window in which a user picks weight classes and views their brackets one after another.
 * The list is offered each event first; what it leaves either closes the window or displays the
 * highlighted class, after which the loop waits again.
 */
#include "results/bracket_display/display_brackets.h"

#include "core/browse/browse_list.h"
#include "printing/brackets/print_brackets.h"

namespace results {
namespace {

enum : ui::Id { kList = 1, kDisplay, kClose };

const ui::WindowSpec kDisplayBracketsWindow{
    .caption = "Display Brackets ...",
    .controls = {
        ui::list(kList, {ui::column("", 47, "s5", ui::Align::Center)})
            .lines(10)
            .pageLoaded()
            .noHeadings()
            .alert({ui::Key::MouseLeft2, ui::Key::CtrlEnter}),
        ui::button(kDisplay, "&Display").defaultButton(),
        ui::button(kClose, "Close"),
    },
    .statusZones = {-1}};

}  // namespace

void DisplayBrackets(core::App& app)
{
    core::Handshake call(app);
    app.BracketDisplayMode = 1;
    app.PrintAllWeights = 0;
    ui::Window w(app.rt, kDisplayBracketsWindow);
    core::BrowseList list(call, w, {
        .file = app.Weights,
        .key = records::WT_WTNUMBERKEY,
        .list = kList,
        .row = [&] { return ui::Row{{app.Weights.rec.CLASS.str()}}; },
        .buttons = {{.id = kDisplay}},
    });
    w.open();
    w.setStatus(1, "Browsing Records");
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (list.take(e)) continue;
        if (e.accepted(kClose) || e.is(ui::EventKind::CloseWindow)) break;
        // The order matters: an empty list has no row to make current, and PrintBrackets is handed
        // only the App, so it must not run unless makeCurrent succeeded.
        if (!e.accepted(kDisplay) || list.empty() || !list.makeCurrent()) continue;
        // Set on every pass, so a value changed during an earlier display cannot carry over into
        // this one.
        app.BracketDisplayMode = 1;
        printing::PrintBrackets(app, 1);
        list.refresh();
        w.select(kList);
    }
}

}  // namespace results
