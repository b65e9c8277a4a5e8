// A tournament day's figures, its results entered through the windows as the director enters
// them: Results > Enter Results' "Select Match", the first bout listed selected, the result
// form "Enter Match Results" answered (winner, how it ended, score), Ok. The tournament is the
// engine's replayed one: 14 weight classes on "64:Dbl Elim 8 Places", about 50 wrestlers each
// (fixed seed), started. Not run by the tests.
//
// The scripted runtime runs an inspection whenever a window waits for the user, so the time
// from the form's last wait before Ok to the list's next wait is one result entry as the
// director sees it: the result saved, the form closed, the queue read and listed again.
//
// (1) One result entry on the data disk: every result of the day (but the last, which closes
//     the list) followed by its floor, a hand-written SQLite transaction writing the rows the
//     result wrote (found by their revisions) with the same values into a twin of the files
//     (rollback journal, synchronous EXTRA, one COMMIT). Medians of both and their ratio.
// (2) Every result of the day entered so: on the data disk (the run of (1)) beside its floor
//     (results x the median floor); on a memory file system, where a sync costs nothing, the
//     absolute time over a few rounds, each beside the same results through SaveMatchResult
//     alone.
// (3) The wrestled-out tournament's bracket sheets, every class, PrintBrackets with Print All
//     to a PDF file, beside as many pages of the spool line report to a PDF file; the rounds
//     interleaved.
//
//     build/bench/tournament_day_bench [data-disk folder (default: the current folder)]
//                                      [memory folder (default: /dev/shm)] [rounds (default: 3)]
#include "replayed_tournament.h"
#include "result_floor.h"
#include "sheet_pdf.h"
#include "timings.h"
#include "formats/catalogue.h"
#include "results/match_entry/result_form_controls.h"
#include "results/match_entry/select_match.h"
#include "ui/scripted_runtime.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

namespace {

using bench::Clock;
using bench::MsBetween;
using bench::MsSince;
using bench::Timings;

constexpr ui::Id kQueueList = 1;  // "Select Match"'s list

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "tournament_day_bench: %s\n", what.c_str());
    std::exit(1);
}

// How the bouts end, drawn for each: the way, its share in a hundred, the score or time typed.
struct Ending {
    records::HowEnded::Value how;
    unsigned share;
    const char* scoreTime;
};
constexpr Ending kEndings[] = {
    {records::HowEnded::Decision, 45, "6-3"},    {records::HowEnded::MajorDecision, 15, "12-3"},
    {records::HowEnded::TechFall, 10, "17-2"},   {records::HowEnded::Fall, 22, "1:45"},
    {records::HowEnded::Default, 3, "2:10"},     {records::HowEnded::Disqualification, 2, ""},
    {records::HowEnded::Forfeit, 3, ""},
};

// Every queued result of the tournament entered through the windows, in one stay in "Select
// Match" that ends when the tournament is finished.
class ResultsThroughWindows {
public:
    explicit ResultsThroughWindows(bench::Tournament& t) : t_(t) {}

    // `afterEach` runs with the list shown again after each result but the last, outside
    // every time: the floor's turn.
    void run(const std::function<void(long result)>& afterEach)
    {
        afterEach_ = afterEach;
        t_.rt.window("Select Match").inspect([this](const ui::WindowModel& w) { listShown(w); }, "the list shown");
        t_.rt.window("Enter Match Results").inspect([this](const ui::WindowModel& w) { formShown(w); }, "the form shown");
        t_.rt.message("Tourney Completed").answer(ui::Ok);
        const auto began = Clock::now();
        try {
            results::SelectMatch(t_.app);
        } catch (const std::exception& e) {
            fail(e.what());
        }
        const auto ended = Clock::now();
        if (!pending_) fail("the tournament did not finish with a result");
        last = MsBetween(okAt_, ended);
        ++results;
        wall = MsBetween(began, ended) - aside_;
        if (!t_.rt.messages().empty() && t_.rt.messages().back().box.text != "All Matches Completed")
            fail("the selection ended with \"" + t_.rt.messages().back().box.text + "\"");
    }

