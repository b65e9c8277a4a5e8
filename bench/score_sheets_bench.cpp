// The score sheets by round and by team of a whole tournament to PDF: 14 weight classes on
// "64:Dbl Elim 8 Places", about 50 wrestlers each (fixed seed), started and wrestled out result
// by result; then ScoreSheet > By Round, "Print &All", as the program runs it (the team scores
// recounted, every class's bouts of every round spooled, the report and its preview) and the
// PDF written; and ScoreSheet > By Team, "Print &All", the same way (its recounts included).
// The floor, in the same round and alternating which goes first: the team scores recounted
// alone and the round sheet's pages written to a PDF alone. Not run by the tests.
//
//     QT_QPA_PLATFORM=offscreen build/bench/score_sheets_bench [rounds (default 3)] [folder (default: the current one)]
#include "catalogue_folder.h"
#include "brackets/builders/tourney_builders.h"
#include "core/app/open_data_file.h"
#include "formats/catalogue.h"
#include "print/qt/pdf_output.h"
#include "reports/score_sheets/score_sheets.h"
#include "reports/score_sheets/team_score_sheet.h"
#include "core/browse/handshake.h"
#include "results/entry/save_match_result.h"
#include "results/points/team_scores.h"
#include "results/queue/start_tourney.h"
#include "tourney/formats_admin/round_list.h"
#include "tourney/weights/format_copy.h"
#include "ui/qt/qt_runtime.h"
#include "ui/scripted_runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int classes = 14;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "score_sheets_bench: %s\n", what);
    std::exit(1);
}

std::string classOf(int n) { return std::to_string(100 + 5 * n); }

