// The score sheets by round and by team of a whole tournament to PDF: 14 weight classes on
// "64:Dbl Elim 8 Places", about 50 wrestlers each (fixed seed), started and wrestled out result
// by result; then ScoreSheet > By Round, "Print &All", as the program runs it (the team scores
// recounted, every class's bouts of every round spooled, the report and its preview) and the
// PDF written; and ScoreSheet > By Team, "Print &All", the same way (its recounts included).
// The floor, in the same round and alternating which goes first: the team scores recounted
// alone and the round sheet's pages written to a PDF alone. Not run by the tests.
//
//     QT_QPA_PLATFORM=offscreen build/bench/score_sheets_bench [rounds (default 3)] [folder (default: the current one)]
#include "replayed_tournament.h"
#include "core/app/open_data_file.h"
#include "formats/catalogue.h"
#include "print/qt/pdf_output.h"
#include "reports/score_sheets/score_sheets.h"
#include "reports/score_sheets/team_score_sheet.h"
#include "core/browse/handshake.h"
#include "results/points/team_scores.h"
#include "tourney/formats_admin/round_list.h"
#include "ui/qt/qt_runtime.h"
#include "ui/scripted_runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using bench::Clock;

constexpr int classes = 14;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "score_sheets_bench: %s\n", what);
    std::exit(1);
}

std::string classOf(int n) { return std::to_string(100 + 5 * n); }

// The replayed tournament, started, its printouts going to a PDF file.
class Tournament : public bench::Tournament {
public:
    Tournament(const std::filesystem::path& under, const formats::BuiltCatalogue& catalogue)
        : bench::Tournament(under, catalogue)
    {
        start();
        app.Printer.pdfFile = folder / "sheet.pdf";
    }

    // ScoreSheet > By Round, "Print &All", to the PDF file printer; returns the pages printed.
    const print::Document& printRoundSheet()
    {
        const std::size_t before = rt.printed().size();
        {
            core::FileUse weights(app, app.Weights);
            app.Weights.rec.CLASS = classOf(1);
            if (app.Weights.get(records::WT_WEIGHTKEY) != kf::Ok) fail("weight class");
        }
        rt.window("ScoreSheet by Round ...").press("Print &All");
        rt.window("Calculate Team Scores");
        rt.window("Generating Report").tickUntilClosed();
        rt.window("Report Preview").press("Print");
        reports::ScoreSheetByRound(app);
        if (rt.printed().size() != before + 1 || !rt.leftovers().empty()) fail("the sheet did not print as scripted");
        return rt.printed().back().document;
    }

    // ScoreSheet > By Team, "Print &All", to the PDF file printer; returns the pages printed.
    const print::Document& printTeamSheet()
    {
        const std::size_t before = rt.printed().size();
        rt.window("Setup Score Sheet ...");
        rt.window("Calculate Team Scores");
        rt.window("Generating Report").tickUntilClosed();
        rt.window("Report Preview").press("Print");
        app.Team.clearBuffer();
        core::CallProcedure(app, core::InsertRecord, reports::BuildTeamScoreSheet);
        if (rt.printed().size() != before + 1 || !rt.leftovers().empty()) fail("the team sheet did not print as scripted");
        return rt.printed().back().document;
    }

};

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::filesystem::path under = argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::current_path();

    const formats::BuiltCatalogue catalogue = formats::BuildCatalogueFile(KRV_CATALOGUE_SOURCE);
    if (!catalogue.errors.empty()) fail("the catalogue does not build");
    Tournament t(under, catalogue);
    const auto wrestling = Clock::now();
    const int results = t.wrestleOut(2024);
    std::printf("score_sheets_bench: %d weight classes, %d results entered in %.1f s\n", classes, results,
                bench::MsSince(wrestling) / 1000);

    // The Qt application the PDF writer needs; the program itself runs on the scripted backend.
    ui::qt::QtRuntime desktop(argc, argv);
    std::vector<double> total, teamTotal, floor;
    const std::filesystem::path floorFile = t.folder / "floor.pdf";
    std::size_t pages = 0, lines = 0;
    print::Document roundPages;
    for (int round = 0; round < rounds; ++round) {
        auto sheet = [&] {
            const auto began = Clock::now();
            const print::Document& doc = t.printRoundSheet();
            if (!print::writePdf(doc, t.app.Printer.pdfFile)) fail("PDF");
            total.push_back(bench::MsSince(began));
            pages = doc.pageCount();
            roundPages = doc;
            lines = 0;
            for (const print::Page& p : doc.pages) lines += p.texts().size();
        };
        auto teams = [&] {
            const auto began = Clock::now();
            const print::Document& doc = t.printTeamSheet();
            if (!print::writePdf(doc, t.app.Printer.pdfFile)) fail("PDF");
            teamTotal.push_back(bench::MsSince(began));
        };
        auto alone = [&] {
            const auto began = Clock::now();
            t.rt.window("Calculate Team Scores");
            if (!results::CalculateTeamScores(t.app)) fail("team scores");
            if (!roundPages.empty() && !print::writePdf(roundPages, floorFile)) fail("floor PDF");
            floor.push_back(bench::MsSince(began));
        };
        if (round % 2 == 0) {
            sheet();
            alone();
            teams();
        } else {
            teams();
            alone();
            sheet();
        }
    }
    std::printf("score sheet by round, Print All to PDF with the recount (%zu pages, %zu texts):\n", pages, lines);
    std::printf("  the sheet                               median %8.1f ms   (%.2f s; target under 3 s)\n",
                bench::Median(total), bench::Median(total) / 1000);
    std::printf("  the team score sheet, Print All         median %8.1f ms   (%.2f s; target under 3 s)\n",
                bench::Median(teamTotal), bench::Median(teamTotal) / 1000);
    std::printf("  floor: recount and the round sheet's PDF alone   median %8.1f ms\n", bench::Median(floor));
    std::printf("  ratios to the floor: round sheet %.2f, team sheet %.2f\n",
                bench::Median(floor) > 0 ? bench::Median(total) / bench::Median(floor) : 0.0,
                bench::Median(floor) > 0 ? bench::Median(teamTotal) / bench::Median(floor) : 0.0);
    return 0;
}
