// A weight class that holds results keeps the draw it was wrestled on until it is restarted,
// whatever the tournament's status or its own seed state: the reseeding, cross-bracketing,
// roster and bracket-option actions against a class with results and a class without, at each
// status a restart can leave, with check_tourney after every step.
#include "brackets/cross_bracketing_windows/setup_cross_bracketing.h"
#include "brackets/seeding_windows/seeding_window_kinds.h"
#include "brackets/seeding_windows/select_weight_to_seed.h"
#include "checked_faults.h"
#include "core/browse/handshake.h"
#include "entries/guard/roster_change_guard.h"
#include "results/queue/start_tourney.h"
#include "results/restart/reset_weights.h"
#include "results_fixture.h"
#include "tourney/tourney_files/tourney_info.h"

#include <map>

using namespace results_test;

namespace {

// The states a restart leaves, each kept aside under its name. 103 and 112 were seeded and
// started and both had bouts 1 and 2 wrestled; then:
constexpr const char* kAfterRestart = "after-restart";  // 103 restarted: status 2, 112 keeps its results
constexpr const char* kReseedAsked = "reseed-asked";    // and a bye made on 103: status 1, 103 to reseed
constexpr const char* kStartedAgain = "started-again";  // and started again instead: status 3
constexpr const char* kAllRestarted = "all-restarted";  // every class restarted: status 2, no results

enum class DrawAction { Seed, CrossOne, CrossAll, MakeBye, BracketOption };

// What the action does: refused with "Must Restart" (the text), the "Must Reseed" question
// (answered Cancel), let through without a word, or its window opened (and cancelled).
enum class DrawOutcome { Refused, Asked, Free, Opens };

const char* const kThisWeight = "This weight must be restarted|Before you can proceed!";
const char* const kStarted = "Tourney or weight must be restarted|before it can be reseeded!";

class DrawKeptWithResults : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        build({{"103", "08:Dbl Elim 8 Places"}, {"112", "08:Dbl Elim 8 Places"}},
              records::TourneyStatus::ReadyToEnterResults);
        changeTourney([](records::Misc& m) { m.AUTOSEED = records::SeedMethod::Automatic; });
        for (const char* cls : {"103", "112"}) {
            lines_[cls] = nameLines(cls);
            placeLines(cls, lines_[cls]);
            changeFormat(cls, [](records::Weights& w) { w.HASSEEDED = records::SeedState::Seeded; });
        }
        startAgain();
        for (const char* cls : {"103", "112"})
            for (int m : {1, 2}) ASSERT_EQ(decide(cls, m, records::MatchWinner::Top), core::RecordSaved);
        ASSERT_EQ(drawFaults(), "");

        restartClasses("103");
        ASSERT_EQ(storedStatus(), records::TourneyStatus::ReadyToEnterResults);
        ASSERT_EQ(drawFaults(), "");
        saveFiles(kAfterRestart);

        // A bye made on 103, which holds nothing: allowed, and the tournament goes back to 1.
        makeCurrent("103");
        ui.message("Must Reseed").answer(ui::Ok);
        ASSERT_EQ(makeByeOn("103", 0), entries::ChangeMustReseed);
        ASSERT_EQ(storedStatus(), records::TourneyStatus::OpenNotFullySetup);
        ASSERT_EQ(drawFaults(), "");
        saveFiles(kReseedAsked);

        restoreState(kAfterRestart);
        startAgain();
        ASSERT_EQ(drawFaults(), "");
        saveFiles(kStartedAgain);

