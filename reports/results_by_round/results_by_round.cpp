#include "reports/results_by_round/results_by_round.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/browse_list.h"
#include "core/lookups/shared_lookups.h"
#include "core/output/list_output.h"
#include "core/output/output_to_option.h"
#include "core/records/output_kind.h"
#include "printing/bout_lists/print_scope.h"
#include "reports/results_by_round/round_result_line.h"
#include "results/advancing/step_files.h"
#include "text/utf8.h"
#include "tourney/formats_admin/round_list.h"
#include "ui/progress_window.h"

#include <algorithm>
#include <map>
#include <vector>

namespace reports {
namespace {

using core::App;
using namespace records::OutputKind;

enum : ui::Id { kRounds = 1, kPrintAll, kPrint, kOutput, kPrinter, kExit = 11 };

const ui::WindowSpec kByRoundWindow{
    .caption = "Results by Round ...",
    .controls = {
        ui::list(kRounds, {ui::column("", 120, "s30")})
            .noHeadings()
            .lines(10)
            .pageLoaded()
            .alert({ui::Key::MouseLeft2, ui::Key::CtrlEnter}),
        ui::button(kPrintAll, "Print &All"),
        ui::button(kPrint, "&Print").defaultButton(),
        core::OutputToOption(kOutput, kPrinter),
        ui::button(kExit, "Exit"),
    }};

struct Round {
    int session = 0;
    std::string name;
};

struct WeightClass {
    std::string cls;
    int sessions = 0;
    decltype(records::Weights::STARTSTOP) startStop;
};

bool ReadFailed(App& app, const kf::FileBase& file)
{
    core::SaveFileError(app);
    core::ShowStandardMessageFor(app, 35, file.label());
    return false;
}

bool RoundsInScope(App& app, long scope, std::vector<Round>& rounds)
{
    if (scope != printing::PrintAll) {
        rounds.push_back({app.Seeds.rec.POSN, app.Seeds.rec.NAME.str()});
        return true;
    }
    int code = app.Seeds.set(records::SD_SEEDPOS);
    while (code == kf::Ok && (code = app.Seeds.next()) == kf::Ok)
        rounds.push_back({app.Seeds.rec.POSN, app.Seeds.rec.NAME.str()});
    return code == kf::NoRecord || ReadFailed(app, app.Seeds);
}

bool ReadClasses(App& app, std::vector<WeightClass>& classes)
{
    auto& wt = app.Weights;
    int code = wt.set(records::WT_WEIGHTKEY);
    while (code == kf::Ok && (code = wt.next()) == kf::Ok)
        classes.push_back({wt.rec.CLASS.str(), wt.rec.SESSIONS, wt.rec.STARTSTOP});
    return code == kf::NoRecord || ReadFailed(app, wt);
}

// Session n of a class: its first and last match, or nothing when its format does not use it.
bool RoundRange(const WeightClass& c, int n, int& first, int& last)
{
    if (n < 1 || n > c.sessions || n > 32 || c.startStop(n, 1) < 0) return false;
    first = c.startStop(n, 1);
    last = c.startStop(n, 2);
    return true;
}

class RoundLines {
public:
    RoundLines(App& app, core::ListOutput& out) : app_(app), out_(out), reads_(app) {}

    bool write(long scope)
    {
        std::vector<Round> rounds;
        std::vector<WeightClass> classes;
        // The bar counts against the bracket of the class in the buffer as the output starts.
        bracket_ = std::max(1, int(core::FormatBracketSize(app_)));
        // The class the round list was built from stays in the buffer, so the window opened
        // again offers the same rounds.
        results::KeptRecord<records::Weights> kept(app_.Weights);
        if (!RoundsInScope(app_, scope, rounds) || !ReadClasses(app_, classes)) return false;
        for (std::size_t i = 0; i < classes.size(); ++i) classIndex_[kf::upper(classes[i].cls)] = i;
        ui::ProgressWindow progress(app_.rt, "Setting up Report", "",
                                    ui::ProgressWindow::Options{.cancel = false, .bar = true, .textWidth = 15});
        progress.open();
        for (const Round& round : rounds) {
            progress.setText(std::string(text::prefix(round.name, 15)));
            progress.setPercent(0);
            progress.display();
            if (!writeRound(round, classes, progress)) return false;
        }
        return true;
    }

private:
    // One walk of Results for the round, its matches sorted out by class in stored order.
    bool writeRound(const Round& round, const std::vector<WeightClass>& classes, ui::ProgressWindow& progress)
    {
        std::vector<std::vector<records::Results>> matches(classes.size());
        auto& r = app_.Results;
        int examined = 0;
        int code = r.set();
        while (code == kf::Ok && (code = r.next()) == kf::Ok) {
            const auto at = classIndex_.find(kf::upper(r.rec.WTCLASS.view()));
            if (at == classIndex_.end()) continue;
            int first = 0, last = 0;
            if (!RoundRange(classes[at->second], round.session, first, last)) continue;
            if (r.rec.MCH < first || r.rec.MCH > last) continue;
            progress.setPercent(std::min(100, ++examined * 100 / bracket_));
            if (PrintsResultLine(r.rec)) matches[at->second].push_back(r.rec);
        }
        if (code != kf::NoRecord) return ReadFailed(app_, r);

        roundHeading(round.name);
        for (std::size_t i = 0; i < classes.size(); ++i) {
            weightHeading(classes[i].cls);
            for (const records::Results& m : matches[i]) {
                app_.Results.rec = m;
                RoundResult result;
                if (!reads_.read(classes[i].cls, result)) return false;
                line(result);
            }
        }
        return true;
    }

