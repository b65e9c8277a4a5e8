// Winner changes on custom linked formats, brought in through Load Custom as a director makes
// them: a link feeding a link, a chain of three, a chain ending in a place bout, a first-round
// bout linked from a later one; with first-round losers advancing and out. At points of the
// tournament (after the first round, half-way, after "Tourney Completed") every result is offered
// a winner change and each is judged by making it: a change the form offers is saved and takes
// back no other result, one it refuses ("Cannot change winner") the save refuses too, and an
// allowed change, and its change back, leave check_tourney (with who wrestled each bout kept from
// look to look) nothing to find.
// A format with a link back into its own feed is refused when it is loaded.
#include "checked_faults.h"
#include "core/formats/validate_format.h"
#include "linked_format.h"
#include "result_windows_fixture.h"
#include "results/changes/save_result_change.h"
#include "results/queue/start_tourney.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <tuple>

using namespace results_test;

namespace {

constexpr const char* kDblElim16 = "16:Dbl Elim 8 Places";

class LinkedChanges : public ResultsTest {
protected:
    // The format (a catalogue format with links) loaded through Load Custom, one class on it with
    // wrestlers 101 to 116 on its lines (or `lines`: 0 a bye), the tournament started.
    void startOn(const std::string& name, const std::vector<std::pair<int, int>>& links, bool skip7th = false,
                 const char* base = kDblElim16, std::vector<kf::Long> lines = {})
    {
        const records::FormatLayout linked = testing_support::LinkedFormat(catalogue.formats, base, name, links);
        testing_support::LoadCustomFormat(app, ui, linked);
        catalogue.formats.push_back(linked);  // where Load Custom put it: the catalogue's last record
        build({{"103", name}}, records::TourneyStatus::ReadyToEnterResults);
        if (lines.empty())
            for (int line = 1; line <= 16; ++line) lines.push_back(100 + line);
        placeLines("103", lines);
        changeTourney([&](records::Misc& m) {
            m.TOURNEYNUM = 1;
            m.SKIP7TH = skip7th || skip5th ? 1 : 0;
            m.SKIP5TH = skip5th ? 1 : 0;
            m.FIRSTADVANCE = firstAdvance ? 1 : 0;
        });
        ui.message("Start Tourney").answer(ui::Ok);
        ui.window("Progress ...");
        ASSERT_EQ(results::StartTourney(app), 1);
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = "103";
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
        format = app.Weights.rec;
        last = format.STARTSTOP(format.SESSIONS, 2);
    }

    // What check_tourney finds, who wrestled each bout compared with its last look.
    std::string faults()
    {
        closeFiles();
        return day::CheckedFaults(app.ProgramFolder, pairs);
    }

    kf::Byte enter(int m, kf::Byte winner)
    {
        app.AutoQueue = 1;  // as the match selection leaves it
        return decide("103", m, winner);
    }

    // The queued bouts of the class, in queue order.
    std::vector<int> queue()
    {
        std::vector<int> q;
        for (const auto& [position, r] : snapshot().results)
            if (r.INQUEUE == 1) q.push_back(r.MCH);
        return q;
    }

    // Enters queued bouts, top winning, the check after each: `count` of them, or all (0); the
    // first queued each time, or the last (later bouts before the ones that led to them). After
    // each, the roads into the chains are offered a winner change.
    void wrestle(int count, bool latestFirst = false)
    {
        const std::vector<int> roads = roadsIntoChains();
        for (int n = 0; count == 0 || n < count; ++n) {
            const std::vector<int> q = queue();
            if (q.empty()) return;
            const int m = latestFirst ? q.back() : q.front();
            ASSERT_EQ(enter(m, records::MatchWinner::Top), core::RecordSaved) << m;
            ASSERT_EQ(faults(), "") << "after match " << m;
            SCOPED_TRACE("after match " + std::to_string(m));
            offerEveryChange(roads);
        }
    }

    void openChange(int m)
    {
        app.AutoQueue = 0;  // as the change list leaves it
        core::FileUse results(app, app.Results);
        ASSERT_TRUE(findMatch("103", m));
        OpenChangeResultForm(app);
    }

    // Whether "Change Results" on m offers no win of the other side.
    bool winnerLocked(int m)
    {
        bool enabled = false;
        const ui::Id other =
            match("103", m).WINNER == records::MatchWinner::Top ? results::kBottomRadio : results::kTopRadio;
        ui.window("Change Results")
            .inspect([&](const ui::WindowModel& w) {
                enabled = w.find(results::kWinner)->enabled && w.find(other)->enabled;
                EXPECT_EQ(w.find(results::kWinner)->text,
                          w.find(results::kWinner)->enabled ? "Winner" : "Cannot change winner");
            })
            .press("Cancel");
        openChange(m);
        return !enabled;
    }