        restoreState(kAfterRestart);
        restartClasses("");
        ASSERT_EQ(drawFaults(), "");
        saveFiles(kAllRestarted);
        ASSERT_EQ(ui.leftovers(), "");
    }

    std::string drawFaults()
    {
        closeFiles();
        return day::CheckedFaults(app.ProgramFolder);
    }

    // The class's bracket lines get wrestlers (named after their class and line); their
    // record positions, line by line.
    std::vector<kf::Long> nameLines(const std::string& cls)
    {
        core::FileUse wrestlers(app, app.wrestlers);
        std::vector<kf::FileBase::Position> found;
        EXPECT_EQ(app.wrestlers.set(), kf::Ok);
        while (app.wrestlers.next() == kf::Ok)
            if (app.wrestlers.rec.WEIGHT == cls) found.push_back(app.wrestlers.position());
        std::vector<kf::Long> lines;
        for (const kf::FileBase::Position p : found) {
            EXPECT_EQ(app.wrestlers.getAt(p), kf::Ok);
            app.wrestlers.rec.NAME = cls + "-" + std::to_string(lines.size() + 1);
            app.wrestlers.rec.TEAM = teamOf(kf::Long(p));
            EXPECT_EQ(app.wrestlers.put(), kf::Ok);
            lines.push_back(kf::Long(p));
        }
        return lines;
    }

    void startAgain()
    {
        ui.message("Start Tourney").answer(ui::Ok);
        ui.window("Progress ...");
        ASSERT_EQ(results::StartTourney(app), 1);
    }

    // A single-weight restart of `cls`, or of every class ("").
    void restartClasses(const std::string& cls)
    {
        core::FileUse weights(app, app.Weights);
        if (!cls.empty()) makeCurrent(cls);
        std::vector<results::ZeroedAdjustment> zeroed;
        ASSERT_TRUE(results::ResetTourneyFiles(app, {.allWeights = cls.empty()}, zeroed));
    }

    void restoreState(const char* state)
    {
        restoreFiles(state);
        ASSERT_TRUE(reloadTourney());
    }

    void makeCurrent(const std::string& cls)
    {
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = cls;
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
    }

    kf::Byte storedStatus()
    {
        EXPECT_TRUE(reloadTourney());
        return app.Misc.rec.STATUS;
    }

    // Make Bye on line `line` (0 the first) of the class, as the weight view's button does.
    kf::Byte makeByeOn(const std::string& cls, std::size_t line)
    {
        core::FileUse wrestlers(app, app.wrestlers);
        EXPECT_EQ(app.wrestlers.getAt(lines_.at(cls).at(line)), kf::Ok);
        return entries::MakeWrestlerBye(app, 1);
    }

    // Runs the action against the class, its windows and messages scripted for the outcome,
    // and returns the text of the refusal ("" when there was none).
    std::string run(DrawAction action, const std::string& cls, DrawOutcome outcome)
    {
        const std::size_t shownBefore = ui.messages().size();
        if (outcome == DrawOutcome::Refused) ui.message("Must Restart").answer(ui::Ok);
        if (outcome == DrawOutcome::Asked) ui.message("Must Reseed").answer(ui::Cancel);
        switch (action) {
        case DrawAction::Seed: seed(cls, outcome); break;
        case DrawAction::CrossOne:
        case DrawAction::CrossAll: {
            if (outcome == DrawOutcome::Opens) ui.window("Setup Cross Bracketing ...").press("Cancel");
            makeCurrent(cls);
            const long request = action == DrawAction::CrossAll ? brackets::EveryWeightClass : brackets::OneWeightClass;
            core::CallProcedure(app, request, brackets::SetupCrossBracketing);
            break;
        }
        case DrawAction::MakeBye: {
            makeCurrent(cls);
            const kf::Byte verdict = makeByeOn(cls, 1);
            EXPECT_EQ(verdict, outcome == DrawOutcome::Free ? entries::ChangeFree : entries::ChangeRefused);
            break;
        }
        case DrawAction::BracketOption: {
            ui.window("Tourney Info ...").check("Display 1st round byes?").press("Ok");
            core::FileUse misc(app, app.Misc);
            EXPECT_TRUE(reloadTourney());
            core::CallProcedure(app, core::ChangeRecord, tourney::TourneyInfo);
            EXPECT_TRUE(reloadTourney());
            EXPECT_EQ(app.Misc.rec.SHOWBYES, 0);  // refused, or the question cancelled
            break;
        }
        }
        EXPECT_EQ(ui.leftovers(), "");
        if (ui.messages().size() == shownBefore) return "";
        const ui::MessageBox& box = ui.messages().back().box;
        return box.caption == "Must Restart" ? box.text : "";
    }

    // Setup > Seed Tourney, the class's row selected: refused, or its seeding window opened and
    // cancelled; once the tournament is started nothing opens.
    void seed(const std::string& cls, DrawOutcome outcome)
    {
        const bool started = app.Misc.rec.STATUS >= records::TourneyStatus::EnteringResults;
        if (!started) {
            ui.window("Select Weight ...")
                .selectRow(ui::Id(6), cls == "103" ? 1 : 2)
                .press("Select &Wt")
                .press("Close");
            if (outcome == DrawOutcome::Opens) {
                ui.window("Preparing Seeds ...");
                ui.window("Automatic Seeding ...").press(brackets::kCancel);
            }
        }
        brackets::SelectWeightToSeed(app);
    }

    std::map<std::string, std::vector<kf::Long>> lines_;
};

}  // namespace

