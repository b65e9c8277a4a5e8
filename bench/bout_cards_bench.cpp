// Bout cards of a whole first round to one PDF: 14 weight classes on "64:Dbl Elim 8 Places",
// every line filled (448 queued bouts), started; then Print > Bout Cards > By Match # over
// every queued bout on the PDF file printer, as the program runs it (the window, a card report
// and its progress window per card, the card data streamed into the BoutCard record), and the
// PDF written. The floor is the PDF of the same pages written alone, in the same round,
// alternating which goes first. Also shown: what one durable put of the card record costs, the
// price a card would pay without the stream, and what the desktop adds: a progress window per
// card on the Qt backend (offscreen), opened, ticked once and closed. Not run by the tests.
//
//     QT_QPA_PLATFORM=offscreen build/bench/bout_cards_bench [rounds (default 3)] [folder (default: the current one)]
#include "timings.h"
#include "catalogue_folder.h"
#include "brackets/builders/tourney_builders.h"
#include "core/app/open_data_file.h"
#include "formats/catalogue.h"
#include "print/qt/pdf_output.h"
#include "printing/bout_cards/select_bouts_to_print.h"
#include "results/queue/start_tourney.h"
#include "tourney/weights/format_copy.h"
#include "ui/progress_window.h"
#include "ui/qt/qt_runtime.h"
#include "ui/scripted_runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;

constexpr int classes = 14;
constexpr int lines = 64;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "bout_cards_bench: %s\n", what);
    std::exit(1);
}

std::string classOf(int n) { return std::to_string(100 + 5 * n); }

class Tournament {
public:
    Tournament(const std::filesystem::path& under, const formats::BuiltCatalogue& catalogue) : app(rt)
    {
        folder = bench::MakeRunFolder(under, "krv-cards-bench");
        if (folder.empty()) fail("cannot make a folder");
        const long format = bench::WriteCatalogueFolder(app, folder, catalogue.formats, "64:Dbl Elim 8 Places");
        if (format == 0) fail("catalogue");
        if (!bench::BuildWeightClasses(app, rt, format, classes)) fail("building");
        seed();
        makeCardFile();
        core::FileUse misc(app, app.Misc);
        app.Misc.rec.NAME = "Benchmark Open";
        app.Misc.rec.DATE = "March 2, 2024";
        app.Misc.rec.USERDEFINED = "UserDef";
        app.Misc.rec.STATUS = records::TourneyStatus::ReadyToEnterResults;
        if (app.Misc.add() != kf::Ok) fail("tournament record");
        app.OpenTourneyPointer = long(app.Misc.position());
        rt.message("Start Tourney").answer(ui::Ok);
        rt.window("Progress ...");
        if (results::StartTourney(app) != 1) fail("start");
        app.Printer.pdfFile = folder / "cards.pdf";
    }
    ~Tournament()
    {
        for (kf::FileBase* f : std::initializer_list<kf::FileBase*>{&app.Misc, &app.Results, &app.xRef, &app.Weights,
                                                                    &app.wrestlers, &app.Team, &app.BoutCard})
            f->close();
        std::filesystem::remove_all(folder);
    }

    // The cards of every queued bout; returns the document sent to the PDF file printer.
    const print::Document& printCards(int bouts)
    {
        rt.window("Select Bouts to Print ...").press("Print");
        for (int i = 0; i < bouts; ++i) rt.window("Printing Report").tickUntilClosed();
        printing::SelectBoutsToPrint(app);
        if (rt.printed().empty() || !rt.leftovers().empty()) fail("the cards did not print as scripted");
        return rt.printed().back().document;
    }

    // One durable put of the card record.
    double durablePut()
    {
        core::FileUse cards(app, app.BoutCard);
        if (app.BoutCard.getAt(records::BoutCardRecordPosition) != kf::Ok) fail("card record");
        ++app.BoutCard.rec.MATCHNUM;
        const auto t = Clock::now();
        if (app.BoutCard.put() != kf::Ok) fail("put");
        return bench::MsSince(t);
    }