    void changeWinner(int m, kf::Byte winner)
    {
        ui.window("Change Results").choose(WinnerRadio(winner)).press("Ok");
        openChange(m);
        EXPECT_EQ(match("103", m).WINNER, winner) << m;
    }

    // A form opened before the bouts below m were wrestled saves a change of m's winner: the
    // form let it change, and the save judges it again.
    kf::Byte saveEarlierChange(int m, kf::Byte winner)
    {
        app.AutoQueue = 0;
        core::FileUse results(app, app.Results);
        EXPECT_TRUE(findMatch("103", m));
        app.Results.watch();
        EXPECT_EQ(app.Results.getAt(app.Results.position()), kf::Ok);
        const kf::Byte opening = app.Results.rec.WINNER;
        app.Results.rec.WINNER = winner;
        return results::SaveResultChange(app, opening, 1);
    }

    // A change of m takes back no result: every other bout wrestled before keeps its result and
    // the two wrestlers it was entered with, as the files held them before.
    void expectResultsKept(const Snapshot& before, int m)
    {
        const Snapshot after = snapshot();
        std::map<int, records::Results> now;
        for (const auto& [position, r] : after.results) now[r.MCH] = r;
        std::set<int> wrestled;
        for (const auto& [position, r] : before.results) {
            if (r.MCH == m || r.WRESTLED == 0 || r.BYEMATCH != 0) continue;
            wrestled.insert(r.MCH);
            const records::Results& was = now[r.MCH];
            EXPECT_EQ(was.WRESTLED, 1) << "the change of " << m << " took back the result of " << r.MCH;
            EXPECT_EQ(was.WINNER, r.WINNER) << "the change of " << m << " changed the winner of " << r.MCH;
            EXPECT_EQ(was.HOWENDED, r.HOWENDED) << "the change of " << m << " changed how " << r.MCH << " ended";
        }
        std::map<std::pair<int, int>, kf::Long> held;
        for (const auto& [position, x] : after.slots) held[{x.MCH, x.TOPBOTTOM}] = x.WRSNUM;
        for (const auto& [position, x] : before.slots)
            if (wrestled.count(x.MCH))
                EXPECT_EQ((held[{x.MCH, x.TOPBOTTOM}]), x.WRSNUM)
                    << "the change of " << m << " moved a wrestler of wrestled bout " << int(x.MCH);
    }

    // The roads into a chain: the bouts that start one, and those whose winner or loser enters a
    // linked bout.
    std::vector<int> roadsIntoChains()
    {
        std::vector<int> roads;
        std::set<int> linked;
        for (int x = 1; x <= last; ++x)
            if (format.AUTO(x) != 0) linked.insert(format.AUTO(x));
        for (int m = 1; m <= last; ++m)
            if ((format.AUTO(m) != 0 && !linked.count(m)) || linked.count(format.WA(m, 1)) ||
                linked.count(format.LA(m, 1)))
                roads.push_back(m);
        return roads;
    }

    // Every result offered a winner change (or those of `only`), judged by making it: a change
    // the form offers is saved and takes back no other result, and so is its change back, each
    // leaving the check nothing to find; one the form refuses is refused by the save of a form
    // opened before, which stores nothing. Returns the bouts refused and allowed.
    std::pair<int, int> offerEveryChange(const std::vector<int>& only = {})
    {
        int refused = 0, allowed = 0;
        for (int m = 1; m <= last; ++m) {
            if (!only.empty() && std::find(only.begin(), only.end(), m) == only.end()) continue;
            const records::Results r = match("103", m);
            if (r.CANCHANGE == 0 || r.WINNER == records::MatchWinner::DoubleForfeit) continue;
            SCOPED_TRACE("match " + std::to_string(m));
            const kf::Byte was = r.WINNER;
            const Snapshot before = snapshot();
            if (winnerLocked(m)) {
                ++refused;
                ui.message("Cannot change winner").answer(ui::Ok);
                EXPECT_EQ(saveEarlierChange(m, kf::Byte(3 - was)), core::SaveRefused);
                EXPECT_EQ(snapshot(), before);
                continue;
            }
            ++allowed;
            changeWinner(m, kf::Byte(3 - was));
            EXPECT_EQ(faults(), "") << "after the change";
            expectResultsKept(before, m);
            changeWinner(m, was);
            EXPECT_EQ(faults(), "") << "after the change back";
            expectResultsKept(before, m);
        }
        return {refused, allowed};
    }

