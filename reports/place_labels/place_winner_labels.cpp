/*
 * Prints labels for place winners: for each weight class a heading label with the weight, then one
 * for each filled place from 1 to 8. PlaceWinnerLabelsOutput recounts the win-loss records, lets
 * PlaceWinnerLabels fill a spool class by class, and prints the labels report from the finished
 * spool. The window calls it for the selected class or for all of them. Each label is put together
 * in the shared ShowBrackets record, then spooled and cleared.
 */
#include "reports/place_labels/place_winner_labels.h"

#include "core/app/open_data_file.h"
#include "core/browse/browse_list.h"
#include "core/output/spool_file.h"
#include "printing/bout_lists/print_scope.h"
#include "printing/bout_lists/side_entry.h"
#include "printing/bout_lists/weight_print_window.h"
#include "printing/labels/labels_report.h"
#include "results/points/win_loss_records.h"

#include <array>
#include <string>

namespace reports {
namespace {

using core::App;

constexpr std::array<const char*, 8> placeTexts{"Champion",  "Runner-Up", "3rd Place", "4th Place",
                                                 "5th Place", "6th Place", "7th Place", "8th Place"};

// Works in the app's shared buffers: write() takes the class from Weights and overwrites the xRef,
// wrestlers, Team and ShowBrackets records.
class PlaceWinnerLabels {
public:
    PlaceWinnerLabels(App& app, core::SpoolFile& spool) : app_(app), spool_(spool) {}

    // The heading label and the place labels of the weight class in the Weights buffer.
    void write()
    {
        const records::Weights& w = app_.Weights.rec;
        const records::Misc& misc = app_.Misc.rec;
        line(2) = "Weight:  " + w.CLASS.str();
        append();
        for (int p = 1; p <= 8; ++p) {
            // Places come in pairs, the two sides of one place slot number, so one setting drops
            // both.
            if ((p == 5 || p == 6) && misc.SKIP5TH != 0) continue;
            if ((p == 7 || p == 8) && misc.SKIP7TH != 0) continue;
            // A format without place slots (a round robin) has nothing to read: no label.
            if (!readPlaceSlot(w.CLASS.view(), p)) continue;
            const kf::Long slot = app_.xRef.rec.WRSNUM;
            // A place nobody holds yet gets no label. A forfeited place does, with "Forfeit" where
            // the name would be.
            if (slot == 0 || slot == records::SlotWrestler::SlotNotFilled) continue;
            line(3) = placeTexts[std::size_t(p - 1)];
            if (slot == records::SlotWrestler::SlotForfeit)
                line(1) = "Forfeit";
            else
                wrestlerLines(slot);
            append();
        }
    }

private:
    bool readPlaceSlot(std::string_view cls, int place)
    {
        app_.xRef.rec.WTCLASS = cls;
        // Two places share a number, the odd one on top: places 1 and 2 are 251 top and bottom,
        // place 3 is 252 top, and place 8 is 250 + 9 / 2 = 254 bottom. All three fields must be
        // set before the read by key.
        app_.xRef.rec.MCH = kf::Byte(250 + (place + 1) / 2);
        app_.xRef.rec.TOPBOTTOM = kf::Byte(place % 2 == 1 ? records::Side::Top : records::Side::Bottom);
        return app_.xRef.get(records::X_XCOMBO) == kf::Ok;
    }

    // Name, team name and the fourth line; a wrestler or team that cannot be read leaves
    // its lines blank.
    void wrestlerLines(kf::Long position)
    {
        if (app_.wrestlers.getAt(position) != kf::Ok) return;
        const records::WrestlerLayout& wr = app_.wrestlers.rec;
        line(1) = wr.NAME.str();
        app_.Team.rec.ABBRV = wr.TEAM.view();
        if (!wr.TEAM.blank() && app_.Team.get(records::TM_TMABBRVKEY) == kf::Ok) line(2) = app_.Team.rec.NAME.view();
        const records::Misc& misc = app_.Misc.rec;
        // The record wins over the year when both settings are on. Each side of the dash is a sum
        // of two counts: 20 and 3 wins with 4 and 1 losses show as 23 and 5.
        if (misc.BRKPRINTRECORD != 0)
            line(4) = printing::Pictured("n3", wr.WINLOSE(1, 1) + wr.WINLOSE(1, 2)) + "-" +
                      printing::Pictured("n3", wr.WINLOSE(2, 1) + wr.WINLOSE(2, 2));
        else if (misc.BRKPRINTYEAR != 0 && !wr.YEAR.blank())
            line(4) = "(" + wr.YEAR.str() + ")";
    }

    kf::Str<40>& line(int n) { return app_.ShowBrackets.rec.LINE(n); }

    void append()
    {
        spool_.append();
        for (int n = 1; n <= 4; ++n) line(n).clear();
    }

    App& app_;
    core::SpoolFile& spool_;
};

enum : ui::Id { kList = 1, kPrint, kPrintAll, kClose };

const ui::WindowSpec kPlaceWinnersWindow{
    .caption = "Place Winners ...",
    .controls = {
        ui::list(kList, {ui::column("", 47, "s5", ui::Align::Center)})
            .noHeadings()
            .lines(10)
            .pageLoaded()
            .alert({ui::Key::MouseLeft2, ui::Key::CtrlEnter}),
        ui::button(kPrint, "&Print").defaultButton(),
        ui::button(kPrintAll, "Print &All"),
        ui::button(kClose, "Close"),
    }};

}  // namespace

void PlaceWinnerLabelsOutput(App& app, long scope)
{
    if (!results::UpdateWinLossRecords(app)) return;
    core::SpoolFile spool(app);
    {
        // The inner block gives up the busy cursor and these file uses before the report is shown.
        ui::BusyCursor busy(app.rt);
        core::FileUse wrestlers(app, app.wrestlers), slots(app, app.xRef), team(app, app.Team),
            weights(app, app.Weights);
        if (!spool.create()) return;
        PlaceWinnerLabels labels(app, spool);
        // The callback returns true to go on to the next class. If the loop itself fails, the
        // function leaves before finish(), and no report is printed.
        if (!printing::ForEachWeightInScope(app, scope, [&] {
                labels.write();
                return true;
            }))
            return;
    }
    if (spool.finish()) printing::PrintLabelsReport(app);
}

void PrintPlaceWinnerLabels(App& app)
{
    core::Handshake call(app);
    core::FileUse weights(app, app.Weights), slots(app, app.xRef), wrestlers(app, app.wrestlers);
    ui::Window w(app.rt, kPlaceWinnersWindow);
    core::BrowseList list(call, w, {
        .file = app.Weights,
        .key = records::WT_WEIGHTKEY,
        .list = kList,
        .row = [&] { return ui::Row{{app.Weights.rec.CLASS.str()}}; },
        .buttons = {{kPrint, core::ChangeRecord}, {kPrintAll, core::SelectRecord}},
    });
    w.open();
    w.select(kList);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        // The list sees each event first; one that it takes does not reach the buttons below.
        if (list.take(e)) continue;
        if (e.accepted(kPrint)) {
            if (list.makeCurrent()) PlaceWinnerLabelsOutput(app, printing::PrintSelected);
        } else if (e.accepted(kPrintAll)) {
            // Taken before printing, since the run over all classes moves the Weights buffer away
            // from the selected one.
            const auto selected = list.selectedPosition();
            PlaceWinnerLabelsOutput(app, printing::PrintAll);
            // The list keeps its selection, and the Weights buffer holds it again.
            if (selected != 0) list.resetTo(selected);
        } else if (e.accepted(kClose) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
}

}  // namespace reports