    Timings entry;     // Ok to the list shown again, every result but the last
    Timings cycle;     // the list shown to the list shown again: select, the form, Ok
    Timings opening;   // the list shown to the form shown: the bout selected, its form read
    double last = 0;   // the last result: Ok to the selection closed after "All Matches Completed"
    double wall = 0;   // the whole selection, less what ran aside
    long results = 0;

private:
    void listShown(const ui::WindowModel& w)
    {
        const auto shownAt = Clock::now();
        if (pending_) {
            entry.add(MsBetween(okAt_, shownAt));
            cycle.add(MsBetween(resumedAt_, shownAt));
            ++results;
            pending_ = false;
            if (afterEach_) afterEach_(results);
        }
        ui::WindowScript& list = t_.rt.window("Select Match");
        if (w.find(kQueueList)->rows.empty()) fail("the queue is listed empty before the tournament is finished");
        list.selectRow(kQueueList, 1).press("&Select").inspect([this](const ui::WindowModel& m) { listShown(m); },
                                                               "the list shown");
        resumedAt_ = Clock::now();
        aside_ += MsBetween(shownAt, resumedAt_);
    }

    void formShown(const ui::WindowModel& w)
    {
        const auto shownAt = Clock::now();
        opening.add(MsBetween(resumedAt_, shownAt));
        ui::WindowScript& form = t_.rt.window("Enter Match Results");
        // A forfeit side's radio is disabled and the form has preset its opponent's win.
        if (w.isUsable(results::kTopRadio) && w.isUsable(results::kBottomRadio)) {
            const unsigned winner = random_() % 100;
            if (winner >= 99) {
                form.choose(results::kDoubleForfeitRadio);
            } else {
                form.choose(winner < 60 ? results::kTopRadio : results::kBottomRadio);
                unsigned draw = random_() % 100;
                const Ending* ending = &kEndings[0];
                for (const Ending& e : kEndings) {
                    if (draw < e.share) {
                        ending = &e;
                        break;
                    }
                    draw -= e.share;
                }
                form.choose(ui::Id(results::kDecisionRadio) + ending->how - 1);
                if (*ending->scoreTime) form.type(results::kScoreTime, ending->scoreTime);
            }
        }
        form.inspect([this](const ui::WindowModel&) {
                pending_ = true;
                okAt_ = Clock::now();
            }, "Ok pressed")
            .press("Ok")
            .inspect([this](const ui::WindowModel& m) { formShown(m); }, "the form shown");
        aside_ += MsSince(shownAt);
    }

    bench::Tournament& t_;
    std::function<void(long)> afterEach_;
    std::mt19937 random_{7};
    Clock::time_point okAt_{}, resumedAt_{};
    bool pending_ = false;
    double aside_ = 0;  // what the inspections spent: the floors, the scripting
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication gui(argc, argv);
    const std::filesystem::path disk = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::current_path();
    const std::filesystem::path memory = argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::path("/dev/shm");
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    const formats::BuiltCatalogue catalogue = formats::BuildCatalogueFile(KRV_CATALOGUE_SOURCE);
    if (!catalogue.errors.empty()) fail(catalogue.errors.front());

    // (2) on the memory file system, each round a fresh tournament: the day through the windows,
    // then the same results through SaveMatchResult alone, as the engine's benchmark replays them.
    Timings memoryDays, memoryEngine, memoryEntry;
    long memoryResults = 0, engineResults = 0;
    for (int round = 0; round < rounds; ++round) {
        {
            bench::Tournament t(memory, catalogue);
            t.start();
            ResultsThroughWindows day(t);
            day.run({});
            memoryDays.add(day.wall);
            memoryResults = day.results;
            memoryEntry.ms.insert(memoryEntry.ms.end(), day.entry.ms.begin(), day.entry.ms.end());
        }
        bench::Tournament t(memory, catalogue);
        t.start();
        std::mt19937 random(7);
        double ms = 0;
        engineResults = 0;
        const auto began = Clock::now();
        while (t.enterNext(random, ms)) ++engineResults;
        memoryEngine.add(MsSince(began));
    }