class Tournament {
public:
    Tournament(const std::filesystem::path& under, const formats::BuiltCatalogue& catalogue) : app(rt)
    {
        std::string pattern = (under / "krv-score-sheets-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) fail("cannot make a folder");
        folder = pattern;
        const long format = bench::WriteCatalogueFolder(app, folder, catalogue.formats, "64:Dbl Elim 8 Places");
        if (format == 0) fail("catalogue");
        app.Misc.rec.OPENTRNY = 1;
        app.Misc.rec.TOURNEYNUM = 1;
        core::SetTourneyFileNames(app, 1);
        {
            core::FileUse weights(app, app.Weights);
            for (short n = 1; n <= classes; ++n) {
                app.Weights.clearBuffer();
                app.Weights.rec.NUMBER = n;
                app.Weights.rec.CLASS = classOf(n);
                app.Weights.rec.FORMATPTR = format;
                if (!tourney::ApplyFormatToWeight(app) || app.Weights.add() != kf::Ok) fail("weight classes");
            }
        }
        rt.window("Creating Tourney ...");
        if (!brackets::CreateNewTourneyFiles(app, 1)) fail("building");
        enterTeamsAndWrestlers();
        seed();
        core::FileUse misc(app, app.Misc);
        app.Misc.rec.NAME = "Benchmark Open";
        app.Misc.rec.DATE = "March 2, 2024";
        app.Misc.rec.STATUS = records::TourneyStatus::ReadyToEnterResults;
        app.Misc.rec.FIRSTADVANCE = 1;
        app.Misc.rec.TEAMSCORES = 1;
        app.Misc.rec.FIRSTADPTS = 1;
        for (int p = 1; p <= 8; ++p) app.Misc.rec.PLACEPTS(p).setScaled((18 - 2 * p) * 100);
        app.Misc.rec.ADPTS(1).setScaled(50);
        app.Misc.rec.ADPTS(2).setScaled(100);
        for (int h = 1; h <= 9; ++h) app.Misc.rec.BONUSPTS(h).setScaled(h * 50);
        if (app.Misc.add() != kf::Ok) fail("tournament record");
        app.OpenTourneyPointer = long(app.Misc.position());
        rt.message("Start Tourney").answer(ui::Ok);
        rt.window("Progress ...");
        if (results::StartTourney(app) != 1) fail("start");
        app.AutoQueue = 1;
        app.Printer.pdfFile = folder / "sheet.pdf";
    }
    ~Tournament()
    {
        for (kf::FileBase* f : std::initializer_list<kf::FileBase*>{&app.Misc, &app.Results, &app.xRef, &app.Weights,
                                                                    &app.wrestlers, &app.Team})
            f->close();
        std::filesystem::remove_all(folder);
    }

    // 24 teams; the classes' "Bye" records become their wrestlers, every fifth not scoring.
    void enterTeamsAndWrestlers()
    {
        core::FileUse teams(app, app.Team), wrestlers(app, app.wrestlers);
        for (int t = 0; t < 24; ++t) {
            app.Team.clearBuffer();
            app.Team.rec.NAME = "Team " + std::to_string(t);
            app.Team.rec.ABBRV = "T" + std::to_string(t);
            if (app.Team.add() != kf::Ok) fail("teams");
        }
        if (app.wrestlers.stream() != kf::Ok) fail("stream");
        std::map<std::string, int> lines;
        app.wrestlers.set();
        while (app.wrestlers.next() == kf::Ok) {
            const std::string cls = app.wrestlers.rec.WEIGHT.str();
            const int line = ++lines[cls];
            app.wrestlers.rec.NAME = "Wrestler " + cls + "-" + std::to_string(line);
            app.wrestlers.rec.TEAM = "T" + std::to_string(line % 24);
            app.wrestlers.rec.SCORER = line % 5 == 0 ? 0 : 1;
            if (app.wrestlers.put() != kf::Ok) fail("wrestlers");
            lineHolder[{cls, line}] = kf::Long(app.wrestlers.position());
        }
        if (app.wrestlers.flush() != kf::Ok) fail("flush");
    }

    // About 50 wrestlers on each class's 64 lines: byes on the bottom of the bouts left over.
    void seed()
    {
        std::mt19937 random(1964);
        core::FileUse slotFile(app, app.xRef);  // not "slots": a Qt macro here
        if (app.xRef.stream() != kf::Ok) fail("stream");
        for (int n = 1; n <= classes; ++n) {
            const int wrestlers = 46 + int(random() % 9);
            std::vector<int> bouts(32);
            for (int b = 0; b < 32; ++b) bouts[std::size_t(b)] = b + 1;
            std::shuffle(bouts.begin(), bouts.end(), random);
            std::vector<bool> bye(33, false);
            for (int b = 0; b < 64 - wrestlers; ++b) bye[std::size_t(bouts[std::size_t(b)])] = true;
            for (int line = 1; line <= 64; ++line) {
                const int m = (line + 1) / 2, side = records::SideOfLine(line);
                app.xRef.rec.WTCLASS = classOf(n);
                app.xRef.rec.MCH = kf::Byte(m);
                app.xRef.rec.TOPBOTTOM = kf::Byte(side);
                if (app.xRef.get(records::X_XCOMBO) != kf::Ok) fail("slot");
                const bool empty = bye[std::size_t(m)] && side == records::Side::Bottom;
                app.xRef.rec.WRSNUM = empty ? 0 : lineHolder.at({classOf(n), line});
                app.xRef.rec.TEAM = empty ? "" : "T" + std::to_string(line % 24);
                if (app.xRef.put() != kf::Ok) fail("slot");
            }
        }
        if (app.xRef.flush() != kf::Ok) fail("flush");
    }

    // Every queued match decided in turn until none is left; returns how many.
    int wrestleOut()
    {
        std::mt19937 random(2024);
        int entered = 0;
        for (;;) {
            core::FileUse resultsFile(app, app.Results), slotsFile(app, app.xRef), miscFile(app, app.Misc);
            core::FileUse weightsFile(app, app.Weights, core::FileUse::Directly);
            auto& r = app.Results;
            r.clearBuffer();
            r.rec.INQUEUE = 1;
            if (r.setFrom(records::RTL_QUEUEKEY) != kf::Ok || r.next() != kf::Ok || r.rec.INQUEUE != 1) return entered;
            r.watch();
            if (r.getAt(r.position()) != kf::Ok) fail("read");
            const unsigned draw = random() % 100;
            r.rec.WINNER = draw < 60 ? 1 : draw < 99 ? 2 : 3;
            r.rec.HOWENDED = r.rec.WINNER == 3 ? records::HowEnded::Forfeit : kf::Byte(1 + draw % 6);
            r.rec.ENDMSG = "6-3";
            if (results::SaveMatchResult(app, 1) != core::RecordSaved) fail("a result was not stored");
            ++entered;
        }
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

    ui::ScriptedRuntime rt;
    core::App app;
    std::filesystem::path folder;
    std::map<std::pair<std::string, int>, kf::Long> lineHolder;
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
    const int results = t.wrestleOut();
    std::printf("score_sheets_bench: %d weight classes, %d results entered in %.1f s\n", classes, results,
                msSince(wrestling) / 1000);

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
            total.push_back(msSince(began));
            pages = doc.pageCount();
            roundPages = doc;
            lines = 0;
            for (const print::Page& p : doc.pages) lines += p.texts().size();
        };
        auto teams = [&] {
            const auto began = Clock::now();
            const print::Document& doc = t.printTeamSheet();
            if (!print::writePdf(doc, t.app.Printer.pdfFile)) fail("PDF");
            teamTotal.push_back(msSince(began));
        };
        auto alone = [&] {
            const auto began = Clock::now();
            t.rt.window("Calculate Team Scores");
            if (!results::CalculateTeamScores(t.app)) fail("team scores");
            if (!roundPages.empty() && !print::writePdf(roundPages, floorFile)) fail("floor PDF");
            floor.push_back(msSince(began));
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
                median(total), median(total) / 1000);
    std::printf("  the team score sheet, Print All         median %8.1f ms   (%.2f s; target under 3 s)\n",
                median(teamTotal), median(teamTotal) / 1000);
    std::printf("  floor: recount and the round sheet's PDF alone   median %8.1f ms\n", median(floor));
    std::printf("  ratios to the floor: round sheet %.2f, team sheet %.2f\n",
                median(floor) > 0 ? median(total) / median(floor) : 0.0,
                median(floor) > 0 ? median(teamTotal) / median(floor) : 0.0);
    return 0;
}
