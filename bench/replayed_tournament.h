// The engine's replayed tournament, which the benchmarks of results and of the lists read: 14
// weight classes on "64:Dbl Elim 8 Places", about 50 wrestlers each (fixed seed), 24 teams, in
// a program folder of its own, seeded by hand; start() starts it and enterNext() enters the
// result of the next queued bout.
#pragma once

#include "catalogue_folder.h"
#include "timings.h"
#include "brackets/builders/tourney_builders.h"
#include "core/app/open_data_file.h"
#include "core/records/clock_values.h"
#include "formats/catalogue.h"
#include "results/entry/save_match_result.h"
#include "results/queue/start_tourney.h"
#include "tourney/weights/format_copy.h"
#include "ui/scripted_runtime.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace bench {

namespace replay {
using bench::Clock;
[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "replayed tournament: %s\n", what);
    std::exit(1);
}
}  // namespace replay

// A tournament in its own program folder, seeded by hand and started.
class Tournament {
protected:
    [[noreturn]] static void fail(const char* what) { replay::fail(what); }

public:
    Tournament(const std::filesystem::path& under, const formats::BuiltCatalogue& catalogue) : app(rt)
    {
        folder = MakeRunFolder(under, "krv-results-bench");
        if (folder.empty()) fail("cannot make a folder");
        const long format = bench::WriteCatalogueFolder(app, folder, catalogue.formats, "64:Dbl Elim 8 Places");
        if (format == 0) fail("catalogue");

        if (!bench::BuildWeightClasses(app, rt, format, 14)) fail("building");
        enterTeamsAndWrestlers();
        seed();
        core::FileUse misc(app, app.Misc);
        app.Misc.rec.NAME = "Benchmark Open";
        app.Misc.rec.DATE = "March 2, 2024";
        app.Misc.rec.STATUS = records::TourneyStatus::ReadyToEnterResults;
        app.Misc.rec.FIRSTADVANCE = 1;
        app.Misc.rec.RESTTIME = 30;
        app.Misc.rec.TEAMSCORES = 1;
        app.Misc.rec.DOUBLEBONUS = 1;
        app.Misc.rec.FIRSTADPTS = 1;
        for (int p = 1; p <= 8; ++p) app.Misc.rec.PLACEPTS(p).setScaled((18 - 2 * p) * 100);
        app.Misc.rec.ADPTS(1).setScaled(50);
        app.Misc.rec.ADPTS(2).setScaled(100);
        for (int h = 1; h <= 9; ++h) app.Misc.rec.BONUSPTS(h).setScaled(h * 50);
        if (app.Misc.add() != kf::Ok) fail("tournament record");
        app.OpenTourneyPointer = long(app.Misc.position());
    }
    ~Tournament()
    {
        closeFiles();
        std::filesystem::remove_all(folder);
    }
    void closeFiles()
    {
        for (kf::FileBase* f : {static_cast<kf::FileBase*>(&app.Misc), static_cast<kf::FileBase*>(&app.Results),
                                static_cast<kf::FileBase*>(&app.xRef), static_cast<kf::FileBase*>(&app.Weights),
                                static_cast<kf::FileBase*>(&app.wrestlers), static_cast<kf::FileBase*>(&app.Team)})
            f->close();
        app.Misc.useCount = app.Results.useCount = app.xRef.useCount = app.Weights.useCount = 0;
        app.wrestlers.useCount = app.Team.useCount = 0;
    }

    // 24 teams, and the "Bye" records the builder made for each class's lines become its
    // wrestlers, line by line; every fifth one does not score.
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
        if (app.wrestlers.set() != kf::Ok) fail("wrestlers");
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

