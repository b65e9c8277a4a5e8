// The results by weight class and the team standings of a tournament wrestled out: 14 weight
// classes on "64:Dbl Elim 8 Places", about 50 wrestlers each (fixed seed), every result entered
// (about 1,760 bouts). Measured, 5 rounds each, interleaved with their floor:
//   - by weight, Print All, to a text file;
//   - by weight, Print All, "Printer" through its report to a PDF file;
//   - the standings report (Display > Team Scores, its recount included) to a PDF file;
//   - the floor: as many pages of plain spooled lines (PrintSpoolLines) to a PDF file;
//   - by team, by round and by bout number, Print All (the whole range of bouts), each to a text
//     file and through its report to a PDF file, by team's recount timed apart.
// Prints the medians, their ratios to the floor and the absolute times. Not run by the tests.
//
//     QT_QPA_PLATFORM=offscreen build/bench/reports_bench [work folder (default: /dev/shm)]
#include "replayed_tournament.h"
#include "core/app/open_data_file.h"
#include "core/output/print_spool_lines.h"
#include "core/output/report_selection_window.h"
#include "core/records/output_kind.h"
#include "formats/catalogue.h"
#include "print/qt/pdf_output.h"
#include "printing/bout_lists/side_entry.h"
#include "reports/results_by_match/results_by_match.h"
#include "reports/results_by_round/results_by_round.h"
#include "reports/results_by_team/results_by_team.h"
#include "reports/results_by_weight/results_by_weight.h"
#include "reports/standings_windows/team_standings.h"
#include "results/points/team_scores.h"
#include "results/points/win_loss_records.h"
#include "tourney/formats_admin/round_list.h"
#include "ui/scripted_runtime.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using bench::Clock;
namespace fs = std::filesystem;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "reports_bench: %s\n", what);
    std::exit(1);
}

// The document the last print sent, written as a PDF file; its pages.
std::size_t WritePrinted(ui::ScriptedRuntime& rt, const fs::path& pdf)
{
    if (rt.printed().empty()) fail("nothing was printed");
    const print::Document& doc = rt.printed().back().document;
    if (!print::writePdf(doc, pdf)) fail("pdf");
    return doc.pageCount();
}

// The floor: `pages` pages of spooled lines through the plain line report, to a PDF file.
double SpoolLinesFloor(core::App& app, ui::ScriptedRuntime& rt, std::size_t pages, const fs::path& pdf)
{
    constexpr int linesPerPage = 52;  // 8.75 in of lines a sixth of an inch high
    const auto start = Clock::now();
    {
        core::FileUse spool(app, app.ShowBrackets);
        if (app.ShowBrackets.stream() != kf::Ok) fail("spool");
        app.ShowBrackets.clearBuffer();
        for (std::size_t n = 1; n <= pages * linesPerPage; ++n) {
            app.ShowBrackets.rec.NUM = kf::Short(n);
            app.ShowBrackets.rec.BIG_LINE = "  1,234 Wrestler 105-12 T12         Wrestler 105-13 T13         Dec 6-3";
            if (app.ShowBrackets.add() != kf::Ok) fail("spool line");
        }
        if (app.ShowBrackets.flush() != kf::Ok) fail("spool flush");
        rt.window("Generating Report").tickUntilClosed();
        rt.window("Report Preview").press("Print");
        core::PrintSpoolLines(app);
    }
    WritePrinted(rt, pdf);
    const double ms = bench::MsSince(start);
    app.ShowBrackets.close();
    static_cast<void>(app.session.remove(app.ShowBrackets.name()));  // the next run creates the spool anew
    return ms;
}

// One list's times: to a text file, to PDF, and the floor beside the PDF.
struct ListTimes {
    std::vector<double> text, pdf, floor;
    std::size_t pages = 0;
};

// Each output to its text file and then through its report to a PDF file, the floor after it.
void MeasureList(core::App& app, ui::ScriptedRuntime& rt, const fs::path& folder, const char* name, const char* progress,
                 ListTimes& times, const std::function<void()>& toText, const std::function<void()>& toPrinter)
{
    // Print All, as the window asks for it before each output.
    app.RequestCode = core::PrintAll;
    rt.fileDialog("Select Text File").choose(folder / "export" / (std::string(name) + ".txt"));
    if (*progress) rt.window(progress);
    auto start = Clock::now();
    toText();
    times.text.push_back(bench::MsSince(start));
    app.RequestCode = core::PrintAll;
    if (*progress) rt.window(progress);
    rt.window("Generating Report").tickUntilClosed();
    rt.window("Report Preview").press("Print");
    start = Clock::now();
    toPrinter();
    times.pages = WritePrinted(rt, folder / (std::string(name) + ".pdf"));
    times.pdf.push_back(bench::MsSince(start));
    times.floor.push_back(SpoolLinesFloor(app, rt, times.pages, folder / "floor.pdf"));
}

void PrintListTimes(const char* what, const ListTimes& t)
{
    const double floor = bench::Median(t.floor);
    std::printf("  %s: text file %.1f ms; Printer to PDF (%zu pages) %.1f ms; floor %.1f ms; ratio %.2f\n", what,
                bench::Median(t.text), t.pages, bench::Median(t.pdf), floor, bench::Median(t.pdf) / floor);
}

