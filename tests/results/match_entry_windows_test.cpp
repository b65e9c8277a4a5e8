// Results > Enter Results: the match selection and the result form, driven through the
// scripted UI: the worked tournament wrestled out from the window, the form's presets for
// forfeits, the double forfeit, the earliest starts it offers and the question on leaving.
#include "results/changes_windows/change_result_form.h"
#include "results/match_entry/enter_match_results.h"
#include "results/match_entry/select_match.h"
#include "result_windows_fixture.h"

using namespace results_test;
using namespace results;

namespace {

enum : ui::Id { kList = 1, kPrintBrackets, kPrintBoutCards, kSelect, kClose };

constexpr const char* kSelectMatch = "Select Match";
constexpr const char* kForm = "Enter Match Results";

class MatchEntryWindows : public PointsTest {
protected:
    // Scripts the form for one bout of the worked tournament: winner, how it ended, deductions
    // and warnings as the example enters them.
    void answer(kf::Byte winner, kf::Byte howEnded, const char* deductTop = "0", const char* deductBottom = "0",
                bool warnTop = false, bool warnBottom = false)
    {
        ui::WindowScript& f = ui.window(kForm);
        f.choose(WinnerRadio(winner));
        if (winner != records::MatchWinner::DoubleForfeit) f.choose(HowEndedRadio(howEnded));
        f.type(kScoreTime, "x");
        f.showTab(kDeductTab);
        if (std::string(deductTop) != "0") f.type(kTopDeduct, deductTop);
        if (std::string(deductBottom) != "0") f.type(kBottomDeduct, deductBottom);
        if (warnTop) f.check(kTopWarned);
        if (warnBottom) f.check(kBottomWarned);
        f.press("Ok");
    }

    kf::Byte status()
    {
        EXPECT_TRUE(reloadTourney());
        return app.Misc.rec.STATUS;
    }
};

}  // namespace

