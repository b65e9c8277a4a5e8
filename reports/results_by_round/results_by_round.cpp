/*
 * Writes the results of the rounds in scope, reading Results once from start to end for each
 * round. The window fills Seeds with the rounds to choose from, and the chosen output goes through
 * ResultsByRoundOutput to WriteResultsByRound, where RoundLines turns the matches into headings
 * and lines for a ListOutput. The file buffers are shared state: matches are copied out of Results
 * during the walk and put back one at a time when their sides are looked up. A failed read is
 * reported where it happens and travels back as false until the output is abandoned.
 */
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
#include "tourney/formats_admin/rounds_of_every_class.h"

#include <algorithm>
#include <map>
#include <vector>

namespace reports {
namespace {

using core::App;
using namespace records::OutputKind;

// Gives false in every case, so that a caller can report the file and fail in a single return
// expression.
bool ReadFailed(App& app, const kf::FileBase& file)
{
    core::ShowRetrievalError(app, file.label());
    return false;
}

// Print All: every round of every class under the name the class gives it, whatever class the
// list was built from; else the selected session of every class under the list's name.
bool RoundsInScope(App& app, long scope, std::vector<tourney::NamedRound>& rounds)
{
    // ReadFailed runs only when the walk of the classes did not end with Ok; its false then
    // becomes the result of the whole expression.
    if (scope == core::PrintAll)
        return tourney::RoundsOfEveryClass(app, rounds) == kf::Ok || ReadFailed(app, app.Weights);
    tourney::NamedRound round;
    // The position and name come from the Seeds buffer, so the chosen row must still be there when
    // the output starts.
    if (tourney::SessionOfEveryClass(app, app.Seeds.rec.POSN, app.Seeds.rec.NAME.str(), round) != kf::Ok)
        return ReadFailed(app, app.Weights);
    rounds.push_back(std::move(round));
    return true;
}

// Writes one output from start to end. The side reads are a member, so a team name found in one
// round is reused in the later ones.
class RoundLines {
public:
    RoundLines(App& app, core::ListOutput& out) : app_(app), out_(out), reads_(app) {}

    bool write(long scope)
    {
        std::vector<tourney::NamedRound> rounds;
        // The bar counts against the bracket of the class in the buffer as the output starts.
        bracket_ = std::max(1, int(core::FormatBracketSize(app_)));
        // The class the round list was built from stays in the buffer, so the window opened
        // again offers the same rounds.
        results::KeptRecord<records::Weights> kept(app_.Weights);
        // Comes after the Weights record is put aside, because finding the rounds goes through the
        // classes and may move that buffer.
        if (!RoundsInScope(app_, scope, rounds)) return false;
        core::SetupProgress progress(app_, "Setting up Report");
        for (const tourney::NamedRound& round : rounds) {
            progress.group(std::string(text::prefix(round.name, 15)), bracket_);
            if (!writeRound(round, progress)) return false;
        }
        return true;
    }

private:
    // One walk of Results for the round, its matches sorted out by class in stored order.
    bool writeRound(const tourney::NamedRound& round, core::SetupProgress& progress)
    {
        // Maps a class name in capitals to its place in round.classes, so upper and lower case in
        // the stored matches make no difference. The lists in matches run parallel to
        // round.classes: if "113" is the second class, its index is 1 and its matches go to
        // matches[1].
        std::map<std::string, std::size_t> classIndex;
        for (std::size_t i = 0; i < round.classes.size(); ++i) classIndex[kf::upper(round.classes[i].cls)] = i;
        std::vector<std::vector<records::Results>> matches(round.classes.size());
        auto& r = app_.Results;
        int code = r.set();
        // A failed set skips the loop and keeps its code for the test below it, where NoRecord,
        // the plain end of the file, is the one code that is not an error.
        while (code == kf::Ok && (code = r.next()) == kf::Ok) {
            const auto at = classIndex.find(kf::upper(r.rec.WTCLASS.view()));
            if (at == classIndex.end() || !round.classes[at->second].holds(r.rec.MCH)) continue;
            // Counted before the test for a printable line, so byes and unwrestled matches of the
            // round move the bar too.
            progress.step();
            if (PrintsResultLine(r.rec)) matches[at->second].push_back(r.rec);
        }
        if (code != kf::NoRecord) return ReadFailed(app_, r);

        // Nothing of the round is written until the walk has succeeded, so a read error during the
        // walk leaves no heading without its matches.
        roundHeading(round.name);
        for (std::size_t i = 0; i < round.classes.size(); ++i) {
            const std::string& cls = round.classes[i].cls;
            weightHeading(cls);
            for (const records::Results& m : matches[i]) {
                // The side reads take the match from the Results buffer, which the walk has left
                // at its end, so the copy has to go back there first.
                app_.Results.rec = m;
                RoundResult result;
                if (!reads_.read(cls, result)) return false;
                line(result);
            }
        }
        return true;
    }

    // For the printer nothing is written here: the name goes into the spool record, and the lines
    // stored afterwards carry it. Raising PAGEBREAK starts a new page even when two rounds have
    // the same name. A round without any lines therefore has no page on paper, while the other
    // outputs still show its heading.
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

    // The printer's heading stays in the spool record until the next class replaces it, so it must
    // be set before the lines of the class. The report groups on this text.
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
    int bracket_ = 1;
};

void WriteResultsByRound(App& app, int kind)
{
    // Taken once at the start, so the scope stays the same for the whole output whatever happens
    // to RequestCode meanwhile.
    const long scope = app.RequestCode;
    // Held until WriteListOutput returns. The side reads need xRef, wrestlers and Team; the walk
    // needs Results; the rounds and the bracket size come from the classes in Weights.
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

// The position in the list ties OutputChoice to an output, so the order must match that of the
// choices offered.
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
        // Set up before the list is built, so a list left half done by a failed build is removed
        // as well, after the messages have been shown.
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