void MeasureResultsLists(core::App& app, ui::ScriptedRuntime& rt, const fs::path& folder)
{
    ListTimes team, round, match;
    std::vector<double> recount;
    for (int r = 0; r < 5; ++r) {
        {
            core::FileUse weights(app, app.Weights);
            rt.window("Calculate Team Scores");
            const auto start = Clock::now();
            if (!results::CalculateTeamScores(app) || !results::UpdateWinLossRecords(app)) fail("recount");
            recount.push_back(bench::MsSince(start));
        }
        MeasureList(app, rt, folder, "teams", "Creating Report", team, [&] { reports::ResultsByTeamToText(app); },
                    [&] { reports::ResultsByTeamToPrinter(app); });

        // The rounds of the list the window builds from the first weight class.
        {
            core::FileUse weights(app, app.Weights);
            if (app.Weights.getAt(2) != kf::Ok || tourney::BuildRoundList(app, tourney::RoundsOfWeight) != kf::Ok)
                fail("round list");
        }
        MeasureList(app, rt, folder, "rounds", "Setting up Report", round, [&] { reports::ResultsByRoundToText(app); },
                    [&] { reports::ResultsByRoundToPrinter(app); });
        tourney::RemoveRoundList(app);

        int first = 0, last = 0;
        {
            core::FileUse results(app, app.Results);
            printing::FirstAndLastBout(app, first, last);
        }
        MeasureList(app, rt, folder, "bouts", "", match, [&] { reports::ResultsByMatchToText(app, first, last); },
                    [&] { reports::ResultsByMatchToPrinter(app, first, last); });
    }
    std::printf("Results by team, by round and by bout number, Print All, median of 5:\n");
    std::printf("  by team's recount (team scores and won-lost records): %.1f ms\n", bench::Median(recount));
    PrintListTimes("by team", team);
    PrintListTimes("by round", round);
    PrintListTimes("by bout number", match);
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication qt(argc, argv);
    const fs::path under = argc > 1 ? fs::path(argv[1]) : fs::path("/dev/shm");
    formats::BuiltCatalogue catalogue = formats::BuildCatalogueFile(KRV_CATALOGUE_SOURCE);
    if (!catalogue.errors.empty()) fail("catalogue");
    bench::Tournament t(under, catalogue);  // its folder goes with it
    t.start();
    const int bouts = t.wrestleOut(7);
    core::App& app = t.app;
    ui::ScriptedRuntime& rt = t.rt;
    const fs::path& folder = t.folder;
    fs::create_directories(folder / "export");

    std::vector<double> text, byWeightPdf, standingsPdf, floorWeight, floorStandings;
    std::size_t weightPages = 0, standingPages = 0;
    for (int round = 0; round < 5; ++round) {
        app.OutputChoice = records::OutputKind::TextFile;
        app.RequestCode = core::PrintAll;
        rt.fileDialog("Select Text File").choose(folder / "export" / "weights.txt");
        rt.window("Setting up Report");
        auto start = Clock::now();
        reports::ResultsByWeightOutput(app);
        text.push_back(bench::MsSince(start));

        app.OutputChoice = records::OutputKind::Printer;
        app.RequestCode = core::PrintAll;
        rt.window("Setting up Report");
        rt.window("Generating Report").tickUntilClosed();
        rt.window("Report Preview").press("Print");
        start = Clock::now();
        reports::ResultsByWeightOutput(app);
        weightPages = WritePrinted(rt, folder / "weights.pdf");
        byWeightPdf.push_back(bench::MsSince(start));
        floorWeight.push_back(SpoolLinesFloor(app, rt, weightPages, folder / "floor.pdf"));

        rt.window("Calculate Team Scores");
        rt.window("Generating Report").tickUntilClosed();
        rt.window("Report Preview").press("Print");
        start = Clock::now();
        reports::PrintTeamStandings(app);
        standingPages = WritePrinted(rt, folder / "standings.pdf");
        standingsPdf.push_back(bench::MsSince(start));
        floorStandings.push_back(SpoolLinesFloor(app, rt, standingPages, folder / "floor.pdf"));
    }
    const std::size_t textBytes = fs::file_size(folder / "export" / "weights.txt");
    const double fw = bench::Median(floorWeight), fs = bench::Median(floorStandings);
    std::printf("Results by weight and team standings, 14 classes on 64:Dbl Elim 8 Places, %d results, median of 5:\n",
                bouts);
    std::printf("  by weight, Print All, text file (%zu bytes): %.1f ms (%.2f x the spool-line floor)\n", textBytes,
                bench::Median(text), bench::Median(text) / fw);
    std::printf("  by weight, Print All, Printer to PDF (%zu pages): %.1f ms; floor, as many spool-line pages to PDF: "
                "%.1f ms; ratio %.2f\n",
                weightPages, bench::Median(byWeightPdf), fw, bench::Median(byWeightPdf) / fw);
    std::printf("  standings with their recount to PDF (%zu pages): %.1f ms; floor %.1f ms; ratio %.2f\n", standingPages,
                bench::Median(standingsPdf), fs, bench::Median(standingsPdf) / fs);
    MeasureResultsLists(app, rt, folder);
    return 0;
}
