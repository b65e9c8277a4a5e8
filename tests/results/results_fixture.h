// A tournament built from the delivered catalogue whose first-round slots a test fills by hand
// (a wrestler number, or 0 for a bye), so each case of advancing, the start and the queue is
// set up exactly. Wrestler w stands for team "T<w>"; nothing here reads the wrestlers file.
#pragma once

#include "brackets/builders/tourney_builders.h"
#include "core/records/clock_values.h"
#include "core/saves/record_saves.h"
#include "results/advancing/step_files.h"
#include "results/entry/save_match_result.h"
#include "tourney_fixture.h"

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace results_test {

using records::SlotWrestler::ByeMarker;
using records::SlotWrestler::SlotForfeit;
using records::SlotWrestler::SlotNotFilled;

inline std::string teamOf(kf::Long wrestler)
{
    return records::SlotWrestler::HoldsWrestler(wrestler) ? "T" + std::to_string(wrestler) : "";
}

// Every record of Results, xRef and Misc with its position: two equal snapshots hold the
// same rows.
struct Snapshot {
    std::vector<std::pair<long long, records::Results>> results;
    std::vector<std::pair<long long, records::XRef>> slots;
    std::vector<std::pair<long long, records::Misc>> misc;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

class ResultsTest : public testing_support::TourneyTest {
protected:
    // The tournament's matches and slots, and its Misc record at `status`, first-round advance
    // on; the Misc buffer holds it, as for an open tournament.
    void build(const std::vector<std::pair<std::string, std::string>>& classes,
               kf::Byte status = records::TourneyStatus::EnteringResults)
    {
        addWeights(classes);
        ui.window("Creating Tourney ...");
        ASSERT_TRUE(brackets::CreateNewTourneyFiles(app, 1));
        core::FileUse misc(app, app.Misc);
        app.Misc.rec.NAME = "Spring Open";
        app.Misc.rec.STATUS = status;
        app.Misc.rec.FIRSTADVANCE = 1;
        ASSERT_EQ(app.Misc.add(), kf::Ok);
        app.OpenTourneyPointer = long(app.Misc.position());
        app.AutoQueue = 1;
    }

    // Bracket lines 1, 2, ... of an elimination class: a wrestler number, 0 a bye,
    // SlotNotFilled to leave a line as built.
    void placeLines(const std::string& cls, const std::vector<kf::Long>& lines)
    {
        core::FileUse slots(app, app.xRef);
        ASSERT_EQ(app.xRef.stream(), kf::Ok);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int line = int(i) + 1;
            if (lines[i] != SlotNotFilled) setSlot(cls, (line + 1) / 2, records::SideOfLine(line), lines[i]);
        }
        ASSERT_EQ(app.xRef.flush(), kf::Ok);
    }

    // The four positions of a round robin of 4 on its six bouts: 1-2, 3-4, 1-3, 2-4, 1-4, 2-3.
    void placeRoundRobin4(const std::string& cls, const std::array<kf::Long, 4>& positions)
    {
        const int pairs[6][2] = {{1, 2}, {3, 4}, {1, 3}, {2, 4}, {1, 4}, {2, 3}};
        core::FileUse slots(app, app.xRef);
        ASSERT_EQ(app.xRef.stream(), kf::Ok);
        for (int bout = 1; bout <= 6; ++bout)
            for (int side = 1; side <= 2; ++side)
                setSlot(cls, bout, side, positions[std::size_t(pairs[bout - 1][side - 1] - 1)]);
        ASSERT_EQ(app.xRef.flush(), kf::Ok);
    }

    void setSlot(const std::string& cls, int match, int side, kf::Long wrestler, std::string team = "-")
    {
        core::FileUse slots(app, app.xRef);
        ASSERT_TRUE(findSlot(cls, match, side)) << cls << " " << match << "/" << side;
        app.xRef.rec.WRSNUM = wrestler;
        app.xRef.rec.TEAM = team == "-" ? teamOf(wrestler) : team;
        ASSERT_EQ(app.xRef.put(), kf::Ok);
    }

    records::XRef slot(const std::string& cls, int match, int side)
    {
        core::FileUse slots(app, app.xRef);
        EXPECT_TRUE(findSlot(cls, match, side)) << cls << " " << match << "/" << side;
        return app.xRef.rec;
    }

    records::Results match(const std::string& cls, int m)
    {
        core::FileUse results(app, app.Results);
        EXPECT_TRUE(findMatch(cls, m)) << cls << " " << m;
        return app.Results.rec;
    }

    void changeMatch(const std::string& cls, int m, const std::function<void(records::Results&)>& change)
    {
        core::FileUse results(app, app.Results);
        ASSERT_TRUE(findMatch(cls, m)) << cls << " " << m;
        change(app.Results.rec);
        ASSERT_EQ(app.Results.put(), kf::Ok);
    }

    // Changes the weight class's format copy as stored.
    void changeFormat(const std::string& cls, const std::function<void(records::Weights&)>& change)
    {
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = cls;
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
        change(app.Weights.rec);
        ASSERT_EQ(app.Weights.put(), kf::Ok);
    }

    // The stored Misc record changed as the open tournament's, its buffer following.
    void changeTourney(const std::function<void(records::Misc&)>& change)
    {
        core::FileUse misc(app, app.Misc);
        ASSERT_EQ(app.Misc.getAt(app.OpenTourneyPointer), kf::Ok);
        change(app.Misc.rec);
        ASSERT_EQ(app.Misc.put(), kf::Ok);
    }

    // The open tournament's record as stored, into the Misc buffer.
    bool reloadTourney()
    {
        core::FileUse misc(app, app.Misc);
        return app.Misc.getAt(app.OpenTourneyPointer) == kf::Ok;
    }

    // Makes match m of the class current as a result form holds it (read watched) and enters
    // its result: winner side 1 or 2, or 3 for a double forfeit, and the end time and day
    // (none by default). The caller holds Results open.
    bool enterResult(const std::string& cls, int m, kf::Byte winner, records::DateTimeValue ended = {})
    {
        if (!findMatch(cls, m)) return false;
        app.Results.watch();
        if (app.Results.getAt(app.Results.position()) != kf::Ok) return false;
        records::Results& r = app.Results.rec;
        r.WINNER = winner;
        r.HOWENDED = winner == records::MatchWinner::DoubleForfeit ? records::HowEnded::Forfeit : records::HowEnded::Decision;
        r.ENDMSG = "5-2";
        r.DATEENDED = ended.date;
        r.ENDTIME = ended.time;
        return true;
    }

    // Enters and stores a result as the result form does at its completion.
    kf::Byte decide(const std::string& cls, int m, kf::Byte winner, const results::WriteProbe& probe = {},
                    records::DateTimeValue ended = {})
    {
        core::FileUse results(app, app.Results);
        if (!enterResult(cls, m, winner, ended)) {
            ADD_FAILURE() << "no match " << cls << " " << m;
            return kf::Byte(core::SaveFailed);
        }
        return results::SaveMatchResult(app, 1, probe);
    }

    // The first queued match, in queue order: its class, match number and bout number; false
    // when none is left.
    struct Queued {
        std::string cls;
        int match = 0;
        int bout = 0;
    };
    bool firstQueued(Queued& q)
    {
        core::FileUse results(app, app.Results);
        app.Results.clearBuffer();
        app.Results.rec.INQUEUE = 1;
        if (app.Results.setFrom(records::RTL_QUEUEKEY) != kf::Ok || app.Results.next() != kf::Ok ||
            app.Results.rec.INQUEUE != 1)
            return false;
        q = Queued{app.Results.rec.WTCLASS.str(), app.Results.rec.MCH, app.Results.rec.BIGMATCH};
        return true;
    }

    // The result a replay enters for a bout: the top side wins, the bottom side when the bout
    // number is a multiple of 3, and a double forfeit ends every 17th bout.
    static kf::Byte replayWinner(int bout)
    {
        if (bout % 17 == 0) return records::MatchWinner::DoubleForfeit;
        return bout % 3 == 0 ? records::MatchWinner::Bottom : records::MatchWinner::Top;
    }
    // ... and when it ended: a day in February, seven minutes a bout from nine o'clock.
    static records::DateTimeValue replayEnded(int bout)
    {
        return {*records::DateValueOf(2024, 2, 10),
                (*records::TimeValueOf(9, 0) + bout * 7 * records::HundredthsPerMinute) % records::HundredthsPerDay};
    }

    // Read through a session of its own, beside the App's open files; a file a killed
    // writer left with a hot journal is opened for writing, which rolls the journal back.
    Snapshot snapshot()
    {
        kf::Session session;
        Snapshot s;
        readAll(session, records::ResultsFile, app.Results.name(), s.results);
        readAll(session, records::XRefFile, app.xRef.name(), s.slots);
        readAll(session, records::MiscFile, app.Misc.name(), s.misc);
        return s;
    }

    // The data files are copied aside and put back, with every file closed.
    void closeFiles()
    {
        for (kf::FileBase* f : std::initializer_list<kf::FileBase*>{&app.Misc, &app.Weights, &app.Results, &app.xRef,
                                                                    &app.wrestlers, &app.Team, &app.Formats})
            f->close();
        app.Misc.useCount = app.Weights.useCount = app.Results.useCount = app.xRef.useCount = 0;
        app.wrestlers.useCount = app.Team.useCount = app.Formats.useCount = 0;
    }
    void saveFiles(const std::string& name)
    {
        closeFiles();
        const std::filesystem::path aside = temp / name;
        std::filesystem::remove_all(aside);
        std::filesystem::copy(app.dataFolder(), aside);
    }
    void restoreFiles(const std::string& name)
    {
        closeFiles();
        std::filesystem::remove_all(app.dataFolder());
        std::filesystem::copy(temp / name, app.dataFolder());
    }

    bool findSlot(const std::string& cls, int match, int side)
    {
        app.xRef.rec.WTCLASS = cls;
        app.xRef.rec.MCH = kf::Byte(match);
        app.xRef.rec.TOPBOTTOM = kf::Byte(side);
        return app.xRef.get(records::X_XCOMBO) == kf::Ok;
    }
    bool findMatch(const std::string& cls, int m)
    {
        app.Results.rec.WTCLASS = cls;
        app.Results.rec.MCH = kf::Short(m);
        return app.Results.get(records::RTL_WTMCHKEY) == kf::Ok;
    }

private:
    template <class R>
    static void readAll(kf::Session& session, const kf::FileDecl& decl, const std::filesystem::path& name,
                        std::vector<std::pair<long long, R>>& rows)
    {
        kf::KeyedFile<R> file(session, decl);
        file.setName(name);
        if (file.open(kf::ReadOnly | kf::DenyNone) != kf::Ok) {
            ASSERT_EQ(file.open(kf::Shared), kf::Ok) << name;
        }
        EXPECT_EQ(file.set(), kf::Ok);
        while (file.next() == kf::Ok) rows.emplace_back(file.position(), file.rec);
    }
};

}  // namespace results_test
