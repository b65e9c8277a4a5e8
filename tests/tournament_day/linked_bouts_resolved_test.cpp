// Linked bouts resolved by their chains whatever the order results come in: a chain in the
// quarterfinals of a 16-line bracket whose start is wrestled before the bouts that fill its
// links, a changed winner carried through a link he feeds, and a chain over a bye, which never
// wins. check_tourney after every step, to the finished tournament.
#include "checked_faults.h"
#include "linked_format.h"
#include "result_windows_fixture.h"
#include "results/advancing/format_copy_rules.h"
#include "results/queue/start_tourney.h"

using namespace results_test;

namespace {

class LinkedBoutsResolved : public ResultsTest {
protected:
    // The format loaded through Load Custom, one class on it with wrestlers (or byes) on its
    // lines, the tournament started.
    void startOn(const records::FormatLayout& linked, const std::vector<kf::Long>& lines)
    {
        testing_support::LoadCustomFormat(app, ui, linked);
        catalogue.formats.push_back(linked);  // where Load Custom put it: the catalogue's last record
        start(linked, lines);
    }

    // One class on the loaded format with wrestlers (or byes) on its lines, the tournament started.
    void start(const records::FormatLayout& linked, const std::vector<kf::Long>& lines)
    {
        build({{"103", linked.NAME.str()}}, records::TourneyStatus::ReadyToEnterResults);
        placeLines("103", lines);
        ui.message("Start Tourney").answer(ui::Ok);
        ui.window("Progress ...");
        ASSERT_EQ(results::StartTourney(app), 1);
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = "103";
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
        format = app.Weights.rec;
    }

    std::string linkFaults()
    {
        closeFiles();
        return day::CheckedFaults(app.ProgramFolder);
    }

    kf::Long heldAt(results::SlotRef to) { return slot("103", to.match, to.side).WRSNUM; }

    // Enters the queued bouts, the first in the queue each time, to the end; the check after each.
    void wrestleToTheEnd()
    {
        Queued q;
        while (firstQueued(q)) {
            ASSERT_EQ(decide(q.cls, q.match, replayWinner(q.bout)), core::RecordSaved);
            ASSERT_EQ(linkFaults(), "") << "after match " << q.match;
            ASSERT_TRUE(reloadTourney());
            if (firstQueued(q)) {
                ASSERT_NE(app.Misc.rec.STATUS, records::TourneyStatus::Finished) << "after match " << q.match;
            }
        }
        ASSERT_TRUE(reloadTourney());
        EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::Finished);
        for (int m = 1; m <= results::LastBout(format); ++m) {
            const records::Results r = match("103", m);
            EXPECT_TRUE(r.WRESTLED != 0 || r.BYEMATCH != 0 || results::ResolvedByLink(format, app.Misc.rec, m)) << m;
        }
        EXPECT_NE(slot("103", records::PlaceSlot::FirstSecond, 1).WRSNUM, SlotNotFilled);
    }

    // Changes the winner of match m through "Change Results", as the change list opens it.
    void changeWinnerOf(int m, kf::Byte winner)
    {
        ui.window("Change Results")
            .inspect([](const ui::WindowModel& w) { EXPECT_TRUE(w.find(results::kWinner)->enabled); })
            .choose(WinnerRadio(winner))
            .press("Ok");
        openChangeOf(m);
        EXPECT_EQ(match("103", m).WINNER, winner);
    }
    void openChangeOf(int m)
    {
        app.AutoQueue = 0;  // as the change list leaves it
        core::FileUse results(app, app.Results);
        ASSERT_TRUE(findMatch("103", m));
        OpenChangeResultForm(app);
    }

    records::Weights format;
};

const std::vector<std::pair<int, int>> kQuarterfinalChain{{9, 10}, {10, 11}, {11, 12}};

std::vector<kf::Long> wrestlersOnLines(int count, int lines)
{
    std::vector<kf::Long> on;
    for (int line = 1; line <= lines; ++line) on.push_back(line <= count ? kf::Long(100 + line) : ByeMarker);
    return on;
}

}  // namespace

