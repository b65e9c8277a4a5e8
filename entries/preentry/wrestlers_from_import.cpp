/*
 * Shows the pre-entry wrestlers beside the lines of one weight class and moves a wrestler either
 * way between them. The event loop turns a button or a double-click into a direction, the swap
 * lambda makes the highlighted rows the current records, and SwapImportWrestler does the file work
 * from those buffers. The weight class comes from the Weights buffer, so the caller must have its
 * record there on entry.
 */
#include "entries/preentry/wrestlers_from_import.h"

#include "core/app/open_data_file.h"
#include "core/browse/browse_list.h"
#include "entries/preentry/swap_import_wrestler.h"

namespace entries {
namespace {

enum : ui::Id {
    kImportHeading = 1, kImportList, kFromImportWeight, kMove, kReturn, kFromImportClose, kTourneyHeading, kTourneyList,
};

// The lists side by side with the buttons between them, where "&Move >" points from one to
// the other; every control keeps its place when the left list goes.
const ui::WindowSpec kWrestlersFromImportWindow{
    .caption = "Wrestlers from Import",
    .controls = {
        ui::prompt(kImportHeading, "Import Names").at(4, 4, 120, 10),
        ui::list(kImportList, {ui::column("", 25, "s5"), ui::column("", 44, "s8"), ui::column("", 90, "s22"),
                               ui::column("", 80, "s20")})
            .lines(12)
            .pageLoaded()
            .noHeadings()
            .alert({ui::Key::MouseLeft2, ui::Key::Printable})
            .at(4, 16, 250, 150),
        ui::string(kFromImportWeight, "Wt:", "s5").at(260, 16, 60, 10),
        ui::button(kMove, "&Move >").at(260, 40, 60, 14),
        ui::button(kReturn, "< &Return").at(260, 58, 60, 14),
        ui::button(kFromImportClose, "Close").at(260, 150, 60, 14),
        ui::prompt(kTourneyHeading, "Tournament Names").at(326, 4, 120, 10),
        ui::list(kTourneyList, {ui::column("", 44, "s8"), ui::column("", 90, "s22"), ui::column("", 80, "s20")})
            .lines(12)
            .pageLoaded()
            .noHeadings()
            .alert({ui::Key::MouseLeft2})
            .at(326, 16, 225, 150),
    }};

// Cuts a comment of up to 25 characters to the 20 its list column is laid out for.
std::string First20(const kf::Str<25>& comment) { return std::string(text::prefix(comment.view(), 20)); }

}  // namespace

void WrestlersFromImport(core::App& app)
{
    core::Handshake call(app);
    core::FileUse weights(app, app.Weights);
    core::FileUse wrestlers(app, app.wrestlers);
    ui::Window w(app.rt, kWrestlersFromImportWindow);
    w.setValue(kFromImportWeight, app.Weights.rec.CLASS.str());
    core::BrowseList imported(call, w, {
        .file = app.Imp_Wrs,
        .key = records::I_WRS_WTKEY,
        .list = kImportList,
        .row = [&] {
            const records::WrestlerLayout& r = app.Imp_Wrs.rec;
            return ui::Row{{r.WEIGHT.str(), r.TEAM.str(), r.NAME.str(), First20(r.COMMENT)}};
        },
        .locator = true,
        .keepButtonsEnabled = true,
    });
    // The range is read from the Weights buffer whenever it is asked for, so code run while this
    // window is open must leave that record in place.
    core::BrowseList lines(call, w, {
        .file = app.wrestlers,
        .key = records::WRS_WEIGHTKEY,
        .list = kTourneyList,
        .row = [&] {
            const records::WrestlerLayout& r = app.wrestlers.rec;
            return ui::Row{{r.TEAM.str(), r.NAME.str(), First20(r.COMMENT)}};
        },
        .range = [&] { return app.Weights.rec.CLASS.str(); },
        .keepButtonsEnabled = true,
    });

    // Both highlighted rows are read again (and watched) before each swap; the lists show
    // the files as the swap left them.
    auto swap = [&](kf::Byte direction) {
        app.ImportDirection = direction;
        if (!imported.makeCurrent()) {
            // A move cannot do without a pre-entry row, but a return can: the buffer is then
            // cleared so that no old record passes for a highlighted one.
            if (direction == 1 || !w.isOpen()) return;
            app.Imp_Wrs.clearBuffer();
        }
        if (!lines.makeCurrent()) {
            // The reverse case: a return needs a tournament line, while a move goes on with a
            // cleared buffer and MoveImportToBye looks for the first bye of the weight class.
            if (direction == 0 || !w.isOpen()) return;
            app.wrestlers.clearBuffer();
        }
        SwapImportWrestler(app);
        imported.refill();
        lines.refill();
        // After a move the pre-entry list starts again at its first page and gets the focus; a
        // return leaves both as they are.
        if (direction == 1 && w.isOpen()) {
            imported.firstPage();
            w.select(kImportList);
        }
    };

    w.open();
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        // A double-click swaps the row it was made on; the lists see every other event.
        const bool moveClicked = e.control == kImportList && e.alert(ui::Key::MouseLeft2);
        const bool returnClicked = e.control == kTourneyList && e.alert(ui::Key::MouseLeft2);
        bool listsOwn = false;
        if (!moveClicked && !returnClicked) {
            listsOwn = imported.take(e);
            // The call stands left of the || so that it runs even when the first list has taken
            // the event; the other way round, short-circuiting would skip it.
            listsOwn = lines.take(e) || listsOwn;
        }
        if (!w.isOpen()) break;
        if (!listsOwn) {
            if (moveClicked || e.accepted(kMove)) {
                swap(1);
            } else if (returnClicked || e.accepted(kReturn)) {
                swap(0);
            } else if (e.accepted(kFromImportClose) || e.is(ui::EventKind::CloseWindow)) {
                break;
            }
        }
        if (!w.isOpen()) break;
        // Nothing to move while the pre-entry file is empty.
        const bool anyToMove = app.Imp_Wrs.records() > 0;
        // Checked after each event that leaves the window open: moving the last pre-entry wrestler
        // brings the count to 0 and hides the list and its button, and returning one makes it 1
        // and shows both again.
        w.setVisible(kImportList, anyToMove);
        w.setVisible(kMove, anyToMove);
    }
}

}  // namespace entries
