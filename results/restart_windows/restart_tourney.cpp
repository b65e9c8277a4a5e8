/*
 * Lets the director pick what to restart, asks for confirmation, runs the reset behind a progress
 * window and reports the team adjustments it zeroed. RestartTourneyBrowse lists the weight classes
 * and hands its three buttons to ResetTourney, which learns from RequestCode whether all classes
 * or one is meant. After a stored reset the zeroed adjustments go as text lines into the
 * ShowBrackets spool file, and TeamAdjustmentPointsReport reads them back from there to print
 * them.
 */
#include "results/restart_windows/restart_tourney.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/browse_list.h"
#include "core/output/report_run.h"
#include "core/output/spool_file.h"
#include "print/record_feed.h"
#include "print/report.h"
#include "results/restart/reset_weights.h"
#include "text/utf8.h"
#include "ui/progress_window.h"

#include <algorithm>

namespace results {
namespace {

enum : ui::Id { kRestartList = 1, kAllWeights, kSingleWeight, kDelete, kRestartClose };

const ui::WindowSpec kRestartTourneyWindow{
    .caption = "Restart Tourney ...",
    .controls = {
        ui::list(kRestartList, {ui::column("", 20, "s5", ui::Align::Center)})
            .lines(10)
            .pageLoaded()
            .noHeadings()
            .alert(core::BrowseListKeys),
        ui::button(kAllWeights, "&All Weights"),
        ui::button(kSingleWeight, "&Single Weight").defaultButton(),
        ui::button(kDelete, "&Delete"),
        ui::button(kRestartClose, "Close"),
    },
    .statusZones = {-1}};

std::string Clipped(const kf::Str<5>& s) { return s.str(); }

// The adjustment report's page: the tournament's date and name, the title, the two headings.
const print::PageFrame adjustmentPage{print::letterPortrait, {1000, 2000, 6500, 7500}};
// Begins at 1000 and is 1000 high, so it ends at 2000, where the page frame above starts the
// detail lines. A taller header needs that frame moved down as well.
const print::Rect adjustmentHeader{1000, 1000, 6500, 1000};

// One spooled line, both parts already text: the points were formatted when the adjustment was
// zeroed.
struct AdjustmentLine {
    std::string team, points;
};

// Reads the next spooled line; the walk must have been started with ShowBrackets.set(). A read
// error is shown and then ends the report like the end of the file, so the lines read before it
// are still printed.
print::ReadResult ReadAdjustmentLine(core::App& app, AdjustmentLine& line)
{
    const int code = app.ShowBrackets.next();
    if (code == kf::Ok) {
        line = {app.ShowBrackets.rec.LINE(1).str(), app.ShowBrackets.rec.LINE(2).str()};
        return print::ReadResult::Record;
    }
    if (code != kf::NoRecord) {
        core::ShowRetrievalError(app, "ShowBrackets");
    }
    return print::ReadResult::End;
}

}  // namespace

void TeamAdjustmentPointsReport(core::App& app)
{
    core::Handshake call(app);
    core::FileUse spool(app, app.ShowBrackets);
    print::Report<AdjustmentLine> report(adjustmentPage, "Team Adjustment Points");
    print::Band<AdjustmentLine>& header = report.pageHeader(adjustmentHeader);
    // The header texts are fixed here from the Misc buffer, while the detail texts below are
    // functions called with each line.
    header.text({0, 0, 3000, 200}, print::serif(10), print::Align::Left,
                std::string(text::prefix(app.Misc.rec.DATE.str(), 30)));
    header.text({0, 200, 6500, 250}, print::bold(print::serif(12)), print::Align::Centre,
                std::string(text::prefix(app.Misc.rec.NAME.str(), 60)));
    header.text({0, 480, 6500, 250}, print::bold(print::serif(12)), print::Align::Centre, "Team Adjustment Points");
    header.text({0, 780, 4000, 200}, print::bold(print::serif(10)), print::Align::Left, "Team");
    header.text({4200, 780, 1200, 200}, print::bold(print::serif(10)), print::Align::Right, "Points");
    print::Band<AdjustmentLine>& detail = report.detail(200);
    detail.text({0, 20, 4000, 167}, print::serif(10), print::Align::Left,
                [](const AdjustmentLine& l) { return std::string(text::prefix(l.team, 40)); });
    // The points in full: the only record left of what was erased.
    detail.text({4200, 20, 1200, 167}, print::serif(10), print::Align::Right,
                [](const AdjustmentLine& l) { return l.points; });

    // A failed count is negative; it is raised to 0 because the conversion to size_t would turn it
    // into a huge total.
    const std::size_t total = std::size_t(std::max(0LL, app.ShowBrackets.records()));
    print::RecordFeed<AdjustmentLine> feed(report, total,
                                           [&app](AdjustmentLine& line) { return ReadAdjustmentLine(app, line); });
    // The callback starts the walk at the first spooled line; when that fails it shows the error
    // and returns false, and no preview opens.
    const bool completed = core::RunReportBatches(app, feed, 25, [&] {
        if (app.ShowBrackets.set() == kf::Ok) return true;
        core::ShowRetrievalError(app, "ShowBrackets");
        return false;
    });
    if (!completed) return;
    const print::Document pages = report.finish();
    if (pages.empty()) return;
    call.response = core::RequestCompleted;
    core::PreviewAndPrint(app, pages);
}

void ResetTourney(core::App& app)
{
    // Request and class name are copied before anything runs: RequestCode is set to 0 further
    // down, and the closing message still depends on both.
    const long request = app.RequestCode;
    const bool all = request == core::InsertRecord;
    const std::string cls = Clipped(app.Weights.rec.CLASS);
    const std::string question =
        all ? "Do you wish to erase results for ALL WEIGHTS? " : "Do you wish to erase results for: " + cls + "?";
    // Cancel is the preselected answer, and any answer but Ok leaves ResponseCode as it was.
    if (app.rt.message("Reset Tourney", question, ui::Icon::Question, ui::Ok | ui::Cancel, ui::Cancel) != ui::Ok)
        return;

    std::vector<ZeroedAdjustment> zeroed;
    bool stored = false;
    {
        ui::BusyCursor busy(app.rt);
        // No cancel button is offered while the reset runs. The text width of 31 is the 11
        // characters of "Resetting: " plus the 20 to which the class name is padded.
        ui::ProgressWindow progress(app.rt, "Reset Tourney", "Resetting: ", {.cancel = false, .bar = true, .textWidth = 31});
        progress.open();
        stored = ResetTourneyFiles(app,
                                   {.allWeights = all,
                                    .progress =
                                        [&](const std::string& weightClass, int percent) {
                                            std::string shown = weightClass;
                                            // Padding to a fixed width lets a short name cover a
                                            // longer one shown before it: "103" gets 17 blanks.
                                            // The test keeps the unsigned subtraction from
                                            // wrapping on a name of over 20 characters.
                                            shown.append(shown.size() < 20 ? 20 - shown.size() : 0, ' ');
                                            progress.setText("Resetting: " + shown);
                                            progress.setPercent(percent);
                                            progress.display();
                                        }},
                                   zeroed);
        progress.close();
    }
    // ResetTourneyFiles has already shown its message, so a failure ends here without another.
    if (!stored) return;
    if (!zeroed.empty()) {
        core::SpoolFile spool(app);
        // The reset is committed by now, so trouble with the spool file costs the report alone;
        // the notice below still comes.
        if (spool.create()) {
            for (const ZeroedAdjustment& z : zeroed) {
                // Team in LINE(1) and points in LINE(2) is the order ReadAdjustmentLine expects.
                app.ShowBrackets.rec.LINE(1) = z.team;
                app.ShowBrackets.rec.LINE(2) = z.points;
                spool.append();
            }
            if (spool.finish()) {
                app.RequestCode = 0;
                TeamAdjustmentPointsReport(app);
            }
        }
        app.rt.beep();
        app.rt.message("Notice!", "Adjusted team points all set to zero!", ui::Icon::Exclamation, ui::Ok, ui::Ok);
    }
    if (all)
        app.rt.message("Tourney Reset", "Results from all weights erased", ui::Icon::Exclamation, ui::Ok, ui::Ok);
    else
        app.rt.message(cls + " Reset", "Results for " + cls + " erased", ui::Icon::Exclamation, ui::Ok, ui::Ok);
    // Set last, so the report's own response does not stand as the answer to the reset.
    app.ResponseCode = core::RequestCancelled;
}

void RestartTourneyBrowse(core::App& app)
{
    core::Handshake call(app);
    ui::Window w(app.rt, kRestartTourneyWindow);
    core::BrowseList list(call, w, {
        .file = app.Weights,
        .key = core::RecordOrder,
        .list = kRestartList,
        .row = [&] { return ui::Row{{app.Weights.rec.CLASS.str()}}; },
        .buttons = {{kAllWeights, core::InsertRecord,
                     [](core::App& a) {
                         // The highlighted class is not needed here: the insert request alone
                         // makes ResetTourney take every class, and the reset then reads each one
                         // from the file.
                         a.Weights.clearBuffer();
                         ResetTourney(a);
                     },
                     true},
                    {kSingleWeight, core::ChangeRecord, ResetTourney, true},
                    {kDelete, core::DeleteRecord, ResetTourney, true}},
        .menu = {kAllWeights, kSingleWeight, kDelete},
    });
    w.open();
    w.setStatus(1, "Browsing Records");
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        // The list gets each event first, its buttons included; only what it does not take can
        // close the window.
        if (list.take(e)) continue;
        if (e.accepted(kRestartClose) || e.is(ui::EventKind::CloseWindow)) break;
    }
}

}  // namespace results