    // About 50 wrestlers on each class's 64 lines: a bye on the bottom of as many first-round
    // bouts as there are lines left over.
    void seed()
    {
        std::mt19937 random(1964);
        core::FileUse slotFile(app, app.xRef);  // not "slots": a Qt macro where Qt is included
        if (app.xRef.stream() != kf::Ok) fail("stream");
        for (int n = 1; n <= 14; ++n) {
            const int wrestlers = 46 + int(random() % 9);
            std::vector<int> bouts(32);
            for (int b = 0; b < 32; ++b) bouts[std::size_t(b)] = b + 1;
            std::shuffle(bouts.begin(), bouts.end(), random);
            std::vector<bool> bye(33, false);
            for (int b = 0; b < 64 - wrestlers; ++b) bye[std::size_t(bouts[std::size_t(b)])] = true;
            for (int line = 1; line <= 64; ++line) {
                const int m = (line + 1) / 2, side = records::SideOfLine(line);
                app.xRef.rec.WTCLASS = std::to_string(100 + 5 * n);
                app.xRef.rec.MCH = kf::Byte(m);
                app.xRef.rec.TOPBOTTOM = kf::Byte(side);
                if (app.xRef.get(records::X_XCOMBO) != kf::Ok) fail("slot");
                const bool empty = bye[std::size_t(m)] && side == records::Side::Bottom;
                app.xRef.rec.WRSNUM = empty ? 0 : lineHolder.at({std::to_string(100 + 5 * n), line});
                app.xRef.rec.TEAM = empty ? "" : "T" + std::to_string(line % 24);
                if (app.xRef.put() != kf::Ok) fail("slot");
            }
        }
        if (app.xRef.flush() != kf::Ok) fail("flush");
    }

    double start()
    {
        rt.message("Start Tourney").answer(ui::Ok);
        rt.window("Progress ...");
        const auto t = Clock::now();
        if (results::StartTourney(app) != 1) fail("start");
        app.AutoQueue = 1;
        return MsSince(t);
    }

    // Enters the result of the first queued match; false when none is left. `rows` receives
    // the file and record position of every write.
    bool enterNext(std::mt19937& random, double& ms, std::vector<std::pair<std::string, long long>>* rows = nullptr)
    {
        return decideNext(random, false, ms, rows);
    }

    // Every queued match decided in turn, each way a bout ends drawn; the number of results.
    int wrestleOut(unsigned seed)
    {
        std::mt19937 random(seed);
        double ms = 0;
        int results = 0;
        while (decideNext(random, true, ms, nullptr)) ++results;
        return results;
    }

private:
    // The first queued match decided, a decision unless `anyEnding`; false when none is left.
    bool decideNext(std::mt19937& random, bool anyEnding, double& ms,
                    std::vector<std::pair<std::string, long long>>* rows)
    {
        // Held open as the match selection holds them while results are entered.
        core::FileUse results(app, app.Results), slotFile(app, app.xRef), misc(app, app.Misc);
        core::FileUse weights(app, app.Weights, core::FileUse::Directly);
        auto& r = app.Results;
        r.clearBuffer();
        r.rec.INQUEUE = 1;
        if (r.setFrom(records::RTL_QUEUEKEY) != kf::Ok || r.next() != kf::Ok || r.rec.INQUEUE != 1) return false;
        r.watch();
        if (r.getAt(r.position()) != kf::Ok) fail("read");
        const unsigned draw = random() % 100;
        r.rec.WINNER = draw < 60 ? 1 : draw < 99 ? 2 : 3;
        r.rec.HOWENDED = r.rec.WINNER == 3 ? kf::Byte(records::HowEnded::Forfeit)
                         : anyEnding       ? kf::Byte(1 + draw % 9)
                                           : kf::Byte(records::HowEnded::Decision);
        r.rec.ENDMSG = "6-3";
        r.rec.DATEENDED = *records::DateValueOf(2024, 2, 10);
        r.rec.ENDTIME = *records::TimeValueOf(9, 0) + kf::Long(++entered % 600) * records::HundredthsPerMinute;
        const results::WriteProbe probe = [&](const kf::FileBase* file) {
            if (rows && file) rows->emplace_back(file->label(), file->position());
            return int(kf::Ok);
        };
        const auto t = Clock::now();
        if (results::SaveMatchResult(app, 1, probe) != core::RecordSaved) fail("a result was not stored");
        ms = MsSince(t);
        return true;
    }

public:
    ui::ScriptedRuntime rt;
    core::App app;
    std::filesystem::path folder;
    long entered = 0;
    std::map<std::pair<std::string, int>, kf::Long> lineHolder;  // class and line: its wrestler
};

}  // namespace bench