    records::Weights format;
    int last = 0;
    bool skip5th = false;      // "Eliminate 5th Place Match?" (and so the 7th)
    bool firstAdvance = true;  // "Advance 1st Round Losers"
    day::WrestledPairs pairs;
};

struct LinkedCase {
    const char* what;
    const char* name;
    std::vector<std::pair<int, int>> links;
};

// "16:Dbl Elim 8 Places": first round 1-8, quarterfinals 9-12, cons round 1 13-16, semifinals
// 17-18, cons round 2 19-22, cons round 3 23-24, cons semifinals 25-26, 7th 27, 5th 28, 3rd 29,
// 1st 30.
const LinkedCase kLinked[] = {
    {"a link feeding a link", "16:Link Into Link", {{1, 3}, {4, 10}}},
    {"chains of three and two", "16:Chain Of Three", {{2, 14}, {14, 23}, {17, 25}}},
    {"a chain ending in a place bout", "16:Chain To Third", {{19, 23}, {23, 25}, {25, 29}}},
    {"a first-round bout linked from a later one", "16:Three To One", {{3, 1}}},
};

}  // namespace

class EveryWinnerChange : public LinkedChanges, public testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(EveryWinnerChange, IsOfferedExactlyWhenTheSaveMakesIt)
{
    const LinkedCase& c = kLinked[std::get<0>(GetParam())];
    firstAdvance = std::get<1>(GetParam());
    saveFiles("empty");
    const std::vector<records::FormatLayout> delivered = catalogue.formats;
    for (const bool latestFirst : {false, true}) {
        SCOPED_TRACE(std::string(c.what) + (latestFirst ? ", the latest queued bout first" : ", in queue order"));
        restoreFiles("empty");
        catalogue.formats = delivered;
        pairs = {};
        startOn(c.name, c.links);
        if (HasFatalFailure()) return;
        ASSERT_EQ(faults(), "");

        wrestle(8, latestFirst);  // about the first round
        const auto [refusedEarly, allowedEarly] = offerEveryChange();
        EXPECT_GT(allowedEarly, 0);

        wrestle(8, latestFirst);  // about half-way
        const auto [refusedMid, allowedMid] = offerEveryChange();
        EXPECT_GT(refusedMid, 0);
        EXPECT_GT(allowedMid, 0);

        wrestle(0, latestFirst);  // to the end
        ASSERT_TRUE(reloadTourney());
        ASSERT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::Finished);
        const auto [refusedDone, allowedDone] = offerEveryChange();
        EXPECT_GT(refusedDone, 0);
        EXPECT_GT(allowedDone, 0);  // the final and the place bouts whose places alone change
        ASSERT_TRUE(reloadTourney());
        EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::Finished);
    }
    EXPECT_EQ(ui.leftovers(), "");
}

INSTANTIATE_TEST_SUITE_P(LinkedFormats, EveryWinnerChange,
                         testing::Combine(testing::Range(0, int(std::size(kLinked))), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<int, bool>>& p) {
                             return "Format" + std::to_string(std::get<0>(p.param)) +
                                    (std::get<1>(p.param) ? "FirstRoundLosersAdvance" : "FirstRoundLosersOut");
                         });