// The worked tournament entered bout by bout from the queue: the queue after each result, the
// tournament finished after bout 14, then the points each result awarded in the change list.
TEST_F(MatchEntryWindows, TheWorkedTournamentIsWrestledOutFromTheQueue)
{
    using namespace records::HowEnded;
    constexpr kf::Byte Top = 1, Bottom = 2, Double = 3;
    buildExample();
    ui.message("Start Tourney").answer(ui::Ok);
    ui.window("Progress ...");
    // The first bout's sides: the team as stored in its 8 characters, then the name.
    ui.window(kForm).inspect([](const ui::WindowModel& w) {
        EXPECT_EQ(w.find(kTopRadio)->text, "B        B1");
        EXPECT_EQ(w.find(kBottomRadio)->text, "C        C1");
        EXPECT_EQ(w.find(kTopTeamName)->value.asText(), "Team B");
    });

    std::vector<std::vector<std::string>> queues;
    ui::WindowScript& list = ui.window(kSelectMatch);
    auto take = [&] { list.inspect([&](const ui::WindowModel& w) { queues.push_back(ListColumn(w, kList, 0)); }); };
    struct Bout {
        int match;
        kf::Byte winner, howEnded;
        const char *deductTop = "0", *deductBottom = "0";
        bool warnTop = false, warnBottom = false;
    };
    const std::vector<Bout> bouts{{2, Bottom, Fall},
                                  {3, Top, TechFall, "0", "1.00"},
                                  {4, Top, MajorDecision},
                                  {5, Top, Default},
                                  {6, Bottom, Decision, "0", "0.50", false, true},
                                  {8, Bottom, Fall},
                                  {9, Top, Disqualification},
                                  {10, Bottom, Forfeit},
                                  {12, Double, Forfeit, "1.00", "0"},
                                  {13, Top, Prior},
                                  {14, Bottom, UserDefined}};
    for (const Bout& b : bouts) {
        take();
        list.inspect([&, m = b.match](const ui::WindowModel& w) {
            ASSERT_FALSE(w.find(kList)->rows.empty());
            EXPECT_EQ(w.find(kList)->rows[0].cells[0].asText(), std::to_string(m));
        });
        list.selectRow(kList, 1).press("&Select");
        answer(b.winner, b.howEnded, b.deductTop, b.deductBottom, b.warnTop, b.warnBottom);
    }
    ui.message("Tourney Completed").answer(ui::Ok);
    SelectMatch(app);
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    EXPECT_EQ(ui.leftovers(), "");
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().box.text, "All Matches Completed");
    EXPECT_EQ(status(), records::TourneyStatus::Finished);
    EXPECT_EQ(app.AutoQueue, 1);
    // Each result queues the bouts it completes: 5 once 2 is in (1 was a bye), the final 14
    // once both semifinals are.
    const std::vector<std::vector<std::string>> expected{
        {"2", "3", "4"},   {"3", "4", "5"},  {"4", "5"}, {"5", "6", "8"}, {"6", "8"}, {"8", "9", "14"},
        {"9", "10", "14"}, {"10", "14"}, {"12", "13", "14"}, {"13", "14"}, {"14"}};
    EXPECT_EQ(queues, expected);

    // The same figures as the result step gives: the team scores of the worked example.
    ASSERT_TRUE(calculate());
    EXPECT_EQ(scores(), (std::map<std::string, std::string>{{"A", "25.00"}, {"B", "19.00"}, {"C", "14.00"}, {"D", "22.50"}}));

    // Every result in the change list with the points it awarded; it opens on the last row.
    ui.window("Change Result")
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(ListColumn(w, kList, 0),
                      (std::vector<std::string>{"2", "3", "4", "5", "6", "8", "9", "10", "12", "13", "14"}));
            EXPECT_EQ(ListColumn(w, kList, 6),
                      (std::vector<std::string>{"8", "8", "8", "12", "8", "9", "9", "6", "0", "1", "7"}));
            EXPECT_EQ(w.find(kList)->selection, 11);
        })
        .press("Close");
    ChangeResultList(app);
    EXPECT_EQ(app.AutoQueue, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

// A finished tournament only says so; one whose start is declined opens nothing.
TEST_F(MatchEntryWindows, AFinishedTournamentAndADeclinedStartOpenNoWindow)
{
    buildExample();
    ui.message("Start Tourney").answer(ui::Cancel);
    SelectMatch(app);
    EXPECT_EQ(status(), records::TourneyStatus::ReadyToEnterResults);
    EXPECT_FALSE(ui.wasSeen(kSelectMatch));

    changeTourney([](records::Misc& m) { m.STATUS = records::TourneyStatus::Finished; });
    ui.message("Tourney Completed").answer(ui::Ok);
    SelectMatch(app);
    EXPECT_EQ(ui.messages().back().box.text, "All matches completed");
    EXPECT_FALSE(ui.wasSeen(kSelectMatch));
    EXPECT_EQ(ui.leftovers(), "");
}

// Every file a result reads or writes is held from the list's opening to its closing, so a
// result entered from the queue neither opens nor checks a file again.
TEST_F(MatchEntryWindows, TheFilesOfAResultStayOpenWhileTheQueueIsShown)
{
    buildExample();
    ui.message("Start Tourney").answer(ui::Ok);
    ui.window("Progress ...");
    std::vector<std::string> closed;
    auto held = [&](const ui::WindowModel&) {
        for (const kf::FileBase* f : std::initializer_list<const kf::FileBase*>{
                 &app.Results, &app.xRef, &app.Misc, &app.wrestlers, &app.Team, &app.Weights})
            if (!f->isOpen()) closed.push_back(f->label());
    };
    ui.window(kSelectMatch).inspect(held).selectRow(kList, 1).press("&Select").inspect(held).press("Close");
    answer(1, records::HowEnded::Decision);
    SelectMatch(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_EQ(closed, std::vector<std::string>{});
    EXPECT_FALSE(app.Team.isOpen());
    EXPECT_FALSE(app.Weights.isOpen());
}

namespace {

// A bracket of 8 with a forfeit sent into the second round, the rest time 45 minutes.
class ResultForm : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        build({{"103", "08:Dbl Elim 8 Places"}});
        placeLines("103", {101, 102, 103, 104, 105, 106, 107, 108});
        changeTourney([](records::Misc& m) {
            m.RESTTIME = 45;
            m.USERDEFINED = "Injury";
        });
        ui.testClock().set(*records::DateValueOf(2024, 2, 10), *records::TimeValueOf(14, 0));
    }

    // Opens the form on match m as the selection does.
    void open(int m)
    {
        core::FileUse results(app, app.Results);
        ASSERT_TRUE(findMatch("103", m));
        app.Results.watch();
        ASSERT_EQ(app.Results.getAt(app.Results.position()), kf::Ok);
        app.RequestCode = core::ChangeRecord;
        EnterMatchResults(app);
    }
};

}  // namespace