TEST_F(DrawKeptWithResults, EveryActionOnTheDrawDecidesByTheClassesOwnBouts)
{
    using enum DrawAction;
    using enum DrawOutcome;
    struct Case {
        const char* state;
        DrawAction action;
        const char* cls;  // the class acted on (the class shown for a tournament-wide action)
        DrawOutcome outcome;
        const char* refusal;
    };
    const Case cases[] = {
        // 103 restarted, 112 still holding its results, status 2.
        {kAfterRestart, Seed, "103", Opens, ""},
        {kAfterRestart, Seed, "112", Refused, kThisWeight},
        {kAfterRestart, CrossOne, "103", Opens, ""},
        {kAfterRestart, CrossOne, "112", Refused, "Weight 112 must be restarted|Before you can proceed!"},
        {kAfterRestart, CrossAll, "103", Refused, "Weight 112 must be restarted|Before you can proceed!"},
        {kAfterRestart, MakeBye, "103", Asked, ""},
        {kAfterRestart, MakeBye, "112", Refused, kThisWeight},
        {kAfterRestart, BracketOption, "103", Refused, "Weight 112 must be restarted|Before you can proceed!"},
        // A bye made on 103 sent the tournament back to status 1.
        {kReseedAsked, Seed, "103", Opens, ""},
        {kReseedAsked, Seed, "112", Refused, kThisWeight},
        {kReseedAsked, CrossOne, "103", Opens, ""},
        {kReseedAsked, CrossOne, "112", Refused, "Weight 112 must be restarted|Before you can proceed!"},
        {kReseedAsked, CrossAll, "103", Refused, "Weight 112 must be restarted|Before you can proceed!"},
        {kReseedAsked, MakeBye, "103", Free, ""},
        {kReseedAsked, MakeBye, "112", Refused, kThisWeight},
        {kReseedAsked, BracketOption, "103", Refused, "Weight 112 must be restarted|Before you can proceed!"},
        // Started again: every class holds results.
        {kStartedAgain, Seed, "103", Refused, kStarted},
        {kStartedAgain, Seed, "112", Refused, kStarted},
        {kStartedAgain, CrossOne, "103", Refused, "Weight 103 must be restarted|Before you can proceed!"},
        {kStartedAgain, CrossOne, "112", Refused, "Weight 112 must be restarted|Before you can proceed!"},
        {kStartedAgain, CrossAll, "103", Refused, "Weights 103, 112 must be restarted|Before you can proceed!"},
        {kStartedAgain, MakeBye, "103", Refused, kThisWeight},
        {kStartedAgain, MakeBye, "112", Refused, kThisWeight},
        // Every class restarted: nothing holds results, and everything works as before.
        {kAllRestarted, Seed, "103", Opens, ""},
        {kAllRestarted, Seed, "112", Opens, ""},
        {kAllRestarted, CrossOne, "112", Opens, ""},
        {kAllRestarted, CrossAll, "103", Opens, ""},
        {kAllRestarted, MakeBye, "112", Asked, ""},
        {kAllRestarted, BracketOption, "103", Asked, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + ", action " + std::to_string(int(c.action)) + " on " + c.cls);
        restoreState(c.state);
        const Snapshot before = snapshot();
        EXPECT_EQ(run(c.action, c.cls, c.outcome), c.refusal);
        // Nothing the results depend on has moved, and the files are sound.
        if (c.outcome != Free) {
            EXPECT_EQ(snapshot(), before);
        }
        EXPECT_EQ(drawFaults(), "");
    }
}

// The road: 103 restarted, a bye made on it, and Seed Tourney on 112, whose bouts were
// wrestled: refused, and 112 keeps the draw its results stand on; 103 is seeded again.
TEST_F(DrawKeptWithResults, SeedTourneyRefusesTheClassWithResultsAfterAReseedLoweredTheStatus)
{
    restoreState(kReseedAsked);
    ASSERT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::OpenNotFullySetup);
    const Snapshot before = snapshot();
    const std::size_t shownBefore = ui.messages().size();
    ui.message("Must Restart").answer(ui::Ok);
    ui.window("Select Weight ...")
        .selectRow(ui::Id(6), 2)
        .press("Select &Wt")
        .selectRow(ui::Id(6), 1)
        .press("Select &Wt")
        .press("Close");
    ui.window("Preparing Seeds ...");
    ui.window("Automatic Seeding ...").press(brackets::kDone).press(brackets::kExit);
    brackets::SelectWeightToSeed(app);
    EXPECT_EQ(ui.leftovers(), "");
    ASSERT_EQ(ui.messages().size(), shownBefore + 1);
    EXPECT_EQ(ui.messages().back().box.text, kThisWeight);
    EXPECT_EQ(snapshot().results, before.results);
    EXPECT_EQ(storedStatus(), records::TourneyStatus::ReadyToEnterResults);
    EXPECT_EQ(drawFaults(), "");
    startAgain();
    EXPECT_EQ(drawFaults(), "");
}
