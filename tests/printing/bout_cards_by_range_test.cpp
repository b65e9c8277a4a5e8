// Bout cards by bout range: the start of a tournament not yet started, the queued range the
// window offers, the cards of a range in stored order (a print job each, or one PDF), the bouts
// left out, the refusals and the files given back.
#include "bout_cards_fixture.h"
#include "printing/bout_cards/select_bouts_to_print.h"

#include <gtest/gtest.h>

using namespace cards_test;

namespace {

constexpr const char* kWindow = "Select Bouts to Print ...";
using Bouts = std::vector<std::string>;

// Five classes of 16 lines, full: bouts 1 to 40 are their first rounds, eight a class.
class ByRangeTest : public BoutCardsTest {
protected:
    void SetUp() override
    {
        BoutCardsTest::SetUp();
        seed({{"106", "16:Single Elim 3rd"}, {"113", "16:Single Elim 3rd"}, {"120", "16:Single Elim 3rd"},
              {"126", "16:Single Elim 3rd"}, {"132", "16:Single Elim 3rd"}});
        makeCardFile();
    }

    // Started outside the window, as the result windows would have.
    void start()
    {
        expectStart();
        ASSERT_EQ(results::StartTourney(app), 1);
        ASSERT_EQ(queuedBouts().size(), 40u);
    }

    std::string classOf(int bout) { return std::to_string(std::vector<int>{106, 113, 120, 126, 132}[(bout - 1) / 8]); }
    int matchOf(int bout) { return (bout - 1) % 8 + 1; }