// Random links on "16:Dbl Elim 8 Places": every format the format check accepts plays through
// to "Tourney Completed" with every bout decided, whatever wins, and the check finds nothing after
// any result; every format it refuses names bouts that can never be decided or a fault of its links.
TEST_F(LinkedChanges, EveryLinkedFormatTheCheckAcceptsPlaysThroughToTheEnd)
{
    saveFiles("empty");
    const std::vector<records::FormatLayout> delivered = catalogue.formats;
    std::mt19937 random(65);
    int played = 0, refused = 0;
    for (int run = 0; played < 8 && run < 200; ++run) {
        std::vector<std::pair<int, int>> links;
        const int count = 1 + int(random() % 4);
        for (int i = 0; i < count; ++i) links.push_back({1 + int(random() % 30), 1 + int(random() % 30)});
        const records::FormatLayout linked =
            testing_support::LinkedFormat(catalogue.formats, kDblElim16, "16:Random Links", links);
        const std::vector<std::string> told = core::ValidateFormat(linked);
        if (!told.empty()) {
            ++refused;
            EXPECT_TRUE(told.front().find("can never be decided") != std::string::npos ||
                        told.front().find("link") != std::string::npos)
                << told.front();
            continue;
        }
        std::string shown;
        for (const auto& [from, to] : links) shown += " " + std::to_string(from) + "->" + std::to_string(to);
        SCOPED_TRACE("links" + shown);
        ++played;
        restoreFiles("empty");
        catalogue.formats = delivered;
        pairs = {};
        startOn("16:Random Links", links);
        if (HasFatalFailure()) return;
        for (int n = 0; n < 64; ++n) {
            const std::vector<int> q = queue();
            if (q.empty()) break;
            const int m = q[random() % q.size()];
            ASSERT_EQ(enter(m, kf::Byte(1 + random() % 2)), core::RecordSaved) << m;
            ASSERT_EQ(faults(), "") << "after match " << m;
        }
        ASSERT_TRUE(reloadTourney());
        EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::Finished);
    }
    EXPECT_EQ(played, 8);
    EXPECT_GT(refused, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

// The lines of a 16-line bracket with wrestlers 101 on, and byes on the lines named.
std::vector<kf::Long> LinesWithByes(std::initializer_list<int> byes)
{
    std::vector<kf::Long> lines;
    for (int line = 1; line <= 16; ++line)
        lines.push_back(std::find(byes.begin(), byes.end(), line) != byes.end() ? kf::Long(ByeMarker) : 100 + line);
    return lines;
}

// A change the form offers is the change the save makes, where the save's roads once went
// further than the form's: link 3->1 with first-round losers out (bout 1's loser is out whoever
// wins, so nothing the bye road below him reaches moves), and link 11->1 with a double bye at
// bout 2 (bye bout 9 below 1's winner passes a bye on to its loser either way). Bouts are entered,
// top winning, until the one named is wrestled, never those the change reaches (the bouts 11
// sends on to, and 17 and 19, where 1's wrestlers go through byes 9 and 13); the change is
// offered, made, takes back no other result and leaves the check nothing to find, and so does
// the change back.
TEST_F(LinkedChanges, AChangeTheFormOffersIsMadeByItsSave)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> links;
        bool firstAdvance, skip7th;
        std::vector<kf::Long> lines;
        std::vector<int> entered;  // in this order; 0: the queue's first until `wrestled` is
        int wrestled, changed;
        std::set<int> avoided;  // never entered from the queue
    };
    const Case cases[] = {
        {"link 3->1, first-round losers out", {{3, 1}}, false, false, LinesWithByes({}),
         {2, 3, 4, 5, 6, 7, 8, 11, 12, 23}, 23, 3},
        {"link 11->1, a double bye at bout 2", {{11, 1}}, true, true, LinesWithByes({3, 4}), {0}, 24, 11,
         {17, 19}},
    };
    saveFiles("empty");
    const std::vector<records::FormatLayout> delivered = catalogue.formats;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restoreFiles("empty");
        catalogue.formats = delivered;
        pairs = {};
        firstAdvance = c.firstAdvance;
        startOn(std::string("16:Changed ") + std::to_string(c.changed), c.links, c.skip7th, kDblElim16, c.lines);
        if (HasFatalFailure()) return;
        std::set<int> below = c.avoided;
        below.insert({format.WA(c.changed, 1), format.LA(c.changed, 1)});
        for (const int m : c.entered) {
            if (m != 0) {
                ASSERT_EQ(enter(m, records::MatchWinner::Top), core::RecordSaved) << m;
                continue;
            }
            while (match("103", c.wrestled).WRESTLED == 0) {
                std::vector<int> q = queue();
                std::erase_if(q, [&](int x) { return below.count(x) != 0; });
                ASSERT_FALSE(q.empty());
                ASSERT_EQ(enter(q.front(), records::MatchWinner::Top), core::RecordSaved) << q.front();
            }
        }
        ASSERT_EQ(match("103", c.wrestled).WRESTLED, 1);
        ASSERT_EQ(faults(), "");
        const Snapshot before = snapshot();
        ASSERT_FALSE(winnerLocked(c.changed));
        changeWinner(c.changed, records::MatchWinner::Bottom);
        EXPECT_EQ(faults(), "") << "after the change";
        expectResultsKept(before, c.changed);
        changeWinner(c.changed, records::MatchWinner::Top);
        EXPECT_EQ(faults(), "") << "after the change back";
        expectResultsKept(before, c.changed);
    }
    EXPECT_EQ(ui.leftovers(), "");
}

struct ByeLinkCase {
    const char* what;
    const char* base;
    const char* name;
    std::vector<std::pair<int, int>> links;
    std::vector<kf::Long> lines;
};