// Bouts 9 to 12 are chained (9 to 10, 10 to 11, 11 to 12): bout 9, whose wrestlers come from bouts
// 1 and 2, decides the others, whose wrestlers come from bouts 3 to 8. Whichever comes last, the
// start's result or a link's second wrestler, resolves the link; the quarterfinal losers drop to
// the consolation bracket and the winners meet in the semifinals, to the final.
TEST_F(LinkedBoutsResolved, AQuarterfinalChainIsResolvedWhicheverComesLastItsStartOrItsWrestlers)
{
    struct Case {
        const char* what;
        int wrestlers;           // on the first lines; the rest are byes
        std::vector<int> order;  // the first bouts entered, bottom winning each
    };
    const Case cases[] = {
        {"in bracket order", 16, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"the chain's start first", 16, {1, 2, 9, 3, 4, 5, 6, 7, 8}},
        {"the chain's start between its links' bouts", 16, {3, 4, 1, 2, 9, 5, 6, 7, 8}},
        {"a double bye sending a bye into the last link", 14, {1, 2, 9, 3, 4, 5, 6, 7}},
    };
    const records::FormatLayout linked = testing_support::LinkedFormat(catalogue.formats, "16:Dbl Elim 8 Places",
                                                                       "16:Linked Quarters", kQuarterfinalChain);
    testing_support::LoadCustomFormat(app, ui, linked);
    catalogue.formats.push_back(linked);
    saveFiles("catalogue");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restoreFiles("catalogue");  // no tournament yet
        start(linked, wrestlersOnLines(c.wrestlers, 16));
        if (HasFatalFailure()) return;
        // The quarterfinals are bouts 9 to 12, fed two by two by the first round.
        ASSERT_EQ(results::WinnerDestination(format, 1).match, 9);
        ASSERT_EQ(results::WinnerDestination(format, 8).match, 12);
        ASSERT_EQ(linkFaults(), "");

        for (const int m : c.order) {
            ASSERT_EQ(decide("103", m, records::MatchWinner::Bottom), core::RecordSaved) << m;
            ASSERT_EQ(linkFaults(), "") << "after match " << m;
        }
        // Every link went the way bout 9 did: its bottom wrestler on, its top one down.
        for (const int a : {10, 11, 12}) {
            const records::Results r = match("103", a);
            EXPECT_EQ(r.INQUEUE, 0) << a;
            if (r.BYEMATCH != 0) {
                EXPECT_EQ(heldAt(results::WinnerDestination(format, a)), slot("103", a, r.WINNER).WRSNUM) << a;
                continue;
            }
            EXPECT_EQ(r.WRESTLED, 0) << a;
            EXPECT_EQ(heldAt(results::WinnerDestination(format, a)), slot("103", a, 2).WRSNUM) << a;
            EXPECT_EQ(heldAt(results::LoserDestination(format, a)), slot("103", a, 1).WRSNUM) << a;
        }
        // The semifinals wait for nothing: both are queued.
        for (const int m : {results::WinnerDestination(format, 9).match, results::WinnerDestination(format, 11).match})
            EXPECT_EQ(match("103", m).INQUEUE, 1) << m;
        wrestleToTheEnd();
    }
    EXPECT_EQ(ui.leftovers(), "");
}

