/*
 * Prints empty bout cards by blanking the stored BoutCard record for the length of the run. The
 * count is asked first, so a cancelled window leaves the file alone. The cleared record is written
 * before the reports run, and afterwards the saved message is put into a blank copy and written
 * back. That last step is also reached when the job is stopped or the placement has no full card.
 */
#include "printing/bout_cards/blank_bout_cards.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "printing/bout_cards/bout_card_reports.h"
#include "ui/window.h"

namespace printing {
namespace {

using core::App;

enum : ui::Id { kCount = 1, kOk, kCancel };

const ui::WindowSpec kNumberCopiesWindow{
    .caption = "Number copies ...",
    .controls = {
        ui::spin(kCount, "Number of Cards:", "n5", 0, 9999).value(1),
        ui::button(kOk, "OK").defaultButton(),
        ui::button(kCancel, "Cancel"),
    }};

void clearCard(records::BoutCard& card)
{
    card.MESSAGE = "";
    card.WTCLASS = "";
    card.ROUND = "";
    card.MATCHNUM = 0;
    card.TIME = 0;
    card.WRSNAME.clear();
    card.WRSSCHOOL.clear();
    card.WRSCOMMENT.clear();
    card.WRSNUM.clear();
}

bool failed(App& app, long message)
{
    core::SaveFileError(app);
    core::ShowStandardMessageFor(app, message, "BoutCard");
    return false;
}

}  // namespace

short AskNumberOfCards(App& app)
{
    ui::Window w(app.rt, kNumberCopiesWindow);
    w.open();
    w.select(kCount);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (e.accepted(kOk) || e.is(ui::EventKind::CloseWindow)) {
            w.acceptAll();
        } else if (e.is(ui::EventKind::Completed)) {
            // The number is read at Completed, after acceptAll, not at the OK press itself. The
            // spin's upper bound of 9999 fits a short.
            return short(w.number(kCount));
        } else if (e.accepted(kCancel)) {
            return 0;
        }
    }
    return 0;
}

void PrintBlankBoutCards(App& app)
{
    const short count = AskNumberOfCards(app);
    if (count <= 0) return;
    core::FileUse cards(app, app.BoutCard);
    records::BoutCard& card = app.BoutCard.rec;
    if (app.BoutCard.getAt(records::BoutCardRecordPosition) != kf::Ok) {
        failed(app, 35);
        return;
    }
    const kf::Str<15> message = card.MESSAGE;
    clearCard(card);
    if (app.BoutCard.put() != kf::Ok) {
        failed(app, 15);
        return;
    }
    // A copy is needed because card refers to the file's own buffer, which the second getAt reads
    // into.
    records::BoutCard blank = card;
    if (const std::optional<CardLayout> layout = FullCardLayoutFor(card)) {
        BoutCardJob job(app);
        for (short n = 0; n < count && !job.stopped(); ++n) RunBoutCardReport(app, *layout, job);
        job.finish();
    }
    blank.MESSAGE = message;
    if (app.BoutCard.getAt(records::BoutCardRecordPosition) != kf::Ok) {
        failed(app, 35);
        return;
    }
    card = blank;
    if (app.BoutCard.put() != kf::Ok) failed(app, 15);
}

}  // namespace printing