// A link completed as a bye passes on the same wrestler whoever wins its chain's start: a change
// of the start moves nothing behind it, and takes back no result there. After every result each
// changeable bout is offered a winner change; an allowed one, and its change back, leave every
// other wrestled bout as it was and the check nothing to find, and the class plays to the end.
TEST_F(LinkedChanges, AChangeTakesBackNoResultBehindALinkCompletedAsABye)
{
    const ByeLinkCase cases[] = {
        // 14 wrestlers: bout 3 is a bye, so cons bout 14 completes as one and sends its wrestler to 20.
        {"link 10->14, 14 a bye", kDblElim16, "16:Bye Link", {{10, 14}}, LinesWithByes({6, 11})},
        // Bout 4 holds the forced bye, and so does cons bout 14 below it.
        {"links 20->14->4 through forced byes",
         "12:Dbl Elim 6 Places",
         "12:Bye Chain",
         {{20, 14}, {14, 4}},
         LinesWithByes({2, 7, 10, 15})},
        // The 3rd-place bout starts a chain through the final to cons bout 14, a bye below forced-bye bout 4.
        {"links 27->28->14, 14 a bye",
         "12:Dbl Elim 4 Places",
         "12:Chain To Bye",
         {{27, 28}, {28, 14}},
         LinesWithByes({2, 7, 10, 15})},
    };
    saveFiles("empty");
    const std::vector<records::FormatLayout> delivered = catalogue.formats;
    for (const ByeLinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        restoreFiles("empty");
        catalogue.formats = delivered;
        pairs = {};
        startOn(c.name, c.links, false, c.base, c.lines);
        if (HasFatalFailure()) return;
        for (int n = 0; n < 40; ++n) {
            const std::vector<int> q = queue();
            if (q.empty()) break;
            ASSERT_EQ(enter(q.front(), records::MatchWinner::Top), core::RecordSaved) << q.front();
            ASSERT_EQ(faults(), "") << "after match " << q.front();
            SCOPED_TRACE("after match " + std::to_string(q.front()));
            offerEveryChange();
        }
        ASSERT_TRUE(reloadTourney());
        EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::Finished);
    }
    EXPECT_EQ(ui.leftovers(), "");
}

// Link 3 of bout 1's chain sends its winner into link 10 of bout 4's chain, whose loser goes down
// to bout 21. Before 21 is wrestled bout 1's winner can change: both links follow, and 21 waits
// with the new wrestler. Once 21 is wrestled, whichever side won it, the change is refused from
// the form and from a form opened before, and nothing of 21's result is touched.
TEST_F(LinkedChanges, AChangeCarriedThroughALinkIntoALinkIsRefusedOnceTheBoutBelowIsWrestled)
{
    startOn("16:Link Into Link", {{1, 3}, {4, 10}});
    for (const auto& [m, winner] : std::vector<std::pair<int, kf::Byte>>{
             {1, records::MatchWinner::Top}, {4, records::MatchWinner::Bottom}, {5, 1}, {6, 1}, {15, 1}}) {
        ASSERT_EQ(enter(m, winner), core::RecordSaved) << m;
        ASSERT_EQ(faults(), "") << m;
    }
    const kf::Long jones = slot("103", 3, 1).WRSNUM, otis = slot("103", 3, 2).WRSNUM;
    const int below = format.LA(10, 1), side = format.LA(10, 2);
    ASSERT_EQ(below, 21);
    EXPECT_EQ(slot("103", below, side).WRSNUM, jones);
    EXPECT_EQ(match("103", below).INQUEUE, 1);

    EXPECT_FALSE(winnerLocked(1));
    changeWinner(1, records::MatchWinner::Bottom);
    EXPECT_EQ(slot("103", below, side).WRSNUM, otis);
    EXPECT_EQ(faults(), "");
    changeWinner(1, records::MatchWinner::Top);
    EXPECT_EQ(slot("103", below, side).WRSNUM, jones);
    EXPECT_EQ(faults(), "");

    saveFiles("before 21");
    for (const kf::Byte won : {records::MatchWinner::Bottom, records::MatchWinner::Top}) {
        SCOPED_TRACE(won == records::MatchWinner::Top ? "21 won by top" : "21 won by bottom");
        restoreFiles("before 21");
        ASSERT_EQ(enter(21, won), core::RecordSaved);
        EXPECT_EQ(faults(), "");
        const Snapshot decided = snapshot();
        EXPECT_TRUE(winnerLocked(1));
        {
            core::FileUse results(app, app.Results);
            ASSERT_TRUE(findMatch("103", 1));
            app.Results.watch();
            ASSERT_EQ(app.Results.getAt(app.Results.position()), kf::Ok);
            app.Results.rec.WINNER = records::MatchWinner::Bottom;
            ui.message("Cannot change winner").answer(ui::Ok);
            EXPECT_EQ(results::SaveResultChange(app, records::MatchWinner::Top, 1), core::SaveRefused);
        }
        EXPECT_EQ(ui.messages().back().box.text,
                  "The winner of bout " + std::to_string(match("103", 1).BIGMATCH) + " cannot change: bout " +
                      std::to_string(match("103", 21).BIGMATCH) +
                      ", which it reaches, has been wrestled.|How it ended, the score and the deductions can still be "
                      "changed.");
        EXPECT_EQ(snapshot(), decided);
        EXPECT_EQ(slot("103", below, side).WRSNUM, jones);
        EXPECT_EQ(faults(), "");
    }
    EXPECT_EQ(ui.leftovers(), "");
}