    std::filesystem::path folder;
    ui::ScriptedRuntime rt;
    core::App app;

private:
    void seed()
    {
        core::FileUse teams(app, app.Team), wrestlers(app, app.wrestlers), matchSlots(app, app.xRef);
        if (app.Team.stream() != kf::Ok || app.wrestlers.stream() != kf::Ok || app.xRef.stream() != kf::Ok) fail("stream");
        for (int t = 0; t < 24; ++t) {
            app.Team.clearBuffer();
            app.Team.rec.NAME = "Regional High School " + std::to_string(t);
            app.Team.rec.ABBRV = "T" + std::to_string(t);
            if (app.Team.add() != kf::Ok) fail("team");
        }
        for (int n = 1; n <= classes; ++n) {
            for (int line = 1; line <= lines; ++line) {
                app.wrestlers.clearBuffer();
                app.wrestlers.rec.WEIGHT = classOf(n);
                app.wrestlers.rec.NAME = "Christopher Wrestler " + std::to_string(line);
                app.wrestlers.rec.TEAM = "T" + std::to_string(line % 24);
                app.wrestlers.rec.COMMENT = "Seeded " + std::to_string(line);
                app.wrestlers.rec.SD_MANUAL = kf::Byte(line);
                if (app.wrestlers.add() != kf::Ok) fail("wrestler");
                app.xRef.rec.WTCLASS = classOf(n);
                app.xRef.rec.MCH = kf::Byte((line + 1) / 2);
                app.xRef.rec.TOPBOTTOM = kf::Byte(records::SideOfLine(line));
                if (app.xRef.get(records::X_XCOMBO) != kf::Ok) fail("slot");
                app.xRef.rec.WRSNUM = kf::Long(app.wrestlers.position());
                app.xRef.rec.TEAM = app.wrestlers.rec.TEAM;
                if (app.xRef.put() != kf::Ok) fail("slot");
            }
        }
        if (app.Team.flush() != kf::Ok || app.wrestlers.flush() != kf::Ok || app.xRef.flush() != kf::Ok) fail("flush");
    }

    void makeCardFile()
    {
        if (app.BoutCard.create() != kf::Ok || app.BoutCard.open(kf::Standard) != kf::Ok) fail("card file");
        app.BoutCard.rec = records::DefaultBoutCard();
        app.BoutCard.rec.PRNCOMMENT = 1;
        if (app.BoutCard.add() != kf::Ok || app.BoutCard.close() != kf::Ok) fail("card record");
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::qt::QtRuntime desktop(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::filesystem::path under = argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::current_path();

    const formats::BuiltCatalogue catalogue = formats::BuildCatalogueFile(KRV_CATALOGUE_SOURCE);
    if (!catalogue.errors.empty()) fail("the catalogue does not build");
    Tournament t(under, catalogue);
    const int bouts = classes * lines / 2;

    std::vector<double> cards, pdf, total, floor, puts, windows;
    print::Document last;
    const std::filesystem::path floorFile = t.folder / "floor.pdf";
    auto work = [&] {
        auto start = Clock::now();
        last = t.printCards(bouts);
        cards.push_back(bench::MsSince(start));
        const auto written = Clock::now();
        if (!print::writePdf(last, t.app.Printer.pdfFile)) fail("PDF");
        pdf.push_back(bench::MsSince(written));
        total.push_back(bench::MsSince(start));
    };
    auto floorRun = [&] {
        const auto start = Clock::now();
        if (!print::writePdf(last, floorFile)) fail("floor PDF");
        floor.push_back(bench::MsSince(start));
    };
    // Which goes first alternates (the first round needs the pages first), so neither always
    // meets a warm cache.
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            work();
            floorRun();
        } else {
            floorRun();
            work();
        }
        for (int i = 0; i < 5; ++i) puts.push_back(t.durablePut());
        const auto start = Clock::now();
        for (int i = 0; i < bouts; ++i) {
            ui::ProgressWindow progress(desktop, "Printing Report", "0% Completed");
            progress.open();
            if (!progress.nextTick()) fail("progress window");
        }
        windows.push_back(bench::MsSince(start));
    }

    std::printf("%d cards (%zu pages a run), %d rounds, in %s\n", bouts, last.pageCount(), rounds, under.c_str());
    std::printf("  cards made and sent (the command)   median %8.1f ms\n", bench::Median(cards));
    std::printf("  their PDF written                   median %8.1f ms\n", bench::Median(pdf));
    std::printf("  cards to one PDF                    median %8.1f ms   (%.2f s; target under 5 s)\n", bench::Median(total),
                bench::Median(total) / 1000);
    std::printf("  floor: the same PDF written alone   median %8.1f ms\n", bench::Median(floor));
    std::printf("  ratio to the floor                  %.2f\n", bench::Median(total) / bench::Median(floor));
    std::printf("  a progress window per card on Qt    median %8.1f ms   (the desktop's share, beside the cards above)\n",
                bench::Median(windows));
    std::printf("  one durable put of the card record  median %8.2f ms   (x %d cards = %.1f s, which the stream saves)\n",
                bench::Median(puts), bouts, bench::Median(puts) * bouts / 1000);
    return 0;
}
