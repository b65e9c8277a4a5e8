// The invariant checker on a small tournament wrestled result by result, then broken by hand in
// each way it must catch.
#include "checked_faults.h"
#include "results/advancing/format_copy_rules.h"
#include "results/queue/start_tourney.h"
#include "results/restart/reset_weights.h"
#include "results_fixture.h"

#include <fstream>
#include <functional>

using namespace results_test;

namespace {

class Invariants : public ResultsTest {
public:
    // The cases below break the files through these.
    using ResultsTest::app;
    using ResultsTest::changeFormat;
    using ResultsTest::changeMatch;
    using ResultsTest::changeTourney;
    using ResultsTest::firstQueued;
    using ResultsTest::match;
    using ResultsTest::setSlot;
    using ResultsTest::slot;
    using Queued = ResultsTest::Queued;

protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        build({{"103", "08:Dbl Elim 4 Places"}, {"112", "04:Round Robin"}}, records::TourneyStatus::ReadyToEnterResults);
        placeLines("103", {101, ByeMarker, 103, 104, 105, 106, 107, 108});
        placeRoundRobin4("112", {201, 202, 203, 204});
        changeTourney([](records::Misc& m) { m.TOURNEYNUM = 1; });
        ui.message("Start Tourney").answer(ui::Ok);
        ui.window("Progress ...");
        ASSERT_EQ(results::StartTourney(app), 1);
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = "103";
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
        format = app.Weights.rec;
    }

    // The faults found; the fixture's wrestler numbers stand for wrestlers it never puts on file.
    std::string faults()
    {
        closeFiles();
        return day::CheckedFaults(app.ProgramFolder);
    }

public:
    // Enters `count` results from the queue (0: until it is empty), a double forfeit among them.
    void wrestle(int count)
    {
        Queued q;
        for (int n = 0; (count == 0 || n < count) && firstQueued(q); ++n)
            ASSERT_EQ(decide(q.cls, q.match, replayWinner(q.bout)), core::RecordSaved);
    }

    // The first decided match of 103 that is no bye match and sends its loser on.
    int decidedWithLoserOn()
    {
        for (int m = 1; m <= results::LastBout(format); ++m) {
            const records::Results r = match("103", m);
            if (r.WRESTLED && !r.BYEMATCH && r.WINNER != 3 && results::LoserDestination(format, m).match != 0) return m;
        }
        ADD_FAILURE() << "no decided match";
        return 0;
    }

    records::Weights format;
};

TEST_F(Invariants, HoldAfterEveryResultUpToTheFinishedTournament)
{
    EXPECT_EQ(faults(), "");
    Queued q;
    int entered = 0;
    while (firstQueued(q)) {
        ASSERT_EQ(decide(q.cls, q.match, replayWinner(q.bout)), core::RecordSaved);
        ++entered;
        ASSERT_EQ(faults(), "") << "after " << q.cls << " match " << q.match;
    }
    EXPECT_GT(entered, 15);
    EXPECT_TRUE(day::CheckDataFiles(app.ProgramFolder).empty());
}

struct BrokenCase {
    const char* name;
    std::function<void(Invariants&)> breakIt;
    const char* fault;
};

class BrokenBy : public Invariants, public testing::WithParamInterface<int> {};

