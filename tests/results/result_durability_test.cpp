// A result is stored whole or not at all: whichever write fails, or wherever the program is
// killed, Results, xRef and Misc hold the tournament as it was before the result or after it,
// row for row.
#include "core/saves/record_saves.h"
#include "folder_sync_fault.h"
#include "results/queue/start_tourney.h"
#include "results_fixture.h"

#include <sqlite3.h>

#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <chrono>
#include <random>

using namespace results_test;

namespace {

// "103" on 8 lines of double elimination, byes on lines 2 and 4, started: replayed to the end
// once, each state kept, the files of each state copied aside.
class Durability : public ResultsTest {
protected:
    struct Entry {
        Queued bout;
        kf::Byte winner = 0;
        int writes = 0;  // the commit not counted
    };

    void SetUp() override
    {
        ResultsTest::SetUp();
        build({{"103", "08:Dbl Elim 8 Places"}}, records::TourneyStatus::ReadyToEnterResults);
        placeLines("103", {101, ByeMarker, 103, ByeMarker, 105, 106, 107, 108});
        changeTourney([](records::Misc& m) { m.RESTTIME = 30; });
        ui.message("Start Tourney").answer(ui::Ok);
        ui.window("Progress ...");
        ASSERT_EQ(results::StartTourney(app), 1);
        states.push_back(snapshot());
        saveFiles("state0");
        Queued q;
        while (firstQueued(q)) {
            Entry e{q, replayWinner(q.bout), 0};
            const results::WriteProbe count = [&](const kf::FileBase* file) {
                if (file) ++e.writes;
                return int(kf::Ok);
            };
            ASSERT_EQ(decide(q.cls, q.match, e.winner, count, replayEnded(q.bout)), core::RecordSaved);
            entries.push_back(e);
            states.push_back(snapshot());
            saveFiles("state" + std::to_string(entries.size()));
        }
        ASSERT_GE(entries.size(), 8u);
        ASSERT_EQ(states[entries.size() - 1].misc.front().second.STATUS, records::TourneyStatus::EnteringResults);
        ASSERT_EQ(states.back().misc.front().second.STATUS, records::TourneyStatus::Finished);
        for (std::size_t i = 0; i < entries.size() && byeEntry == 0; ++i)
            if (byeMatches(states[i + 1]) > byeMatches(states[i])) byeEntry = i;
        ASSERT_NE(byeEntry, 0u) << "no entry completes a bye";
    }

    static int byeMatches(const Snapshot& s)
    {
        int n = 0;
        for (const auto& [position, r] : s.results) n += r.BYEMATCH;
        return n;
    }

    // The entries the tests stop in: one that completes a bye, and the one that finishes.
    std::vector<std::size_t> chosenEntries() const { return {byeEntry, entries.size() - 1}; }

    // Back in the state before entry i, the files closed, the open tournament in its buffer.
    void backTo(std::size_t i)
    {
        restoreFiles("state" + std::to_string(i));
        ASSERT_TRUE(reloadTourney());
        app.AutoQueue = 1;
    }

    // A save whose folder sync failed after its commit point was told as saved, never as
    // "Update Operation Error" to be saved again.
    void expectToldSavedUnsynced()
    {
        EXPECT_EQ(ui.leftovers(), "");
        EXPECT_FALSE(ui.wasSeen("Update Operation Error"));
        const std::string text = ui.messages().back().box.text;
        EXPECT_EQ(text.rfind("The save is stored in " + app.dataFolder().string() +
                                 ", but the folder could not be synced:|",
                             0),
                  0u)
            << text;
    }

    // Index of the kept state the files now hold, or -1.
    int stateNow()
    {
        const Snapshot now = snapshot();
        for (std::size_t i = 0; i < states.size(); ++i)
            if (states[i] == now) return int(i);
        return -1;
    }

    // In a child process: enters `count` results from entry `first` on, the probe seeing each
    // step, and tells `stored` (a pipe, when given) of each result stored; leaves with 0 when
    // every one was stored.
    [[noreturn]] void childEntries(std::size_t first, std::size_t count, const results::WriteProbe& probe,
                                   int stored = -1)
    {
        int code = 0;
        try {
            if (!reloadTourney()) _exit(3);
            app.AutoQueue = 1;
            for (std::size_t i = first; i < first + count && i < entries.size(); ++i) {
                core::FileUse results(app, app.Results);
                const Entry& e = entries[i];
                if (!enterResult(e.bout.cls, e.bout.match, e.winner, replayEnded(e.bout.bout)) || results::SaveMatchResult(app, 1, probe) != core::RecordSaved)
                    code = 1;
                else if (stored >= 0 && ::write(stored, "s", 1) != 1)
                    code = 4;
            }
        } catch (...) {
            code = 2;
        }
        _exit(code);
    }

