#include "reports/results_by_round/results_by_round.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/lookups/shared_lookups.h"
#include "core/output/list_output.h"
#include "core/output/output_dispatch.h"
#include "core/output/report_selection_window.h"
#include "core/output/setup_progress.h"
#include "core/records/output_kind.h"
#include "reports/results_by_round/round_result_line.h"
#include "results/advancing/step_files.h"
#include "text/utf8.h"
#include "tourney/formats_admin/round_list.h"

#include <algorithm>
#include <map>
#include <vector>

namespace reports {
namespace {

using core::App;
using namespace records::OutputKind;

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
    if (scope != core::PrintAll) {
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
        core::SetupProgress progress(app_, "Setting up Report");
        for (const Round& round : rounds) {
            progress.group(std::string(text::prefix(round.name, 15)), bracket_);
            if (!writeRound(round, classes, progress)) return false;
        }
        return true;
    }

private:
    // One walk of Results for the round, its matches sorted out by class in stored order.
    bool writeRound(const Round& round, const std::vector<WeightClass>& classes, core::SetupProgress& progress)
    {
        std::vector<std::vector<records::Results>> matches(classes.size());
        auto& r = app_.Results;
        int code = r.set();
        while (code == kf::Ok && (code = r.next()) == kf::Ok) {
            const auto at = classIndex_.find(kf::upper(r.rec.WTCLASS.view()));
            if (at == classIndex_.end()) continue;
            int first = 0, last = 0;
            if (!RoundRange(classes[at->second], round.session, first, last)) continue;
            if (r.rec.MCH < first || r.rec.MCH > last) continue;
            progress.step();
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

void WriteResultsByRound(App& app, int kind)
{
    const long scope = app.RequestCode;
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

void ResultsByRoundToPrinter(App& app) { WriteResultsByRound(app, Printer); }
void ResultsByRoundToHtml(App& app) { WriteResultsByRound(app, Html); }
void ResultsByRoundToText(App& app) { WriteResultsByRound(app, TextFile); }
void ResultsByRoundToPrinterAp(App& app) { WriteResultsByRound(app, PrinterAP); }
void ResultsByRoundToTextAp(App& app) { WriteResultsByRound(app, TextFileAP); }
void ResultsByRoundToCsv(App& app) { WriteResultsByRound(app, CommaDelimited); }

void ResultsByRoundOutput(App& app)
{
    core::RunOutputOfChoice(app, {ResultsByRoundToPrinter, ResultsByRoundToHtml, ResultsByRoundToText,
                                  ResultsByRoundToPrinterAp, ResultsByRoundToTextAp, ResultsByRoundToCsv});
}

void ResultsByRoundWindow(App& app)
{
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
    core::RunReportSelectionWindow(
        app, {.caption = "Results by Round ...",
              .rows = core::ReportRows{.file = app.Seeds,
                                       .key = &records::SD_SEEDPOS,
                                       .columns = {ui::column("", 120, "s30")},
                                       .row = [&app] { return ui::Row{{app.Seeds.rec.NAME.str()}}; }},
              .close = "Exit",
              .dispatch = ResultsByRoundOutput});
}

}  // namespace reports