    void expectFilesGivenBack()
    {
        for (long count : {app.BoutCard.useCount, app.Misc.useCount, app.Results.useCount, app.Team.useCount,
                           app.Weights.useCount, app.xRef.useCount, app.wrestlers.useCount})
            EXPECT_EQ(count, 0);
        EXPECT_FALSE(app.BoutCard.isOpen());
        EXPECT_FALSE(app.Results.isOpen());
    }
};

TEST_F(ByRangeTest, ATournamentReadyForResultsIsStartedAndTheRangeOfferedIsTheQueue)
{
    expectStart();
    ui.window(kWindow)
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(w.matches("Start Match:").front()->shown, "1");
            EXPECT_EQ(w.matches("End Match:").front()->shown, "40");
        })
        .type("Start Match:", "10")
        .type("End Match:", "12")
        .press("Print");
    cardsToPrint(3);
    printing::SelectBoutsToPrint(app);

    EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::EnteringResults);
    EXPECT_EQ(queuedBouts().size(), 40u);
    EXPECT_EQ(printedBouts(), (Bouts{"10", "11", "12"}));
    ASSERT_EQ(ui.printed().size(), 3u);  // a print job per card
    const print::Page& card = ui.printed().front().document.pages.front();
    EXPECT_NE(card.findText("Spring Open"), nullptr);
    EXPECT_NE(card.findText("113 Wrestler 3"), nullptr);  // bouts 9 to 16 are 113's
    EXPECT_NE(card.findText("Champ Round 1"), nullptr);

    // The last card's data stay in the record, committed; the layout as it was.
    const records::BoutCard stored = storedCard();
    EXPECT_EQ(stored.MATCHNUM, 12);
    EXPECT_EQ(stored.WTCLASS, "113");
    EXPECT_EQ(stored.WRSNAME(1), "113 Wrestler 7");
    EXPECT_EQ(stored.FORMAT, 1);
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    expectFilesGivenBack();
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ByRangeTest, BoutsNotQueuedOrLeftOutGetNoCard)
{
    start();
    changeMatch(classOf(11), matchOf(11), [](records::Results& r) {
        r.INQUEUE = 0;
        r.WRESTLED = 1;
    });
    changeFormat(classOf(13), [&](records::Weights& w) { w.SKIP(matchOf(13)) = 1; });
    ui.window(kWindow).type("Start Match:", "10").type("End Match:", "14").press("Print");
    cardsToPrint(3);
    printing::SelectBoutsToPrint(app);
    EXPECT_EQ(printedBouts(), (Bouts{"10", "12", "14"}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ByRangeTest, ARangeAboveEveryQueuedBoutOrStartAboveEndPrintsNothing)
{
    start();
    ui.window(kWindow).type("Start Match:", "12").type("End Match:", "10").press("Print");
    printing::SelectBoutsToPrint(app);
    ui.window(kWindow).type("Start Match:", "32767").type("End Match:", "32767").press("Print");
    printing::SelectBoutsToPrint(app);
    EXPECT_TRUE(ui.printed().empty());
    EXPECT_FALSE(ui.wasSeen(kPrinting));
    EXPECT_EQ(storedCard(), records::DefaultBoutCard());
    expectFilesGivenBack();
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ByRangeTest, ABoutNumberOutsideOneTo32767IsRefusedWithABeep)
{
    start();
    ui.window(kWindow)
        .type("Start Match:", "0")
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(w.focus, w.matches("Start Match:").front()->id);
            EXPECT_EQ(w.matches("Start Match:").front()->shown, "1");
        })
        .type("End Match:", "32768")
        .type("End Match:", "2")
        .press("Print");
    cardsToPrint(2);
    printing::SelectBoutsToPrint(app);
    EXPECT_EQ(ui.beeps(), 2);
    EXPECT_EQ(printedBouts(), (Bouts{"1", "2"}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ByRangeTest, OnThePdfFilePrinterTheCardsOfOneCommandAreOneDocument)
{
    start();
    app.Printer.pdfFile = temp / "cards.pdf";
    ui.window(kWindow).type("Start Match:", "20").type("End Match:", "24").press("Print");
    cardsToPrint(5);
    ui.message("Print Report").answer(ui::Ok);
    printing::SelectBoutsToPrint(app);
    ASSERT_EQ(ui.printed().size(), 1u);
    EXPECT_EQ(ui.printed().front().document.pageCount(), 5u);
    EXPECT_EQ(ui.printed().front().printer.pdfFile, temp / "cards.pdf");
    // After the start's question, one notice for the command, naming the file the cards went to.
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages().back().box.text, "The report was written to the PDF file|" + (temp / "cards.pdf").string());
    EXPECT_EQ(printedBouts(), (Bouts{"20", "21", "22", "23", "24"}));
    EXPECT_EQ(ui.leftovers(), "");
}

// Cancel in a card's progress window ends the command; a printer that fails is told once and
// ends it too. The cards before stay printed and the record holds the last card made.
TEST_F(ByRangeTest, ACancelledCardOrAFailedPrinterEndsTheCommand)
{
    start();
    ui.window(kWindow).type("Start Match:", "1").type("End Match:", "8").press("Print");
    ui.window(kPrinting).tickUntilClosed();
    ui.window(kPrinting).press("Cancel");
    printing::SelectBoutsToPrint(app);
    EXPECT_EQ(printedBouts(), (Bouts{"1"}));
    EXPECT_EQ(storedCard().MATCHNUM, 2);

    ui.failNextPrint("The printer is out of paper.");
    ui.message("Print Report").answer(ui::Ok);
    ui.window(kWindow).type("Start Match:", "3").type("End Match:", "8").press("Print");
    cardsToPrint(1);
    printing::SelectBoutsToPrint(app);
    EXPECT_EQ(printedBouts(), (Bouts{"1"}));
    EXPECT_EQ(ui.messages().back().box.text, "The printer is out of paper.");
    expectFilesGivenBack();
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ByRangeTest, APlacementOutsideOneToThreePrintsNoCardButTheDataAreWrittenAllTheSame)
{
    start();
    for (kf::Byte format : {kf::Byte(0), kf::Byte(4)}) {
        SCOPED_TRACE(int(format));
        records::BoutCard layout = records::DefaultBoutCard();
        layout.FORMAT = format;
        makeCardFile(layout);
        ui.window(kWindow).type("Start Match:", "5").type("End Match:", "6").press("Print");
        printing::SelectBoutsToPrint(app);
        EXPECT_EQ(storedCard().MATCHNUM, 6);
        EXPECT_EQ(storedCard().FORMAT, format);
    }
    EXPECT_FALSE(ui.wasSeen(kPrinting));
    EXPECT_TRUE(ui.printed().empty());
    EXPECT_EQ(ui.leftovers(), "");
}

// The card data could not reach the file: printing it would repeat the card before.
TEST_F(ByRangeTest, ACardWhoseDataCannotBeWrittenIsReportedAndNotPrinted)
{
    start();
    ui.message("Update Operation Error").answer(ui::Ok);
    ui.window(kWindow)
        .inspect([this](const ui::WindowModel&) {
            app.BoutCard.close();
            ASSERT_EQ(app.BoutCard.open(kf::ReadOnly | kf::DenyNone), kf::Ok);
        })
        .press("Print");
    printing::SelectBoutsToPrint(app);
    EXPECT_TRUE(ui.printed().empty());
    ASSERT_EQ(ui.messages().size(), 2u);  // the start's question, then the failure alone
    EXPECT_NE(ui.messages().back().box.text.find("BoutCard"), std::string::npos);
    EXPECT_EQ(storedCard(), records::DefaultBoutCard());
    expectFilesGivenBack();
    EXPECT_EQ(ui.leftovers(), "");
}

// Its class's tables give a card its round: a bout whose class cannot be read gets no card.
TEST_F(ByRangeTest, ABoutWhoseWeightClassCannotBeReadIsReportedAndEndsTheCommand)
{
    start();
    changeFormat("113", [](records::Weights& w) { w.CLASS = "114"; });
    app.Weights.clearBuffer();
    ui.message("Record Retrieval Error").answer(ui::Ok);
    ui.window(kWindow).type("Start Match:", "7").type("End Match:", "12").press("Print");
    cardsToPrint(2);
    printing::SelectBoutsToPrint(app);
    EXPECT_EQ(printedBouts(), (Bouts{"7", "8"}));
    EXPECT_NE(ui.messages().back().box.text.find("Weights"), std::string::npos);
    expectFilesGivenBack();
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ByRangeTest, NoWindowWhenTheStartIsDeclinedOrNothingIsQueued)
{
    ui.message("Start Tourney").answer(ui::Cancel);
    printing::SelectBoutsToPrint(app);
    EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::ReadyToEnterResults);

    changeTourney([](records::Misc& m) { m.STATUS = records::TourneyStatus::EnteringResults; });
    app.Misc.rec.STATUS = records::TourneyStatus::EnteringResults;  // as if started, with nothing queued
    ui.message("W A R N I N G !!").answer(ui::Ok);
    printing::SelectBoutsToPrint(app);
    const ui::MessageBox& box = ui.messages().back().box;
    EXPECT_EQ(box.text, "No Bout Cards to Print ");
    EXPECT_EQ(box.icon, ui::Icon::Exclamation);
    EXPECT_EQ(box.buttons, ui::Ok);

    EXPECT_FALSE(ui.wasSeen(kWindow));
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    expectFilesGivenBack();
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
