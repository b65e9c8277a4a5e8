// The bracket sheets of a whole tournament, printed to a PDF file: 14 weight classes on
// "64:Dbl Elim 8 Places" built as tourney_build_bench builds them, every first-round slot a
// wrestler, half the bouts decided (their results and slots written straight into the files).
// Each round, interleaved:
// - PrintBrackets, Print All, the printer sheets, end to end to the PDF file;
// - the same split: recount, drawing, layout (the report run into pages), PDF;
// - the drawing again with the tournament's files not in stream mode;
// - PrintScoreSheetBrackets, Print All, through the preview's Print to the PDF file;
// - the floor: as many pages of the spool line report to the PDF file;
// - PublishBracketHtml, Print All, the HTML bracket file of every class, beside its floor: the
//   same lines written through the text file.
// Rows print min, median and max over the rounds.
//
//     QT_QPA_PLATFORM=offscreen build/bench/bracket_sheets_bench [rounds] [path/to/formats/catalogue.txt]
#include "decided_tourney.h"
#include "sheet_pdf.h"
#include "timings.h"
#include "brackets/builders/tourney_builders.h"
#include "core/app/standard_messages.h"
#include "formats/catalogue.h"
#include "printing/brackets/bracket_sheet_layout.h"
#include "printing/brackets/bracket_sheet_reports.h"
#include "printing/brackets/sheet_print_run.h"
#include "printing/score_sheet_brackets/print_score_sheet_brackets.h"
#include "reports/bracket_pages/publish_bracket_html.h"
#include "textfile/textfile.h"
#include "results/points/win_loss_records.h"
#include "tourney/weights/format_copy.h"
#include "ui/scripted_runtime.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
using bench::ToPdf;
using Row = bench::Timings;

constexpr int Classes = 14;