    void roundHeading(const std::string& name)
    {
        switch (out_.kind()) {
        case Printer: {
            records::ShowBrackets& spool = *out_.spoolRecord();
            ++spool.PAGEBREAK;
            spool.LINE(1) = name;
            return;
        }
        case Html: out_.group(name, name); return;
        default:
            out_.line("");
            out_.line(name);
            return;
        }
    }

    void weightHeading(const std::string& cls)
    {
        switch (out_.kind()) {
        case Printer: out_.spoolRecord()->LINE(9) = "Wt:  " + cls; return;
        case Html: out_.heading("Weight: " + cls); return;
        default:
            out_.line("");
            out_.line("Weight: " + cls);
            return;
        }
    }

    void line(const RoundResult& result)
    {
        switch (out_.kind()) {
        case CommaDelimited: out_.fields(RoundCommaFields(result)); return;
        case PrinterAP: out_.line(RoundPressLine(result)); return;
        default: out_.line(RoundProseLine(result)); return;
        }
    }

    App& app_;
    core::ListOutput& out_;
    RoundSideReads reads_;
    std::map<std::string, std::size_t> classIndex_;
    int bracket_ = 1;
};

void WriteResultsByRound(App& app, int kind, long scope)
{
    core::FileUse team(app, app.Team), wrestlers(app, app.wrestlers), slots(app, app.xRef), matches(app, app.Results),
        weights(app, app.Weights);
    core::WriteListOutput(app, kind,
                          {.htmlTitle = "Results by Round",
                           .lines =
                               [&](core::ListOutput& out) {
                                   RoundLines lines(app, out);
                                   if (!lines.write(scope)) out.abandon();
                               },
                           .printerReport = PrintResultsByRoundReport});
}

}  // namespace

void ResultsByRoundToPrinter(App& app, long scope) { WriteResultsByRound(app, Printer, scope); }
void ResultsByRoundToHtml(App& app, long scope) { WriteResultsByRound(app, Html, scope); }
void ResultsByRoundToText(App& app, long scope) { WriteResultsByRound(app, TextFile, scope); }
void ResultsByRoundToPrinterAp(App& app, long scope) { WriteResultsByRound(app, PrinterAP, scope); }
void ResultsByRoundToTextAp(App& app, long scope) { WriteResultsByRound(app, TextFileAP, scope); }
void ResultsByRoundToCsv(App& app, long scope) { WriteResultsByRound(app, CommaDelimited, scope); }

void ResultsByRoundOutput(App& app, long scope)
{
    using Output = void (*)(App&, long);
    static constexpr Output outputs[] = {ResultsByRoundToPrinter,   ResultsByRoundToHtml,   ResultsByRoundToText,
                                         ResultsByRoundToPrinterAp, ResultsByRoundToTextAp, ResultsByRoundToCsv};
    if (app.OutputChoice >= Printer && app.OutputChoice <= CommaDelimited) outputs[app.OutputChoice - 1](app, scope);
}

void ResultsByRoundWindow(App& app)
{
    core::Handshake call(app);
    // Exit and the close box alike leave no round list behind.
    struct RoundList {
        App& app;
        ~RoundList() { tourney::RemoveRoundList(app); }
    } roundList{app};
    if (tourney::BuildRoundList(app, tourney::RoundsOfWeight) != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 30, app.Seeds.name().string());
        return;
    }
    app.OutputChoice = Printer;
    ui::Window w(app.rt, kByRoundWindow);
    core::BrowseList list(call, w, {
        .file = app.Seeds,
        .key = records::SD_SEEDPOS,
        .list = kRounds,
        .row = [&] { return ui::Row{{app.Seeds.rec.NAME.str()}}; },
        .buttons = {{kPrint, core::ChangeRecord}, {kPrintAll, core::SelectRecord}},
        .keepButtonsEnabled = true,
    });
    w.open();
    w.setValue(kOutput, app.OutputChoice);
    w.select(kRounds);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (list.take(e)) continue;
        const bool one = e.accepted(kPrint), all = e.accepted(kPrintAll);
        if (one || all) {
            if (one && !list.makeCurrent()) continue;
            app.OutputChoice = long(w.number(kOutput));
            ResultsByRoundOutput(app, one ? printing::PrintSelected : printing::PrintAll);
            list.refill();
        } else if (e.accepted(kOutput)) {
            app.OutputChoice = long(w.number(kOutput));
        } else if (e.accepted(kExit) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
}

}  // namespace reports