// Seven wrestlers on the chain 1 to 2 to 3 to 4: bout 4 holds Gray (107) against a bye and is
// completed at the start. Bout 1 won by its bottom wrestler resolves bouts 2 and 3 that way; bout 4
// stays as its bye decided it: Gray on, the bye down, never the bye on.
TEST_F(LinkedBoutsResolved, AChainOverAByeLeavesTheByeMatchAsTheByeDecidedIt)
{
    startOn(testing_support::LinkedChainFormat(catalogue.formats), wrestlersOnLines(7, 8));
    const results::SlotRef grayOn = results::WinnerDestination(format, 4);
    const results::SlotRef byeDown = results::LoserDestination(format, 4);
    EXPECT_EQ(match("103", 4).BYEMATCH, 1);
    EXPECT_EQ(heldAt(grayOn), 107);
    EXPECT_EQ(linkFaults(), "");

    ASSERT_EQ(decide("103", 1, records::MatchWinner::Bottom), core::RecordSaved);
    EXPECT_EQ(heldAt(grayOn), 107);
    EXPECT_EQ(heldAt(byeDown), ByeMarker);
    EXPECT_EQ(heldAt(results::WinnerDestination(format, 2)), 104);
    EXPECT_EQ(heldAt(results::WinnerDestination(format, 3)), 106);
    EXPECT_EQ(match("103", 4).WINNER, records::Side::Top);
    EXPECT_EQ(linkFaults(), "");
    wrestleToTheEnd();
    EXPECT_EQ(ui.leftovers(), "");
}

// Bout 3 feeds link 10 of the quarterfinal chain. Its winner changed after the chain resolved 10
// goes on through 10 at once, also after the semifinal took 10's other wrestler; once the bout he
// went on to is wrestled, bout 3's winner is locked as the winner of any bout feeding a decided
// one is.
TEST_F(LinkedBoutsResolved, AChangedWinnerIsCarriedThroughTheLinkHeFeedsUntilHisNextBoutIsWrestled)
{
    startOn(testing_support::LinkedFormat(catalogue.formats, "16:Dbl Elim 8 Places", "16:Linked Quarters",
                                          kQuarterfinalChain),
            wrestlersOnLines(16, 16));
    for (int m = 1; m <= 9; ++m) ASSERT_EQ(decide("103", m, records::MatchWinner::Bottom), core::RecordSaved) << m;
    // Bout 9 went to its bottom side: so does 10, the winner of 4 (108) on, the winner of 3 down.
    EXPECT_EQ(heldAt(results::WinnerDestination(format, 10)), 108);
    EXPECT_EQ(heldAt(results::LoserDestination(format, 10)), 106);
    EXPECT_EQ(linkFaults(), "");

    changeWinnerOf(3, records::MatchWinner::Top);
    EXPECT_EQ(slot("103", 10, 1).WRSNUM, 105);
    EXPECT_EQ(heldAt(results::LoserDestination(format, 10)), 105);
    EXPECT_EQ(linkFaults(), "");

    const int semifinal = results::WinnerDestination(format, 9).match;
    app.AutoQueue = 1;
    ASSERT_EQ(decide("103", semifinal, records::MatchWinner::Top), core::RecordSaved);
    // The semifinal took 10's winner (108), whom bout 3 never sent: 3's winner, who goes down as
    // 10's loser, can still change.
    changeWinnerOf(3, records::MatchWinner::Bottom);
    const results::SlotRef down = results::LoserDestination(format, 10);
    EXPECT_EQ(heldAt(down), 106);
    EXPECT_EQ(linkFaults(), "");

    // Once the consolation bout 10's loser went down to is wrestled, bout 3's winner is locked.
    app.AutoQueue = 1;
    for (int m = 1; m <= results::LastBout(format); ++m) {
        if (results::WinnerDestination(format, m) == results::SlotRef{down.match, 3 - down.side}) {
            ASSERT_EQ(decide("103", m, records::MatchWinner::Top), core::RecordSaved) << m;
        }
    }
    ASSERT_EQ(decide("103", down.match, records::MatchWinner::Top), core::RecordSaved);
    EXPECT_EQ(linkFaults(), "");
    ui.window("Change Results")
        .inspect([](const ui::WindowModel& w) {
            EXPECT_FALSE(w.find(results::kWinner)->enabled);
            EXPECT_EQ(w.find(results::kWinner)->text, "Cannot change winner");
        })
        .press("Cancel");
    openChangeOf(3);
    EXPECT_EQ(match("103", 3).WINNER, records::MatchWinner::Bottom);
    EXPECT_EQ(linkFaults(), "");
    EXPECT_EQ(ui.leftovers(), "");
}