// The tournament: wrestlers on every first-round line, the first half of every class's bouts
// decided for the top side.
bool buildTourney(core::App& app, ui::ScriptedRuntime& rt, long format)
{
    return bench::BuildDecidedTourney(app, rt, format, {Classes, 0, false}, [](records::Misc& misc) {
        misc.NAME = "County Championships";
        misc.DATE = "March 2, 2024";
        misc.STATUS = records::TourneyStatus::EnteringResults;
        misc.BRKPRINTYEAR = 1;
        misc.BRKPRINTRECORD = 1;
    });
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication gui(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const char* source = argc > 2 ? argv[2] : KRV_CATALOGUE_SOURCE;
    ui::ScriptedRuntime rt;
    core::App app(rt);
    const bench::CatalogueStart started = bench::StartCatalogueFolder(app, source);
    const std::filesystem::path folder = started.folder;
    const long format = started.format;
    if (format == 0 || !buildTourney(app, rt, format)) {
        std::fprintf(stderr, "the tournament could not be built\n");
        return 2;
    }
    rt.window("Setting up Bracket");
    rt.window("Setting up ScoreSheet Bracket");
    app.PrintAllWeights = 1;

    Row endToEnd, recount, drawing, drawingUnstreamed, layout, pdf, scoreSheets, floor, html, htmlFloor;
    std::size_t sheetPages = 0, scorePages = 0, floorPages = 0, lines = 0, htmlBytes = 0, htmlLines = 0;
    std::filesystem::create_directories(folder / "web");
    for (int round = 0; round < rounds; ++round) {
        // End to end: the printer sheets of every class into the PDF file.
        const bench::PagesToPdf sheets = bench::BracketSheetsToPdf(app, rt, folder / "brackets.pdf");
        if (!sheets.ok) return 3;
        endToEnd.add(sheets.ms);
        sheetPages = sheets.pages;

        // The same, step by step.
        auto start = Clock::now();
        for (bool streamed : {true, false}) {
            printing::SheetScratchFile scratch(app);
            printing::SheetDataFiles files(app);
            if (!scratch.ok() || !files.ok()) return 4;
            start = Clock::now();
            if (!results::UpdateWinLossRecords(app)) return 5;
            if (streamed) recount.add(bench::MsSince(start));
            start = Clock::now();
            std::vector<printing::SheetRun> runs;
            if (streamed)
                for (kf::FileBase* f : std::initializer_list<kf::FileBase*>{&app.xRef, &app.Weights, &app.wrestlers, &app.Results})
                    if (f->stream() != kf::Ok) return 6;
            if (app.Weights.set(records::WT_WTNUMBERKEY) != kf::Ok) return 6;
            std::vector<kf::FileBase::Position> classes;
            while (app.Weights.next() == kf::Ok) classes.push_back(app.Weights.position());
            for (kf::FileBase::Position at : classes) {
                if (app.Weights.getAt(at) != kf::Ok) return 6;
                runs.push_back({app.ShowBrackets.rec.NUM + 1,
                                core::BracketSheetVariantFor(app.Weights.rec.MAXWIDE, !(app.Weights.rec.PORTRAIT == "0"), false)});
                if (printing::BuildBracketSheet(app) != kf::Ok) return 6;
            }
            if (streamed)
                for (kf::FileBase* f : std::initializer_list<kf::FileBase*>{&app.xRef, &app.Weights, &app.wrestlers, &app.Results})
                    if (f->flush() != kf::Ok) return 7;
            if (!scratch.flush()) return 7;
            (streamed ? drawing : drawingUnstreamed).add(bench::MsSince(start));
            if (!streamed) continue;
            lines = std::size_t(app.ShowBrackets.records());
            rt.window("Printing Report").tickUntilClosed();
            start = Clock::now();
            printing::SheetReportOutcome run = printing::RunSheetReport(app, runs, {.title = "Brackets"}, true);
            layout.add(bench::MsSince(start));
            start = Clock::now();
            if (!ToPdf(run.pages, folder / "split.pdf")) return 8;
            pdf.add(bench::MsSince(start));
        }

        // The score sheets through the preview's Print.
        rt.window("Generating Report").tickUntilClosed();
        rt.window("Report Preview").press("Print");
        start = Clock::now();
        printing::PrintScoreSheetBrackets(app);
        if (!ToPdf(rt.printed().back().document, folder / "score sheets.pdf")) return 9;
        scoreSheets.add(bench::MsSince(start));
        scorePages = rt.printed().back().document.pageCount();

        // The floor: as many pages of the spool line report.
        const bench::PagesToPdf spooled = bench::SpoolPagesToPdf(app, rt, sheetPages, folder / "spool.pdf");
        if (!spooled.ok) return 11;
        floor.add(spooled.ms);
        floorPages = spooled.pages;

        // The HTML bracket file of every class, then the same lines through the text file.
        const std::filesystem::path page = folder / "web" / "brackets.htm";
        rt.fileDialog("Save HTML File").choose(page);
        rt.window("Setting up Bracket ...");
        start = Clock::now();
        reports::PublishBracketHtml(app);
        html.add(bench::MsSince(start));
        if (!rt.messages().empty()) return 12;
        htmlBytes = std::filesystem::file_size(page);
        std::vector<std::string> written;
        {
            std::ifstream in(page);
            for (std::string line; std::getline(in, line);) written.push_back(line);
        }
        htmlLines = written.size();
        start = Clock::now();
        tf::TextFile same;
        same.setName(folder / "web" / "floor.htm");
        if (same.create() != tf::Ok) return 13;
        for (const std::string& line : written) same.add(line);
        if (same.close() != tf::Ok) return 14;
        htmlFloor.add(bench::MsSince(start));
    }
    std::filesystem::remove_all(folder);

    auto print = [](const char* what, const Row& r, std::size_t pages) {
        std::printf("  %-44s %8.0f %8.0f %8.0f ms", what, r.at(0), r.at(0.5), r.at(1));
        if (pages) std::printf("   %5.1f ms a page", r.at(0.5) / double(pages));
        std::printf("\n");
    };
    std::printf("%d classes on 64:Dbl Elim 8 Places, %zu sheet lines, %zu sheet pages, %zu score-sheet pages; "
                "%d rounds (min, median, max)\n",
                Classes, lines, sheetPages, scorePages, rounds);
    print("PrintBrackets, Print All, to PDF", endToEnd, sheetPages);
    print("  recount (UpdateWinLossRecords)", recount, 0);
    print("  drawing (BuildBracketSheet, files streamed)", drawing, 0);
    print("  drawing, files not streamed", drawingUnstreamed, 0);
    print("  layout (the report run into pages)", layout, sheetPages);
    print("  PDF (writePdf)", pdf, sheetPages);
    print("PrintScoreSheetBrackets, Print All, to PDF", scoreSheets, scorePages);
    print("floor: spool line report pages to PDF", floor, floorPages);
    print("PublishBracketHtml, Print All", html, 0);
    print("floor: the same lines through the text file", htmlFloor, 0);
    std::printf("HTML bracket file: %zu bytes, %zu lines; ratio to its floor %.1f\n", htmlBytes, htmlLines,
                html.at(0.5) / htmlFloor.at(0.5));
    std::printf("ratio to the floor: bracket sheets %.2f, score sheets %.2f (a page against a page)\n",
                endToEnd.at(0.5) / double(sheetPages) / (floor.at(0.5) / double(floorPages)),
                scoreSheets.at(0.5) / double(scorePages) / (floor.at(0.5) / double(floorPages)));
    return 0;
}
