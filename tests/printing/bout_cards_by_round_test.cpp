// Bout cards by round: the rounds of the reference class, its match ranges deciding for every
// class, bouts left out, the window staying on its round, and nothing left behind.
#include "bout_cards_fixture.h"
#include "core/records/output_kind.h"
#include "printing/bout_cards/bout_cards_by_round.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace cards_test;

namespace {

constexpr const char* kBoutCardsByRound = "Bout Cards by Round ...";
constexpr ui::Id kRounds = 1;
using Bouts = std::vector<std::string>;
using Lines = std::vector<std::string>;

// "106" on 16 lines (rounds of matches 1-8, 9-12, 13-14, 15-16) and "113" on 8 (1-4, 5-6,
// 7-8). Bouts are numbered on the classes' last rounds: 106's first round is 1 to 8, its
// quarterfinals 9 to 12 beside 113's first round, 13 to 16.
class ByRoundTest : public BoutCardsTest {
protected:
    void SetUp() override
    {
        BoutCardsTest::SetUp();
        seed({{"106", "16:Single Elim 3rd"}, {"113", "08:Single Elim 3rd"}});
        makeCardFile();
        expectStart();
        ASSERT_EQ(results::StartTourney(app), 1);
        app.Weights.clearBuffer();  // no class current: the first of the file is the reference
    }

    void expectNothingLeft()
    {
        EXPECT_FALSE(std::filesystem::exists(app.Seeds.name()));
        for (long count : {app.Seeds.useCount, app.BoutCard.useCount, app.Misc.useCount, app.Results.useCount,
                           app.Team.useCount, app.Weights.useCount, app.xRef.useCount, app.wrestlers.useCount})
            EXPECT_EQ(count, 0);
    }
};

TEST_F(ByRoundTest, TheReferenceClassesRangeDecidesForEveryClassAndTheRoundStaysSelected)
{
    ASSERT_EQ(match("113", 1).BIGMATCH, 13);
    changeFormat("113", [](records::Weights& w) { w.SKIP(2) = 1; });
    ui.window(kBoutCardsByRound)
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(w.find(kRounds)->rows.size(), 4u);
            EXPECT_EQ(w.rowLine(kRounds, 1), "Champ Round 1");
            EXPECT_EQ(w.rowLine(kRounds, 4), "Finals");
            EXPECT_EQ(w.find(kRounds)->tooltip, "Browsing Records");
        })
        .press("Print")
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(w.find(kRounds)->selection, 1); })
        .doubleClick(kRounds, 2)
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(w.find(kRounds)->selection, 2); })
        .press("Exit");
    cardsToPrint(11);
    app.Weights.clearBuffer();
    printing::PrintBoutCardsByRound(app);

    // Matches 1 to 8 of every class: 106's first round, then 113's first round but match 2.
    EXPECT_EQ(printedBouts(), (Bouts{"1", "2", "3", "4", "5", "6", "7", "8", "13", "15", "16"}));
    EXPECT_EQ(app.OutputChoice, records::OutputKind::Printer);
    expectNothingLeft();
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ByRoundTest, TheRoundsAreThoseOfTheClassCurrentWhenTheWindowOpens)
{
    {
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = "113";
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
    }
    ui.window(kBoutCardsByRound)
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(w.find(kRounds)->rows.size(), 3u);
            EXPECT_EQ(w.rowLine(kRounds, 1), "Quarterfinals");
        })
        .press("Print")
        .press("Print")
        .press("Exit");
    cardsToPrint(16);
    printing::PrintBoutCardsByRound(app);
    // Matches 1 to 4 of both classes, twice: printing a round again prints it again.
    const Bouts round{"1", "2", "3", "4", "13", "14", "15", "16"};
    Bouts twice = round;
    twice.insert(twice.end(), round.begin(), round.end());
    EXPECT_EQ(printedBouts(), twice);
    expectNothingLeft();
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ByRoundTest, NothingQueuedOrADeclinedStartRemovesTheRoundList)
{
    {
        core::FileUse results(app, app.Results);
        EXPECT_EQ(app.Results.set(), kf::Ok);
        while (app.Results.next() == kf::Ok) {
            app.Results.rec.INQUEUE = 0;
            ASSERT_EQ(app.Results.put(), kf::Ok);
        }
    }
    ui.message("W A R N I N G !!").answer(ui::Ok);
    printing::PrintBoutCardsByRound(app);
    EXPECT_EQ(ui.messages().back().box.text, "No Bout Cards to Print ");
    expectNothingLeft();

    changeTourney([](records::Misc& m) { m.STATUS = records::TourneyStatus::ReadyToEnterResults; });
    ui.message("Start Tourney").answer(ui::Cancel);
    printing::PrintBoutCardsByRound(app);
    expectNothingLeft();
    EXPECT_FALSE(ui.wasSeen(kBoutCardsByRound));
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