// Each fault broken into the files after six results, with the text the check reports.
const BrokenCase kBroken[] = {
    {"a second record for a slot",
     [](Invariants& t) {
         core::FileUse slots(t.app, t.app.xRef);
         t.app.xRef.rec = {};
         t.app.xRef.rec.WTCLASS = "103";
         t.app.xRef.rec.MCH = 1;
         t.app.xRef.rec.TOPBOTTOM = 1;
         t.app.xRef.rec.WRSNUM = 104;
         ASSERT_EQ(t.app.xRef.add(), kf::Ok);
     },
     "103 match 1 top: has 2 slot records"},
    {"the wrong winner sent on",
     [](Invariants& t) {
         const int m = t.decidedWithLoserOn();
         const results::SlotRef to = results::WinnerDestination(t.format, m);
         t.setSlot("103", to.match, to.side, 999);
     },
     "holds wrestler 999 instead of the winner of match"},
    {"a loser's slot left empty",
     [](Invariants& t) {
         const int m = t.decidedWithLoserOn();
         const results::SlotRef to = results::LoserDestination(t.format, m);
         t.setSlot("103", to.match, to.side, SlotNotFilled);
     },
     "holds nothing yet instead of the loser of match"},
    {"a place written before its bout",
     [](Invariants& t) { t.setSlot("103", records::PlaceSlot::FirstSecond, 1, 101); },
     "103 place 1: holds wrestler 101 though no match that feeds it is decided"},
    {"a result without a winner",
     [](Invariants& t) {
         const int m = t.decidedWithLoserOn();
         t.changeMatch("103", m, [](records::Results& r) { r.WINNER = 0; });
     },
     "is decided without a winner"},
    {"a result on a bout still waiting for a wrestler",
     [](Invariants& t) {
         for (int m = results::LastBout(t.format); m >= 1; --m)
             if (!t.match("103", m).WRESTLED &&
                 (t.slot("103", m, 1).WRSNUM == SlotNotFilled || t.slot("103", m, 2).WRSNUM == SlotNotFilled)) {
                 t.changeMatch("103", m, [](records::Results& r) {
                     r.WRESTLED = 1;
                     r.WINNER = 1;
                     r.INQUEUE = 0;
                 });
                 return;
             }
         ADD_FAILURE() << "no bout waits";
     },
     "has a result though it holds"},
    {"a due bout left out of the queue",
     [](Invariants& t) {
         Invariants::Queued q;
         ASSERT_TRUE(t.firstQueued(q));
         t.changeMatch(q.cls, q.match, [](records::Results& r) { r.INQUEUE = 0; });
     },
     "is due but not in the queue"},
    {"a decided bout left in the queue",
     [](Invariants& t) {
         const int m = t.decidedWithLoserOn();
         t.changeMatch("103", m, [](records::Results& r) { r.INQUEUE = 1; });
     },
     "is in the queue but not due"},
    {"an eliminated wrestler waiting for another bout",
     [](Invariants& t) {
         // The loser of a bout whose loser is out, put back into a bout still to come; results
         // are entered until someone is out.
         for (int more = 0; more < 40; ++more, t.wrestle(1))
             for (int m = 1; m <= results::LastBout(t.format); ++m) {
                 const records::Results r = t.match("103", m);
                 if (!r.WRESTLED || r.BYEMATCH || r.WINNER > 2 || results::LoserDestination(t.format, m).match != 0)
                     continue;
                 const kf::Long loser = t.slot("103", m, 3 - r.WINNER).WRSNUM;
                 for (int n = results::LastBout(t.format); n > m; --n)
                     if (!t.match("103", n).WRESTLED) {
                         t.setSlot("103", n, 1, loser);
                         return;
                     }
             }
         ADD_FAILURE() << "no wrestler is out";
     },
     "advances after his elimination"},
    {"a wrestler on two entry lines", [](Invariants& t) { t.setSlot("103", 4, 2, t.slot("103", 4, 1).WRSNUM); },
     "stands on 2 entry lines"},
    // A bout still to wrestle linked from the bout its winner goes to: each waits for the other.
    {"a class whose bouts wait for each other",
     [](Invariants& t) {
         for (int n = 1; n <= results::LastBout(t.format); ++n) {
             const int f = results::WinnerDestination(t.format, n).match;
             if (t.match("103", n).WRESTLED || f > results::LastBout(t.format) || t.match("103", f).WRESTLED) continue;
             t.changeFormat("103", [&](records::Weights& w) { w.AUTO(f) = kf::Byte(n); });
             t.changeMatch("103", n, [](records::Results& r) { r.INQUEUE = 0; });
             return;
         }
         ADD_FAILURE() << "no bout left to link";
     },
     "is stalled: bouts "},
    {"a status that says ready while every class holds results",
     [](Invariants& t) {
         t.changeTourney([](records::Misc& m) { m.STATUS = records::TourneyStatus::ReadyToEnterResults; });
     },
     "status: says \"ready to enter results\", yet every weight class has results or bouts in the queue"},
};

TEST_P(BrokenBy, IsFound)
{
    const BrokenCase& c = kBroken[GetParam()];
    SCOPED_TRACE(c.name);
    wrestle(6);
    ASSERT_EQ(faults(), "");
    c.breakIt(*this);
    EXPECT_NE(faults().find(c.fault), std::string::npos) << faults();
}

INSTANTIATE_TEST_SUITE_P(EveryInvariant, BrokenBy, testing::Range(0, int(std::size(kBroken))));

// Who wrestled a bout is kept from one look to the next: a bout whose result now stands between
// other wrestlers than it was entered with is found, though the files agree with themselves.
TEST_F(Invariants, ABoutWhoseWrestlersChangedUnderItsResultIsFound)
{
    wrestle(6);
    day::WrestledPairs pairs;
    closeFiles();
    ASSERT_EQ(day::CheckedFaults(app.ProgramFolder, pairs), "");
    ASSERT_EQ(day::CheckedFaults(app.ProgramFolder, pairs), "");  // nothing changed, nothing found
    const int m = decidedWithLoserOn();
    const kf::Long top = slot("103", m, 1).WRSNUM, bottom = slot("103", m, 2).WRSNUM;
    setSlot("103", m, 2, 999);
    const std::string found = day::CheckedFaults(app.ProgramFolder, pairs);
    EXPECT_NE(found.find("103 match " + std::to_string(m) + ": was wrestled by wrestler " + std::to_string(top) +
                         " and wrestler " + std::to_string(bottom) + ", yet its result now stands between wrestler " +
                         std::to_string(top) + " and wrestler 999"),
              std::string::npos)
        << found;
    // Without the last look's pairs the files alone do not show it.
    EXPECT_EQ(found.find("was wrestled by"), found.rfind("was wrestled by"));
    EXPECT_EQ(day::CheckedFaults(app.ProgramFolder).find("was wrestled by"), std::string::npos);
}

