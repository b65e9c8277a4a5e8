// The team summary's "Print All" on the engine's replayed tournament (14 weight classes on
// "64:Dbl Elim 8 Places", wrestled out on the data disk), round after round:
//
//   recount   CalculateTeamScores and UpdateWinLossRecords, as every output runs them first
//   text      the walk of every team and wrestler into a text file
//   printer   the walk into the spool and its report laid out into pages
//   PDF       those pages written to a PDF file, beside its floor: as many pages of plain
//             spooled lines (the "Printer (AP)" report's look) written to PDF, interleaved
//
// Medians of each, with the totals a director waits for: text = recount + text, PDF =
// recount + printer + PDF (each should stay under 3 s). Not run by the tests.
//
//     QT_QPA_PLATFORM=offscreen build/bench/team_summary_bench [rounds (default 5)] [data-disk folder (default: the current one)]
#include "replayed_tournament.h"
#include "core/records/output_kind.h"
#include "print/qt/pdf_output.h"
#include "print/report.h"
#include "reports/team_summary/select_team_score_sheet.h"
#include "results/points/team_scores.h"
#include "results/points/win_loss_records.h"

#include <QGuiApplication>

#include <algorithm>
#include <fstream>

namespace {

using bench::replay::Clock;
using bench::replay::fail;

// `pages` pages of spooled lines as the generic line report prints them.
print::Document SpoolLinePages(std::size_t pages)
{
    print::Report<std::string> report({print::letterPortrait, {500, 500, 7500, 10000}}, "Lines");
    report.detail(167).text({0, 0, 7500, 167}, print::fixed(10), print::Align::Left,
                            [](const std::string& l) { return l; });
    const std::size_t perPage = 10000 / 167;
    for (std::size_t i = 0; i < pages * perPage; ++i)
        report.print("103   Wrestler 103-" + std::to_string(i % 64) + "          Record:   3 -   2  3rd Place");
    return report.finish();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication gui(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::filesystem::path disk = argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::current_path();
    const formats::BuiltCatalogue catalogue = formats::BuildCatalogueFile(KRV_CATALOGUE_SOURCE);
    if (!catalogue.errors.empty()) fail(catalogue.errors.front().c_str());

    bench::Tournament t(disk, catalogue);
    t.start();
    std::mt19937 random(7);
    double ms = 0;
    long results = 0;
    while (t.enterNext(random, ms)) ++results;
    core::App& app = t.app;
    ui::ScriptedRuntime& rt = t.rt;
    std::filesystem::create_directories(app.ProgramFolder / "export");
    const std::filesystem::path text = app.ProgramFolder / "export" / "summary.txt";
    const std::filesystem::path pdf = app.ProgramFolder / "summary.pdf", floorPdf = app.ProgramFolder / "floor.pdf";

    std::vector<double> recount, walkText, walkPrinter, pdfWrite, floorWrite;
    std::size_t pages = 0, lines = 0;
    for (int round = 0; round < rounds; ++round) {
        core::FileUse team(app, app.Team);
        rt.window("Calculate Team Scores");
        auto began = Clock::now();
        if (!results::CalculateTeamScores(app) || !results::UpdateWinLossRecords(app)) fail("recount");
        recount.push_back(bench::MsSince(began));

        app.RequestCode = 1;
        rt.fileDialog("Select Text File").choose(text);
        rt.window("Setup Score Sheet ...");
        began = Clock::now();
        reports::ScoreSheetTextOutput(app);
        walkText.push_back(bench::MsSince(began));
        lines = 0;
        for (std::ifstream in(text); in.ignore(1 << 20, '\n');) ++lines;

        rt.window("Setup Score Sheet ...");
        rt.window("Generating Report").tickUntilClosed();
        rt.window("Report Preview").press("Print");
        began = Clock::now();
        reports::ScoreSheetPrintOutput(app);
        walkPrinter.push_back(bench::MsSince(began));
        if (rt.printed().empty()) fail("nothing printed");
        const print::Document& doc = rt.printed().back().document;
        pages = doc.pages.size();

        began = Clock::now();
        if (!print::writePdf(doc, pdf)) fail("PDF not written");
        pdfWrite.push_back(bench::MsSince(began));
        const print::Document floor = SpoolLinePages(pages);
        began = Clock::now();
        if (!print::writePdf(floor, floorPdf)) fail("floor PDF not written");
        floorWrite.push_back(bench::MsSince(began));
    }
    if (rt.leftovers() != "") fail(rt.leftovers().c_str());

    const double r = bench::Median(recount), x = bench::Median(walkText), p = bench::Median(walkPrinter), f = bench::Median(pdfWrite),
                 fl = bench::Median(floorWrite);
    std::printf("Team Summary, Print All: %ld results replayed, %zu text lines, %zu pages; medians of %d rounds\n",
                results, lines, pages, rounds);
    std::printf("  recount %.0f ms; text walk %.0f ms; printer walk and layout %.0f ms; PDF %.0f ms\n", r, x, p, f);
    std::printf("  to a text file: %.2f s   to PDF: %.2f s   (3 s each at most)\n", (r + x) / 1000, (r + p + f) / 1000);
    std::printf("  PDF %.0f ms beside %zu spool-line pages to PDF %.0f ms: ratio %.2f\n", f, pages, fl, f / fl);
    return 0;
}