// After "Tourney Completed" (the 7th-place bout skipped), bout 19's winner went through links 23
// and 25 into the 3rd-place bout 29: its change is refused and 3rd place keeps its wrestler; the
// final's winner can still change, and the tournament stays finished.
TEST_F(LinkedChanges, AfterTheTourneyIsCompletedAChangeIntoAChainIsRefused)
{
    // Without the 7th-place bout nothing 23 sends its loser to is wrestled.
    startOn("16:Chain Of Three", {{2, 14}, {14, 23}, {17, 25}}, true);
    wrestle(0);
    ASSERT_TRUE(reloadTourney());
    ASSERT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::Finished);
    const Snapshot done = snapshot();
    EXPECT_TRUE(winnerLocked(19));
    EXPECT_EQ(snapshot(), done);

    EXPECT_FALSE(winnerLocked(30));
    const kf::Long first = slot("103", records::PlaceSlot::FirstSecond, 1).WRSNUM;
    changeWinner(30, records::MatchWinner::Bottom);
    EXPECT_EQ(slot("103", records::PlaceSlot::FirstSecond, 2).WRSNUM, first);
    EXPECT_EQ(faults(), "");
    ASSERT_TRUE(reloadTourney());
    EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::Finished);
    EXPECT_EQ(ui.leftovers(), "");
}

// 12:Dbl Elim 6 Places with links 20->14->4->18 and 15->27, first-round losers out, 9 wrestlers:
// forced-bye bout 4 leaves a bye in cons bout 14, which its other wrestler will complete whoever
// wins 20, so the class is not stalled, right after the start nor later, and it plays to the end.
TEST_F(LinkedChanges, ALinkedBoutHoldingAByeWaitsForNoStart)
{
    firstAdvance = false;
    startOn("12:Bye In Chain", {{20, 14}, {14, 4}, {4, 18}, {15, 27}}, false, "12:Dbl Elim 6 Places",
            LinesWithByes({2, 4, 7, 10, 12, 14, 15}));
    if (HasFatalFailure()) return;
    EXPECT_EQ(slot("103", 14, 1).WRSNUM == ByeMarker || slot("103", 14, 2).WRSNUM == ByeMarker, true);
    EXPECT_EQ(match("103", 14).BYEMATCH, 0);
    EXPECT_EQ(faults(), "") << "right after the start";
    for (int n = 0; n < 40; ++n) {
        const std::vector<int> q = queue();
        if (q.empty()) break;
        ASSERT_EQ(enter(q.front(), records::MatchWinner::Top), core::RecordSaved) << q.front();
        ASSERT_EQ(faults(), "") << "after match " << q.front();
    }
    ASSERT_TRUE(reloadTourney());
    EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::Finished);
    EXPECT_EQ(ui.leftovers(), "");
}

// A class whose copy of its format starts a chain at a place bout the tournament skips (a copy
// made before Load Custom refused such formats, planted in the files): that bout is never
// wrestled, so its chain decides nothing and its links are bouts of their own. With "Eliminate
// 7th Place Match?" the class goes on to "Tourney Completed": linked bout 9 is queued and
// wrestled, places 3 to 6 are filled, 7th and 8th stay empty, and the check finds nothing after
// any result. The same class wrestling its 7th-place bout carries its chain (9 is resolved by
// it, never wrestled) and finishes too.
TEST_F(LinkedChanges, AChainStartedAtASkippedPlaceBoutLeavesItsLinksToBeWrestled)
{
    saveFiles("empty");
    for (const bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "7th place skipped" : "7th place wrestled");
        restoreFiles("empty");
        pairs = {};
        build({{"103", "08:Dbl Elim 8 Places"}}, records::TourneyStatus::ReadyToEnterResults);
        placeLines("103", {101, 102, 103, 104, 105, 106, 107, 108});
        changeFormat("103", [](records::Weights& w) { w.AUTO(11) = 9; });
        changeTourney([&](records::Misc& m) {
            m.TOURNEYNUM = 1;
            m.SKIP7TH = skip ? 1 : 0;
        });
        ui.message("Start Tourney").answer(ui::Ok);
        ui.window("Progress ...");
        ASSERT_EQ(results::StartTourney(app), 1);
        for (int n = 0; n < 20; ++n) {
            const std::vector<int> q = queue();
            if (q.empty()) break;
            ASSERT_EQ(enter(q.front(), records::MatchWinner::Top), core::RecordSaved) << q.front();
            ASSERT_EQ(faults(), "") << "after match " << q.front();
        }
        ASSERT_TRUE(reloadTourney());
        EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::Finished);
        // Wrestled on its own, or resolved by the chain of the 7th-place bout.
        EXPECT_EQ(match("103", 9).WRESTLED, skip ? 1 : 0);
        EXPECT_EQ(match("103", 11).WRESTLED, skip ? 0 : 1);
        for (const int place : {records::PlaceSlot::ThirdFourth, records::PlaceSlot::FifthSixth})
            for (const int side : {1, 2})
                EXPECT_TRUE(records::SlotWrestler::HoldsWrestler(slot("103", place, side).WRSNUM)) << place << side;
        for (const int side : {1, 2})
            EXPECT_EQ(records::SlotWrestler::HoldsWrestler(slot("103", records::PlaceSlot::SeventhEighth, side).WRSNUM),
                      !skip);
    }
    EXPECT_EQ(ui.leftovers(), "");
}

