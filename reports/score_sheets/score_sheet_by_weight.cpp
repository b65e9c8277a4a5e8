/*
 * Lets the user pick a weight class, or all of them, and prints the team points of each match.
 * ScoreSheetByWeight checks that there is something to print and runs the window; PrintScoreSheets
 * collects the classes, and AddClass writes the captions and match lines of each into one spool.
 * The text of a match comes from ScoreSheetLine, which reads the Results buffer, so that buffer
 * must hold the match when it is called. The filled spool is printed by the results-by-weight
 * report once it is finished.
 */
#include "reports/score_sheets/score_sheet_by_weight.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/browse_list.h"
#include "core/lookups/shared_lookups.h"
#include "core/output/spool_file.h"
#include "reports/results_by_weight/results_by_weight.h"
#include "reports/score_sheets/score_sheet_lines.h"
#include "results/queue/start_tourney.h"
#include "ui/progress_window.h"

#include <algorithm>
#include <vector>

namespace reports {
namespace {

using core::App;

// The two caption lines that head every class: "Top Bottom" over the deductions.
constexpr const char* kCaptionTop = "                                           Top Bottom";
constexpr const char* kCaption = " Match AdPts     BonusPts     PlacePts     Deductions     Total";

enum : ui::Id { kSheetByWeightList = 1, kSheetByWeightPrintAll, kSheetByWeightPrint, kSheetByWeightClose };

const ui::WindowSpec kByWeightWindow{
    .caption = "Results by Weight",
    .controls = {
        ui::list(kSheetByWeightList, {ui::column("", 47, "s5", ui::Align::Center)})
            .noHeadings()
            .lines(10)
            .pageLoaded()
            .alert({ui::Key::MouseLeft2, ui::Key::CtrlEnter}),
        ui::button(kSheetByWeightPrintAll, "Print &All"),
        ui::button(kSheetByWeightPrint, "&Print").defaultButton(),
        ui::button(kSheetByWeightClose, "Close"),
    }};

// Only the text changes here. The page number and class heading that AddClass put in the same
// record go out with each line.
void Store(App& app, core::SpoolFile& spool, const std::string& text)
{
    app.ShowBrackets.rec.BIG_LINE = text;
    spool.append();
}

// The class `w`: its heading entries, the captions and the line of each of its matches in
// match order. False after a message when its matches cannot be read.
bool AddClass(App& app, core::SpoolFile& spool, const records::Weights& w)
{
    // FormatBracketSize is given no class, so the class has to be in the Weights buffer before it
    // is called.
    app.Weights.rec = w;
    const std::string cls = w.CLASS.str();
    ui::ProgressWindow progress(app.rt, "Setting up Report", "Wt: " + cls, {.cancel = false, .bar = true, .textWidth = 15});
    progress.open();
    records::ShowBrackets& s = app.ShowBrackets.rec;
    // A new number for each class keeps its lines apart from those of the class before.
    ++s.PAGEBREAK;
    s.LINE(9) = "Wt:  " + cls;
    Store(app, spool, kCaptionTop);
    Store(app, spool, kCaption);
    // At least 1, because the progress below divides by it.
    const long size = std::max<long>(1, core::FormatBracketSize(app));
    long read = 0;
    app.Results.clearBuffer();
    app.Results.rec.WTCLASS = cls;
    // Starting from match 0 places the read ahead of the first match of the class.
    app.Results.rec.MCH = 0;
    int code = app.Results.setFrom(records::RTL_WTMCHKEY);
    while (code == kf::Ok && (code = app.Results.next()) == kf::Ok) {
        const records::Results& r = app.Results.rec;
        if (!kf::equalsNoCase(r.WTCLASS.view(), cls)) break;
        // With a size of 32, the eighth match read gives 8 * 100 / 32 = 25. The clamp holds the
        // bar at 100 if more matches turn up than the bracket size.
        progress.setPercent(int(std::clamp(++read * 100 / size, 0L, 100L)));
        // The range test comes first so that STARTSTOP is not indexed with a session the class
        // does not have; a match with such a session is kept. It reads `w`, not the Weights
        // buffer, because ScoreSheetLine may change that buffer.
        if (r.SESSION >= 1 && r.SESSION <= w.SESSIONS && w.STARTSTOP(r.SESSION, 1) < 0) continue;
        if (const auto line = ScoreSheetLine(app, ScoreSheetForm::ByWeight)) Store(app, spool, *line);
    }
    // Ok means the loop stopped at the next class, NoRecord that the file ended. Both complete the
    // class.
    if (code == kf::Ok || code == kf::NoRecord) return true;
    core::ShowRetrievalError(app, "Results");
    return false;
}

// The classes of `scope` (every one by weight number, or the one in the Weights buffer) into
// one spool, printed through the results-by-weight report.
void PrintScoreSheets(App& app, long scope)
{
    // The classes are copied before any sheet is built, because AddClass writes to the Weights
    // buffer and would disturb a walk still in progress.
    std::vector<records::Weights> classes;
    if (scope == 1) {
        int code = app.Weights.set(records::WT_WTNUMBERKEY);
        while (code == kf::Ok && (code = app.Weights.next()) == kf::Ok) classes.push_back(app.Weights.rec);
        // This loop ends only on a code other than Ok, so NoRecord is the one good ending.
        if (code != kf::NoRecord) {
            core::ShowRetrievalError(app, "Weights");
            return;
        }
    } else {
        classes.push_back(app.Weights.rec);
    }
    const records::Weights current = app.Weights.rec;
    core::SpoolFile spool(app);
    {
        // The inner block ends the busy cursor before the report is shown.
        ui::BusyCursor busy(app.rt);
        if (!spool.create()) return;
        for (const records::Weights& w : classes)
            if (!AddClass(app, spool, w)) {
                // The buffer is put back on the failure road too, since the window's list goes on
                // using the Weights file.
                app.Weights.rec = current;
                return;
            }
        app.Weights.rec = current;
    }
    if (spool.finish()) PrintResultsByWeightReport(app, "ScoreSheet by Weight Class");
}

}  // namespace

void ScoreSheetByWeight(App& app)
{
    core::Handshake call(app);
    if (app.Misc.rec.TEAMSCORES == 0) {
        core::TeamScoringDisabledNotice(app);
        return;
    }
    core::FileUse results(app, app.Results), weights(app, app.Weights), slots(app, app.xRef),
        wrestlers(app, app.wrestlers);
    // StartTourney runs only while the status says that results cannot have been entered yet, and
    // its 0 ends the call.
    if (app.Misc.rec.STATUS <= records::TourneyStatus::ReadyToEnterResults && results::StartTourney(app) == 0) return;
    // Counted after the files are opened and the tournament is started.
    if (app.Results.records(records::RTL_WRESTLEDKEY) == 0) {
        app.rt.message("W A R N I N G !!", "No Results to Print ", ui::Icon::Exclamation, ui::Ok, ui::Ok);
        return;
    }
    ui::Window w(app.rt, kByWeightWindow);
    core::BrowseList list(call, w, {
        .file = app.Weights,
        .key = records::WT_WTNUMBERKEY,
        .list = kSheetByWeightList,
        .row = [&] { return ui::Row{{app.Weights.rec.CLASS.str()}}; },
        .buttons = {{kSheetByWeightPrint, core::ChangeRecord}, {kSheetByWeightPrintAll, core::SelectRecord}},
        .keepButtonsEnabled = true,
    });
    w.open();
    w.select(kSheetByWeightList);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        // The list sees each event first; the buttons are tested only for what it does not take.
        if (list.take(e)) continue;
        if (e.accepted(kSheetByWeightPrint)) {
            // makeCurrent brings the selected class into the Weights buffer, where scope 2 expects
            // it. When it fails, nothing prints.
            if (list.makeCurrent()) PrintScoreSheets(app, 2);
        } else if (e.accepted(kSheetByWeightPrintAll)) {
            // The result is not needed, because scope 1 reads the classes from the file itself.
            list.makeCurrent();
            PrintScoreSheets(app, 1);
        } else if (e.accepted(kSheetByWeightClose) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
}

}  // namespace reports
