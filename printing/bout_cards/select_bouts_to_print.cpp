/*
 * Prints the cards of the queued bouts whose numbers lie in a range the user enters.
 * SelectBoutsToPrint opens the files, has ReadyToPrintBoutCards check that there is something to
 * print, and offers the numbers found by queuedRange as the starting range. When the window
 * completes, printRange walks Results in stored order and passes each queued bout in the range to
 * a BoutCardRun, then finishes the run.
 */
#include "printing/bout_cards/select_bouts_to_print.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/handshake.h"
#include "printing/bout_cards/bout_card_run.h"
#include "ui/window.h"

namespace printing {
namespace {

using core::App;

enum : ui::Id { kStart = 1, kEnd, kBoutsToPrintPrint, kClose };

// Builders number bouts up to 32767, so every bout can be reached.
constexpr double highestBout = 32767;

const ui::WindowSpec kSelectBoutsWindow{
    .caption = "Select Bouts to Print ...",
    .controls = {
        ui::spin(kStart, "Start Match:", "n6", 1, highestBout),
        ui::spin(kEnd, "End Match:", "n6", 1, highestBout),
        ui::button(kBoutsToPrintPrint, "&Print").defaultButton(),
        ui::button(kClose, "Close"),
    }};

bool readFailed(App& app)
{
    core::ShowRetrievalError(app, "Results");
    return false;
}

// The first and the last queued bout in stored order: the queue key keeps equal entries so.
bool queuedRange(App& app, kf::Short& first, kf::Short& last)
{
    auto& r = app.Results;
    // Each set on the queue key starts afresh: next then gives the first entry and previous the
    // last, which is why the key is set twice.
    if (r.set(records::RTL_QUEUEKEY) != kf::Ok || r.next() != kf::Ok) return readFailed(app);
    first = r.rec.BIGMATCH;
    if (r.set(records::RTL_QUEUEKEY) != kf::Ok || r.previous() != kf::Ok) return readFailed(app);
    last = r.rec.BIGMATCH;
    return true;
}

// The builders store bouts in ascending number, so the walk ends past the range's end.
void printRange(App& app, long start, long end)
{
    ui::BusyCursor busy(app.rt);
    app.BracketDisplayMode = 0;
    BoutCardRun run(app);
    auto& r = app.Results;
    if (r.set() != kf::Ok) {
        readFailed(app);
        return;
    }
    for (bool read = false;;) {
        // Until the first read the buffer still holds an earlier record, such as the last queued
        // bout left by queuedRange. With bout 40 there and a range of 1 to 5, testing it would end
        // the walk before it began. After that, the first bout above the end, queued or not, stops
        // the loop.
        if (read && r.rec.BIGMATCH > end) break;
        const int e = r.next();
        if (e == kf::NoRecord) break;
        if (e != kf::Ok) {
            readFailed(app);
            break;
        }
        read = true;
        if (r.rec.INQUEUE != 1 || r.rec.BIGMATCH < start || r.rec.BIGMATCH > end) continue;
        if (!run.printBout()) break;
    }
    run.finish();
}

}  // namespace

void SelectBoutsToPrint(App& app)
{
    core::Handshake call(app);
    core::FileUse cards(app, app.BoutCard);
    core::FileUse misc(app, app.Misc);
    core::FileUse results(app, app.Results);
    core::FileUse teams(app, app.Team);
    core::FileUse weights(app, app.Weights);
    core::FileUse slots(app, app.xRef);
    core::FileUse wrestlers(app, app.wrestlers);
    if (!ReadyToPrintBoutCards(app)) return;
    kf::Short first = 0, last = 0;
    if (!queuedRange(app, first, last)) return;

    ui::Window w(app.rt, kSelectBoutsWindow);
    w.open();
    w.setValue(kStart, first);
    w.setValue(kEnd, last);
    w.select(kStart);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (e.accepted(kBoutsToPrintPrint)) {
            // Print just asks the window to accept its fields; the range is read and printed on
            // the Completed event, after which the window closes.
            w.acceptAll();
        } else if (e.is(ui::EventKind::Completed)) {
            printRange(app, long(w.number(kStart)), long(w.number(kEnd)));
            break;
        } else if (e.accepted(kClose) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
}

}  // namespace printing