// 12:Dbl Elim 6 Places whose weight copy links the 5th-place bout 27 to cons bout 14, which holds
// the bye below forced-bye bout 4, the 5th place skipped: every bout is decided and the
// tournament finished, and the check finds nothing to fault, at the end nor on the way.
TEST_F(LinkedChanges, AFinishedClassWhoseSkippedPlaceBoutLinksToAByeIsSound)
{
    skip5th = true;
    build({{"103", "12:Dbl Elim 6 Places"}}, records::TourneyStatus::ReadyToEnterResults);
    placeLines("103", LinesWithByes({2, 7, 10, 15}));
    changeFormat("103", [](records::Weights& w) { w.AUTO(27) = 14; });
    changeTourney([&](records::Misc& m) {
        m.TOURNEYNUM = 1;
        m.SKIP5TH = m.SKIP7TH = 1;
    });
    ui.message("Start Tourney").answer(ui::Ok);
    ui.window("Progress ...");
    ASSERT_EQ(results::StartTourney(app), 1);
    for (int n = 0; n < 40; ++n) {
        const std::vector<int> q = queue();
        if (q.empty()) break;
        ASSERT_EQ(enter(q.front(), records::MatchWinner::Top), core::RecordSaved) << q.front();
        ASSERT_EQ(faults(), "") << "after match " << q.front();
    }
    ASSERT_TRUE(reloadTourney());
    EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::Finished);
    EXPECT_EQ(match("103", 14).BYEMATCH, 1);
    EXPECT_EQ(faults(), "");
    EXPECT_EQ(ui.leftovers(), "");
}

// A double forfeit counts as a win of the top side for the chain: bout 1, won by the top and
// starting a chain to bout 3, whose winner has wrestled again in quarterfinal 10, can no longer go
// to the bottom, but can become a double forfeit, which sends forfeits into 9 and 13 (without
// results) and moves no link; and back to the top's win. Nothing wrestled is taken back.
TEST_F(LinkedChanges, AChangeToADoubleForfeitThatMovesNoLinkIsAllowed)
{
    startOn("16:One Link", {{1, 3}});
    for (const int m : {1, 4, 10}) {
        ASSERT_EQ(enter(m, records::MatchWinner::Top), core::RecordSaved) << m;
        ASSERT_EQ(faults(), "") << m;
    }
    ASSERT_EQ(match("103", 9).WRESTLED, 0);
    ASSERT_EQ(match("103", 13).WRESTLED, 0);
    const Snapshot before = snapshot();
    const auto radios = [&](bool top, bool bottom, bool forfeit) {
        ui.window("Change Results")
            .inspect([&](const ui::WindowModel& w) {
                EXPECT_TRUE(w.find(results::kWinner)->enabled);
                EXPECT_EQ(w.find(results::kWinner)->text, "Winner");
                EXPECT_EQ(w.find(results::kTopRadio)->enabled, top);
                EXPECT_EQ(w.find(results::kBottomRadio)->enabled, bottom);
                EXPECT_EQ(w.find(results::kDoubleForfeitRadio)->enabled, forfeit);
            })
            .press("Cancel");
        openChange(1);
    };
    radios(true, false, true);
    changeWinner(1, records::MatchWinner::DoubleForfeit);
    for (const results::SlotRef to :
         {results::SlotRef{format.WA(1, 1), format.WA(1, 2)}, {format.LA(1, 1), format.LA(1, 2)}})
        EXPECT_EQ(slot("103", to.match, to.side).WRSNUM, SlotForfeit) << to.match;
    expectResultsKept(before, 1);
    EXPECT_EQ(faults(), "");
    radios(true, false, true);
    changeWinner(1, records::MatchWinner::Top);
    expectResultsKept(before, 1);
    EXPECT_EQ(faults(), "");
    EXPECT_EQ(ui.leftovers(), "");
}