    // Runs body in a child process; returns its wait status.
    template <class Body>
    int inChild(Body body)
    {
        closeFiles();
        const pid_t pid = ::fork();
        if (pid == 0) body();
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }

    std::vector<Entry> entries;
    std::vector<Snapshot> states;  // states[i]: before entry i; the last one finished
    std::size_t byeEntry = 0;
};

bool killedBySigkill(int status)
{
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace

// Write k (the commit counting as the last) refused: reported with message 15 naming the file,
// the files and the buffers as before; trying again, as message 16 offers, stores the result.
TEST_F(Durability, AFailedWriteLeavesEverythingAsBeforeAndATryAgainStoresTheResult)
{
    for (std::size_t i : chosenEntries()) {
        const Entry& e = entries[i];
        for (int k = 1; k <= e.writes + 1; ++k) {
            SCOPED_TRACE("entry " + std::to_string(i) + ", write " + std::to_string(k));
            backTo(i);
            core::FileUse results(app, app.Results);
            ASSERT_TRUE(enterResult(e.bout.cls, e.bout.match, e.winner, replayEnded(e.bout.bout)));
            const records::Results entered = app.Results.rec;
            const records::Misc tourney = app.Misc.rec;
            std::string label = "Results";
            int seen = 0;
            const results::WriteProbe failAtK = [&](const kf::FileBase* file) {
                if (++seen != k) return int(kf::Ok);
                if (file) label = file->label();
                return int(kf::FileSystem);
            };
            ui.message("Update Operation Error").answer(ui::Ok);
            EXPECT_EQ(results::SaveMatchResult(app, 1, failAtK), core::SaveFailed);
            EXPECT_NE(ui.messages().back().box.text.find("Probable Cause: " + label + "."), std::string::npos)
                << ui.messages().back().box.text;
            EXPECT_FALSE(app.session.inTransaction());
            EXPECT_TRUE(app.Results.rec == entered);
            EXPECT_TRUE(app.Misc.rec == tourney);
            EXPECT_EQ(stateNow(), int(i));

            EXPECT_EQ(results::SaveMatchResult(app, 1), core::RecordSaved);
            EXPECT_EQ(stateNow(), int(i) + 1);
        }
    }
}

// The folder's sync after the commit point fails (a failing disk): the result is in the files,
// so it is saved, never told as "Update Operation Error" to be saved again; the director is
// told the folder could not be synced.
TEST_F(Durability, AResultWhoseFolderSyncFailsAfterTheCommitIsSavedAndTold)
{
    const std::size_t i = byeEntry;
    const Entry& e = entries[i];
    backTo(i);
    core::FileUse results(app, app.Results);
    ASSERT_TRUE(enterResult(e.bout.cls, e.bout.match, e.winner, replayEnded(e.bout.bout)));
    ui.message("N O T I C E").answer(ui::Ok);
    {
        testing_support::FolderSyncFault fault(app.dataFolder());
        EXPECT_EQ(results::SaveMatchResult(app, 1), core::RecordSaved);
    }
    expectToldSavedUnsynced();
    EXPECT_FALSE(app.session.inTransaction());
    EXPECT_EQ(stateNow(), int(i) + 1);
}

// The same for a save of one record alone (Tourney Info's, a team's score), which SQLite commits
// by itself: saved and told, never "Update Operation Error".
TEST_F(Durability, ARecordSavedAloneWhoseFolderSyncFailsAfterTheCommitIsSavedAndTold)
{
    backTo(byeEntry);
    ui.message("N O T I C E").answer(ui::Ok);
    {
        core::FileUse misc(app, app.Misc);
        ASSERT_EQ(app.Misc.getAt(app.OpenTourneyPointer), kf::Ok);
        app.Misc.rec.LOCATION = "Field House";
        testing_support::FolderSyncFault fault(app.dataFolder());
        EXPECT_EQ(core::UpdateMiscRecord(app, 0), core::RecordSaved);
    }
    expectToldSavedUnsynced();
    app.Misc.clearBuffer();
    ASSERT_TRUE(reloadTourney());
    EXPECT_EQ(app.Misc.rec.LOCATION.str(), "Field House");
}

// A write refused by the database itself, part-way through the advancing.
TEST_F(Durability, AWriteTheDatabaseRefusesLeavesEverythingAsBefore)
{
    const std::size_t i = byeEntry;
    // The last slot the entry changes refuses to be written.
    long long refused = 0;
    for (std::size_t row = 0; row < states[i].slots.size(); ++row)
        if (!(states[i].slots[row] == states[i + 1].slots[row])) refused = states[i].slots[row].first;
    ASSERT_NE(refused, 0);
    backTo(i);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(app.xRef.name().c_str(), &db), SQLITE_OK);
    const std::string trigger = "CREATE TRIGGER refused BEFORE UPDATE ON xRef WHEN OLD._pos = " + std::to_string(refused) +
                                " BEGIN SELECT RAISE(ABORT, 'refused by the disk'); END";
    ASSERT_EQ(sqlite3_exec(db, trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    ui.message("Update Operation Error").answer(ui::Ok);
    const Entry& e = entries[i];
    EXPECT_EQ(decide(e.bout.cls, e.bout.match, e.winner, {}, replayEnded(e.bout.bout)), core::SaveFailed);
    EXPECT_NE(ui.messages().back().box.text.find("Probable Cause: xRef."), std::string::npos);
    EXPECT_EQ(stateNow(), int(i));

    closeFiles();
    ASSERT_EQ(sqlite3_open(app.xRef.name().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DROP TRIGGER refused", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(decide(e.bout.cls, e.bout.match, e.winner, {}, replayEnded(e.bout.bout)), core::RecordSaved);
    EXPECT_EQ(stateNow(), int(i) + 1);
}

// The program killed just before write k (the commit the last of them): reopened, the files
// hold the state before the result. Not killed: the state after it.
TEST_F(Durability, KilledBeforeAnyWriteOfAResultTheFilesHoldTheStateBefore)
{
    for (std::size_t i : chosenEntries()) {
        const Entry& e = entries[i];
        for (int k = 1; k <= e.writes + 2; ++k) {
            SCOPED_TRACE("entry " + std::to_string(i) + ", killed before write " + std::to_string(k));
            backTo(i);
            const int status = inChild([&] {
                int seen = 0;
                childEntries(i, 1, [&](const kf::FileBase*) {
                    if (++seen == k) ::kill(::getpid(), SIGKILL);
                    return int(kf::Ok);
                });
            });
            if (k <= e.writes + 1) {
                EXPECT_TRUE(killedBySigkill(status)) << status;
                EXPECT_EQ(stateNow(), int(i));
            } else {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
                EXPECT_EQ(stateNow(), int(i) + 1);
            }
        }
    }
}

// Killed at a random instant while the results of the whole tournament go in, one after
// another: the files always hold one of the states between two results, and never one before a
// result the program had stored. Each kill waits for a chosen number of stored results, then a
// random part of one result's time, so that wherever a busy machine puts it, it falls inside
// the replay.
TEST_F(Durability, KilledAtARandomInstantTheFilesHoldAStateBetweenTwoResults)
{
    // One run without a kill: it ends finished, and its length tells one result's time.
    backTo(0);
    const auto began = std::chrono::steady_clock::now();
    const int whole = inChild([&] { childEntries(0, entries.size(), {}); });
    const auto span =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began).count();
    ASSERT_TRUE(WIFEXITED(whole) && WEXITSTATUS(whole) == 0) << whole;
    ASSERT_EQ(stateNow(), int(entries.size()));
    const long long oneResult = span / (long long)entries.size();

    std::mt19937 random(20);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        backTo(0);
        const int storedBefore = std::uniform_int_distribution<int>(0, int(entries.size()) - 1)(random);
        const long long after = std::uniform_int_distribution<long long>(0, oneResult)(random);
        closeFiles();
        int stored[2];
        ASSERT_EQ(::pipe(stored), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(stored[0]);
            childEntries(0, entries.size(), {}, stored[1]);
        }
        ::close(stored[1]);
        int told = 0;
        char byte;
        while (told < storedBefore && ::read(stored[0], &byte, 1) == 1) ++told;
        ::usleep(useconds_t(after));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(stored[0]);
        ASSERT_EQ(told, storedBefore) << "the child ended before its kill: " << status;
        const int state = stateNow();
        EXPECT_GE(state, storedBefore) << "killed " << after << " microseconds after result " << storedBefore;
    }
}
