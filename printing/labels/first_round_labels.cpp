/*
 * Turns the first-round slots of a bracket into text labels, one spool record each, and hands the
 * filled spool to the label report. The shared record buffers carry the data: Weights gives the
 * class, a slot read fills xRef, and an entry read supplies name, team and record. The won-lost
 * records are recounted before the spooling, because the labels can show them.
 */
#include "printing/labels/first_round_labels.h"

#include "core/app/open_data_file.h"
#include "core/lookups/shared_lookups.h"
#include "results/points/win_loss_records.h"
#include "printing/bout_lists/side_entry.h"
#include "printing/bout_lists/weight_print_window.h"
#include "printing/labels/labels_report.h"

namespace printing {
namespace {

using core::App;

class FirstRoundLabels {
public:
    // The reader, the buffers and the spool all work on the same app, so an object serves one
    // spool that create() has already opened.
    FirstRoundLabels(App& app, core::SpoolFile& spool) : app_(app), spool_(spool), reads_(app) {}

    // The labels of the weight class in the Weights buffer.
    bool write()
    {
        const records::Weights& w = app_.Weights.rec;
        line(1) = w.CLASS.view();
        append();
        // Each first-round bout takes two places, so a bracket of 16 has bouts 1 to 8.
        const int half = core::FormatBracketSize(app_) / 2;
        for (int m = 1; m <= half; ++m) {
            for (int side : {int(records::Side::Top), int(records::Side::Bottom)}) {
                if (!reads_.slot(w.CLASS.view(), m, side)) return false;
                // A slot still waiting for its wrestler gets no label, nor its bout one.
                if (app_.xRef.rec.WRSNUM == records::SlotWrestler::SlotNotFilled) continue;
                // Only the top side writes the bout label, so it comes once and ahead of the
                // wrestlers' labels.
                if (side == records::Side::Top) {
                    line(2) = "Bout: " + Pictured("n6", app_.xRef.rec.BIGMATCH);
                    append();
                }
                // entry() hands back a value even when its read failed, so failed() must be asked
                // before that value becomes a label.
                const SideEntry e = reads_.entry(app_.xRef.rec.WRSNUM);
                if (reads_.failed()) return false;
                wrestlerLabel(e);
            }
        }
        return true;
    }

private:
    void wrestlerLabel(const SideEntry& e)
    {
        line(1) = e.name;
        if (e.isWrestler()) {
            const records::Misc& misc = app_.Misc.rec;
            line(2) = e.team;
            std::string third;
            // With both options on, year Jr and a record of 12 and 3 give (Jr), three blanks, then
            // the two numbers joined by a hyphen.
            if (misc.BRKPRINTYEAR != 0 && !e.year.empty()) third = "(" + e.year + ")";
            // The record brought in: this tournament's bouts are not on the label.
            if (misc.BRKPRINTRECORD != 0)
                third += "   " + Pictured("n3", e.winsBroughtIn) + "-" + Pictured("n3", e.lossesBroughtIn);
            line(3) = third;
        }
        append();
    }

    kf::Str<40>& line(int n) { return app_.ShowBrackets.rec.LINE(n); }

    // Clears the four lines only after storing them; otherwise a bout label would still show the
    // team and year of the wrestler before it.
    void append()
    {
        spool_.append();
        for (int n = 1; n <= 4; ++n) line(n).clear();
    }

    App& app_;
    core::SpoolFile& spool_;
    SideReads reads_;
};

}  // namespace

void SpoolFirstRoundLabels(App& app, long scope)
{
    core::SpoolFile spool(app);
    {
        // The block ends the busy cursor and the file uses before the report prompts, while the
        // spool outside it lives until the report has returned.
        ui::BusyCursor busy(app.rt);
        if (!spool.create()) return;
        core::FileUse slots(app, app.xRef), wrestlers(app, app.wrestlers), team(app, app.Team),
        weights(app, app.Weights);
        FirstRoundLabels labels(app, spool);
        if (!ForEachWeightInScope(app, scope, [&] { return labels.write(); })) return;
    }
    if (spool.finish()) PrintLabelsReport(app);
}

void FirstRoundLabelsOutput(App& app, long scope)
{
    if (!results::UpdateWinLossRecords(app)) return;
    SpoolFirstRoundLabels(app, scope);
}

void PrintFirstRoundLabels(App& app)
{
    RunWeightPrintWindow(app, {.caption = "1st Round Bouts ...", .outputTo = false, .print = FirstRoundLabelsOutput});
}

}  // namespace printing