// A link back into its own feed can never be decided: Load Custom refuses the format, naming
// the bouts and their circle, and the catalogue stays without it; a chain that also starts at a
// 7th-place bout is told by its circle, for the bout's place stalls nothing.
TEST_F(LinkedChanges, LoadCustomRefusesLinksThatWouldWaitForGood)
{
    struct Case {
        const char* base;
        int from, to;
        const char* told;
    };
    const Case cases[] = {
        {"04:WB 3rd", 3, 1,
         "Matches 1, 3 and 4 can never be decided, for they wait in a circle: match 1, linked from match 3, waits for "
         "its "
         "result, and match 3 waits for the loser of match 1."},
        {"08:Single Elim 3rd", 5, 1,
         "Matches 1, 5, 7 and 8 can never be decided, for they wait in a circle: match 1, linked from match 5, waits "
         "for "
         "its result, and match 5 waits for the winner of match 1."},
        {"08:Dbl Elim 8 Places", 11, 7,
         "Matches 7, 9, 11, 12 and 13 can never be decided, for they wait in a circle: match 7, linked from match 11, "
         "waits for its result, and match 11 waits for the loser of match 7."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        const records::FormatLayout looped = testing_support::LinkedFormat(
            catalogue.formats, c.base, std::string(c.base).substr(0, 3) + "Refused " + std::to_string(c.from),
            {{c.from, c.to}});
        const std::filesystem::path file = app.ProgramFolder / "looped.CUS";
        ASSERT_EQ(formats::WriteCustomFormat(app.session, looped, file), kf::Ok);
        ui.fileDialog("Select Custom File").choose(file);
        ui.message("Error!").answer(ui::Ok);
        tourney::ImportCustomFormat(app);
        EXPECT_EQ(ui.messages().back().box.text, "Format " + looped.NAME.str() + " cannot be used:|" + c.told);
    }
    EXPECT_EQ(ui.leftovers(), "");
}

// A chain that starts at a 5th- or 7th-place bout stalls nothing: wrestled, that bout carries its
// chain; left unwrestled ("Eliminate 5th Place Match?", "Eliminate 7th Place Match?"), it carries
// nothing and its links are wrestled as bouts of their own. Load Custom takes such formats, and
// each plays through to "Tourney Completed" either way, whatever wins, the check finding
// nothing after any result.
TEST_F(LinkedChanges, LoadCustomTakesAChainFromAPlaceBoutThatPlaysThrough)
{
    struct Case {
        const char* base;
        int from, to;
        std::vector<kf::Long> lines;
    };
    const std::vector<kf::Long> eight = {101, 102, 103, 104, 105, 106, 107, 108};
    const Case cases[] = {
        {"08:Dbl Elim 8 Places", 11, 9, eight},   // 7th place to a cons semifinal
        {"08:Dbl Elim 6 Places", 11, 13, eight},  // 5th place to the final
        {"12:Dbl Elim 6 Places", 27, 14, LinesWithByes({2, 7, 10, 15})},  // 5th place to a bye below a forced bye
    };
    saveFiles("empty");
    const std::vector<records::FormatLayout> delivered = catalogue.formats;
    for (const Case& c : cases) {
        for (const bool skip : {false, true}) {
            for (const kf::Byte winner : {records::MatchWinner::Top, records::MatchWinner::Bottom}) {
                SCOPED_TRACE(std::string(c.base) + " " + std::to_string(c.from) + "->" + std::to_string(c.to) +
                             (skip ? ", place bouts left unwrestled" : ", place bouts wrestled") +
                             (winner == records::MatchWinner::Top ? ", top wins" : ", bottom wins"));
                restoreFiles("empty");
                catalogue.formats = delivered;
                pairs = {};
                skip5th = skip;
                startOn(std::string(c.base).substr(0, 3) + "Place Chain", {{c.from, c.to}}, skip, c.base, c.lines);
                if (HasFatalFailure()) return;
                for (int n = 0; n < 40; ++n) {
                    const std::vector<int> q = queue();
                    if (q.empty()) break;
                    ASSERT_EQ(enter(q.front(), winner), core::RecordSaved) << q.front();
                    ASSERT_EQ(faults(), "") << "after match " << q.front();
                }
                ASSERT_TRUE(reloadTourney());
                EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::Finished);
            }
        }
    }
    EXPECT_EQ(ui.leftovers(), "");
}