    // (1) and the rest of (2) on the data disk.
    bench::Tournament t(disk, catalogue);
    t.start();
    Timings floor;
    ResultsThroughWindows day(t);
    {
        t.closeFiles();
        bench::ResultFloor hand(t.app, t.folder / "floor");
        day.run([&](long) {
            const std::vector<bench::WrittenRow> rows = hand.writtenSinceLastLook();
            if (rows.empty()) fail("a result wrote no row");
            floor.add(hand.run(rows));
        });
    }

    // (3) The bracket sheets of the wrestled-out tournament beside the spool pages.
    t.closeFiles();
    t.rt.window("Setting up Bracket");
    t.app.PrintAllWeights = 1;
    Timings sheets, spool;
    std::size_t sheetPages = 0, spoolPages = 0;
    for (int round = 0; round < rounds; ++round) {
        const bench::PagesToPdf printed = bench::BracketSheetsToPdf(t.app, t.rt, t.folder / "brackets.pdf");
        if (!printed.ok) fail("the bracket sheets were not printed");
        sheets.add(printed.ms);
        sheetPages = printed.pages;
        const bench::PagesToPdf spooled = bench::SpoolPagesToPdf(t.app, t.rt, sheetPages, t.folder / "spool.pdf");
        if (!spooled.ok) fail("the spool pages were not printed");
        spool.add(spooled.ms);
        spoolPages = spooled.pages;
    }

    std::printf("14 weight classes on 64:Dbl Elim 8 Places, about 50 wrestlers each; results entered through "
                "\"Select Match\" and \"Enter Match Results\"\n");
    std::printf("(1) one result on the data disk (%s), each of the day's results but the last followed by its floor:\n",
                disk.c_str());
    bench::PrintBesideFloor("Ok to the list shown again", day.entry, floor);
    std::printf("    target: at most 2x; beside it, each result's\n");
    std::printf("    list shown to the form shown: median %.2f ms (min %.2f, max %.2f)\n", day.opening.median(),
                day.opening.min(), day.opening.max());
    std::printf("    list shown to the list shown again: median %.2f ms (min %.2f, max %.2f)\n", day.cycle.median(),
                day.cycle.min(), day.cycle.max());

    const double floorMedian = floor.median();
    std::printf("(2) every result of the day, %ld, from the list first shown to the tournament finished:\n", day.results);
    std::printf("    data disk: %.2f s (%.2f ms a result); floor %ld x %.2f ms = %.2f s; ratio %.2f (target: at most 2x)\n",
                day.wall / 1000, day.wall / double(day.results), day.results, floorMedian,
                double(day.results) * floorMedian / 1000, day.wall / (double(day.results) * floorMedian));
    std::printf("    memory file system (%s), %d rounds: %.2f %.2f %.2f s (min, median, max; %.2f ms a result; Ok to the "
                "list: median %.2f ms, min %.2f, max %.2f) (target: under 5 s)\n",
                memory.c_str(), rounds, memoryDays.min() / 1000, memoryDays.median() / 1000, memoryDays.max() / 1000,
                memoryDays.median() / double(memoryResults), memoryEntry.median(), memoryEntry.min(), memoryEntry.max());
    std::printf("    beside it, the %ld results through the engine's replay alone (the queue read, SaveMatchResult): %.2f %.2f %.2f s (%.2f ms a result)\n",
                engineResults, memoryEngine.min() / 1000, memoryEngine.median() / 1000, memoryEngine.max() / 1000,
                memoryEngine.median() / double(engineResults));

    std::printf("(3) the wrestled-out tournament's bracket sheets to PDF (data disk), %d rounds interleaved with their floor "
                "(min, median, max):\n",
                rounds);
    std::printf("    PrintBrackets, Print All, to PDF: %zu pages, %.0f %.0f %.0f ms (%.1f ms a page)\n", sheetPages,
                sheets.min(), sheets.median(), sheets.max(), sheets.median() / double(sheetPages));
    std::printf("    floor: spool line report to PDF:  %zu pages, %.0f %.0f %.0f ms (%.1f ms a page)\n", spoolPages,
                spool.min(), spool.median(), spool.max(), spool.median() / double(spoolPages));
    std::printf("    ratio, a page against a page: %.2f\n",
                sheets.median() / double(sheetPages) / (spool.median() / double(spoolPages)));
    return 0;
}