// A result taken back as the files agree with themselves (the bout unwrestled and queued again,
// what it sent on emptied) shows only against an earlier look: it is found, naming the bout and
// who wrestled it, unless the caller says it restarted the class or changed the bout meanwhile.
TEST_F(Invariants, AResultGoneSinceTheLastLookIsFoundUnlessTheCallerTookItBack)
{
    wrestle(6);
    // A decided bout whose winner and loser went to bouts not yet decided.
    int m = 0;
    for (int n = 1; n <= results::LastBout(format) && m == 0; ++n) {
        const records::Results r = match("103", n);
        if (!r.WRESTLED || r.BYEMATCH || r.WINNER > 2) continue;
        bool open = true;
        for (const results::SlotRef to : {results::WinnerDestination(format, n), results::LoserDestination(format, n)})
            if (to.match != 0 && (to.match > results::LastBout(format) || match("103", to.match).WRESTLED ||
                                  match("103", to.match).BYEMATCH))
                open = false;
        if (open) m = n;
    }
    ASSERT_NE(m, 0);
    const kf::Long top = slot("103", m, 1).WRSNUM, bottom = slot("103", m, 2).WRSNUM;
    closeFiles();
    const auto takeBack = [&] {
        for (const results::SlotRef to : {results::WinnerDestination(format, m), results::LoserDestination(format, m)})
            if (to.match != 0) {
                setSlot("103", to.match, to.side, SlotNotFilled, "");
                changeMatch("103", to.match, [](records::Results& r) { r.INQUEUE = 0; });
            }
        changeMatch("103", m, [](records::Results& r) {
            r.WRESTLED = 0;
            r.WINNER = 0;
            r.CANCHANGE = 0;
            r.INQUEUE = 1;
        });
        closeFiles();
    };
    const std::string gone = "103 match " + std::to_string(m) + ": was wrestled by wrestler " + std::to_string(top) +
                             " and wrestler " + std::to_string(bottom) + ", yet its result is gone\n";
    struct Case {
        const char* what;
        std::function<void(day::WrestledPairs&)> told;
        bool found;
    };
    const Case cases[] = {
        {"taken back unsaid", [](day::WrestledPairs&) {}, true},
        {"its class restarted", [](day::WrestledPairs& p) { p.restarted = {"103"}; }, false},
        {"the bout changed",
         [&](day::WrestledPairs& p) {
             p.changed = {{"103", m}};
         },
         false},
    };
    saveFiles("wrestled");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restoreFiles("wrestled");
        day::WrestledPairs pairs;
        ASSERT_EQ(day::CheckedFaults(app.ProgramFolder, pairs), "");
        takeBack();
        EXPECT_EQ(day::CheckedFaults(app.ProgramFolder), "");  // the files agree with themselves
        c.told(pairs);
        EXPECT_EQ(day::CheckedFaults(app.ProgramFolder, pairs), c.found ? gone : "");
        EXPECT_TRUE(pairs.restarted.empty() && pairs.changed.empty());                 // told for one look only
        EXPECT_EQ(day::CheckedFaults(app.ProgramFolder, pairs), c.found ? gone : "");  // and still gone
    }
}

// A restart of one weight class puts the whole tournament back to "Ready to enter results" while
// the other keeps its results: sound, as is a tournament just seeded.
TEST_F(Invariants, AReadyStatusBesideARestartedClassIsSound)
{
    wrestle(10);
    ASSERT_EQ(faults(), "");
    {
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = "112";
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
        std::vector<results::ZeroedAdjustment> zeroed;
        ASSERT_TRUE(results::ResetTourneyFiles(app, {.allWeights = false}, zeroed));
    }
    ASSERT_TRUE(reloadTourney());
    ASSERT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::ReadyToEnterResults);
    EXPECT_EQ(faults(), "");
}

TEST_F(Invariants, ADamagedFileFailsItsIntegrityCheck)
{
    wrestle(10);
    closeFiles();
    ASSERT_TRUE(day::CheckDataFiles(app.ProgramFolder).empty());
    const std::filesystem::path file = app.xRef.name();
    // Page 2 onward holds the table's rows and its indexes.
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(4096 + 16);
    const std::string junk(2000, '\x5a');
    out.write(junk.data(), std::streamsize(junk.size()));
    out.close();
    const std::vector<day::Fault> found = day::CheckDataFiles(app.ProgramFolder);
    ASSERT_EQ(found.size(), 1u) << day::DescribeFaults(found);
    EXPECT_EQ(found[0].where, "data/" + file.filename().string());
}

}  // namespace