TEST_F(ResultForm, AForfeitOnTheBottomPresetsTheTopWrestlersWinByForfeit)
{
    setSlot("103", 1, 2, SlotForfeit, "");
    changeMatch("103", 1, [](records::Results& r) { r.INQUEUE = 1; });
    ui.window(kForm)
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(w.find(kBottomRadio)->text, "Forfeit");
            EXPECT_FALSE(w.find(kBottomRadio)->enabled);
            EXPECT_EQ(w.find(kWinner)->value.asNumber(), 1);
            EXPECT_EQ(w.find(kHowEnded)->value.asNumber(), 7);
            EXPECT_TRUE(w.find(kHowEnded)->enabled);
            EXPECT_TRUE(w.find(kUserDefinedRadio)->visible);
            EXPECT_EQ(w.find(kUserDefinedRadio)->text, "Injury");
            EXPECT_EQ(w.find(kEndTime)->shown, "14:00");
        })
        .press("Ok");
    open(1);
    EXPECT_EQ(app.ResponseCode, core::RequestCompleted);
    EXPECT_EQ(slot("103", 5, 1).WRSNUM, 101);  // the top wrestler on as winner
    EXPECT_EQ(slot("103", 7, 1).WRSNUM, SlotForfeit);  // the forfeit as loser
    const records::Results m = match("103", 1);
    EXPECT_EQ(m.WRESTLED, 1);
    EXPECT_EQ(m.CANCHANGE, 1);
    EXPECT_EQ(m.INQUEUE, 0);
    EXPECT_EQ(m.HOWENDED, records::HowEnded::Forfeit);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ResultForm, ADoubleForfeitEndsByForfeitAndSendsForfeitsOn)
{
    changeMatch("103", 1, [](records::Results& r) { r.INQUEUE = 1; });
    changeTourney([](records::Misc& m) { m.USERDEFINED = "UserDef"; });
    ui.window(kForm)
        .inspect([](const ui::WindowModel& w) { EXPECT_FALSE(w.find(kUserDefinedRadio)->visible); })
        .choose(HowEndedRadio(records::HowEnded::Fall))
        .choose(kDoubleForfeitRadio)
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(w.find(kHowEnded)->value.asNumber(), 7);
            EXPECT_FALSE(w.find(kHowEnded)->enabled);
        })
        .press("Ok");
    open(1);
    EXPECT_EQ(app.ResponseCode, core::RequestCompleted);
    EXPECT_EQ(slot("103", 5, 1).WRSNUM, SlotForfeit);
    EXPECT_EQ(slot("103", 7, 1).WRSNUM, SlotForfeit);
    EXPECT_EQ(match("103", 1).HOWENDED, records::HowEnded::Forfeit);
}

TEST_F(ResultForm, AnEndTimeOfHalfPastTwoOffersQuarterPastThreeToBothNextMatchesAndAFinalNone)
{
    changeMatch("103", 1, [](records::Results& r) { r.INQUEUE = 1; });
    ui.window(kForm).type(kEndTime, "25:99").type(kEndTime, "14:30").press("Ok");
    open(1);
    EXPECT_EQ(ui.beeps(), 1);  // the time that is no time
    const kf::Long quarterPastThree = *records::TimeValueOf(15, 15);
    EXPECT_EQ(match("103", 5).BEGINTIME, quarterPastThree);
    EXPECT_EQ(match("103", 7).BEGINTIME, quarterPastThree);
    EXPECT_EQ(match("103", 1).ENDTIME, *records::TimeValueOf(14, 30));
    EXPECT_EQ(match("103", 1).DATEENDED, *records::DateValueOf(2024, 2, 10));

    // The final sends its wrestlers to the place slots: no match gets a start.
    setSlot("103", 14, 1, 101);
    setSlot("103", 14, 2, 105);
    changeMatch("103", 14, [](records::Results& r) { r.INQUEUE = 1; });
    const Snapshot before = snapshot();
    ui.window(kForm).press("Ok");
    open(14);
    const Snapshot after = snapshot();
    for (std::size_t i = 0; i < after.results.size(); ++i) {
        if (after.results[i].second.MCH != 14) {
            EXPECT_EQ(after.results[i].second.BEGINTIME, before.results[i].second.BEGINTIME) << after.results[i].second.MCH;
        }
    }
    EXPECT_EQ(slot("103", 251, 1).WRSNUM, 101);
}

TEST_F(ResultForm, LeavingRightAfterOpeningAsksWhetherToSave)
{
    changeMatch("103", 1, [](records::Results& r) { r.INQUEUE = 1; });
    const Snapshot before = snapshot();
    ui.window(kForm).press("Cancel").press("Cancel");
    ui.message("Update Cancelled").answer(ui::Cancel).answer(ui::No);
    open(1);
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    EXPECT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].box.text, "Do you want to save the changes to this record?");
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(ui.leftovers(), "");

    // Asked to insert or delete, the form refuses.
    ui.message("Invalid Request").answer(ui::Ok, 2);
    for (long request : {core::InsertRecord, core::DeleteRecord}) {
        app.RequestCode = request;
        EnterMatchResults(app);
    }
    EXPECT_EQ(ui.leftovers(), "");
}
