// The roster program's start-up and frame: roster.tps made once and never touched by a start,
// the title, the menu's availability while no identifier is chosen, the tips and the clock.
#include "roster_fixture.h"

#include "roster/frame/roster_frame.h"
#include "roster/frame/roster_frame_menu.h"
#include "ui/datetime_picture.h"

#include <fstream>
#include <sstream>

using namespace testing_support;
using namespace roster;

namespace {

// Reads in binary mode, so two results compare byte for byte with no line-end translation. A file
// that cannot be opened gives an empty string.
std::string bytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class RosterFrameTest : public RosterTest {
protected:
    // The splash passes; the frame runs the script returned.
    ui::WindowScript& frame()
    {
        // Both scripts are queued before start() runs, because RosterAppStart returns only after
        // the frame has closed. A test therefore adds its frame steps first and calls start()
        // last.
        ui.window("Korvath").click();
        return ui.window(RosterFrameCaption);
    }

    int start()
    {
        // The current folder is the program folder only for the length of this call; the
        // destructor puts the earlier one back.
        CurrentFolder in(program);
        return RosterAppStart(s);
    }

    static bool usable(const ui::WindowModel& m, ui::Id id) { return m.isMenuUsable(id); }
};

}  // namespace

TEST_F(RosterFrameTest, TheFirstStartMakesRosterTpsAndASecondLeavesItAsItIs)
{
    // The fixture's constructor has already made roster.tps, so it is removed here to let the
    // start find none.
    std::filesystem::remove(program / "roster.tps");
    frame()
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.caption, "Mirrowell 1.1");
            for (ui::Id id : {kTourneyInfo, kAbout, kPrintSetup, kExit}) EXPECT_TRUE(m.isMenuUsable(id)) << id;
            for (ui::Id id : {kTransferFiles, kTeamNames, kWrestlerNames, kPrintMenu, kWrestlersByTeam})
                EXPECT_FALSE(m.isMenuUsable(id)) << id;
            EXPECT_EQ(m.findMenu(kExit)->tooltip, "Exit Korvath");
            EXPECT_EQ(m.findMenu(kPrintMenu)->tooltip, "Print Tournament Data");
            // Entry 2 of the status bar is the day and entry 3 the time. This test sets no clock,
            // so the values are those the scripted runtime begins with.
            EXPECT_EQ(m.status.at(2), "Saturday, February 10, 2024");
            EXPECT_EQ(m.status.at(3), "9:00 AM");
        })
        .menu("File > Exit");
    EXPECT_EQ(start(), 0);
    ASSERT_TRUE(kf::Session::exists(program / "roster.tps"));
    // The exact listing also proves that the start leaves no other file or subfolder behind.
    EXPECT_EQ(namesIn(program), "roster.tps");
    const std::string first = bytesOf(program / "roster.tps");

    // The second run ends by the close box, so both ways out of the frame are covered.
    frame().closeBox();
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(bytesOf(program / "roster.tps"), first);
    EXPECT_EQ(ui.leftovers(), "");
}

// The frame's own loop waits while a window opened from its menu is open: its clock goes on
// meanwhile, and still after the window closed.
TEST_F(RosterFrameTest, TheClockMovesWhileAWindowOpenedFromTheMenuIsOpen)
{
    // Waits are in hundredths of a second. From 17:36:57, wait(500) gives 17:37:02 and each
    // wait(6000) one minute more, so the five readings are 5:36, 5:37, 5:38, 5:38 and 5:39.
    ui.testClock().set(ui::dayNumber(2024, 2, 10), ui::timeOfDay(17, 36, 57));
    std::vector<std::string> times;
    // The model passed in may be the About window's, so the frame's clock is looked up by caption
    // instead.
    auto frameTime = [&](const ui::WindowModel&) { times.push_back(ui.seen(RosterFrameCaption).status.at(3)); };
    ui.window("About").inspect(frameTime).wait(500).inspect(frameTime).wait(6000).inspect(frameTime).press("&Close");
    frame().menu("File > About").inspect(frameTime).wait(6000).inspect(frameTime).menu("File > Exit");
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_EQ(times, (std::vector<std::string>{"5:36 PM", "5:37 PM", "5:38 PM", "5:38 PM", "5:39 PM"}));
}

TEST_F(RosterFrameTest, TheTitleFollowsTheIdentifierWhenTourneyInfoReturns)
{
    addIds({"Central"});
    frame()
        .menu("Setup > Tourney Info")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.caption, "Mirrowell 1.1 [Central]");
            for (ui::Id id : {kTransferFiles, kTeamNames, kWrestlerNames, kPrintMenu}) EXPECT_TRUE(m.isMenuUsable(id));
        })
        .menu("Setup > Tourney Info")
        .inspect([](const ui::WindowModel& m) {
            // Once an identifier has been chosen and dropped, the brackets stay, empty; the bare
            // title of the start does not come back.
            EXPECT_EQ(m.caption, "Mirrowell 1.1 []");
            EXPECT_FALSE(m.isMenuUsable(kTeamNames));
        })
        .menu("File > About")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.caption, "Mirrowell 1.1 []"); })
        .menu("File > Exit");
    // One script serves both openings of the list: Select ends the first with Central, Cancel ends
    // the second with no identifier.
    ui.window("Select Tourney ID ...").press("&Select").press("Cancel");
    ui.window("About").press("&Close");
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(s.Misc.rec.NAME.str(), "");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(RosterFrameTest, TheSplashClosesAfterTwoSecondsOrAtAClick)
{
    for (bool click : {false, true}) {
        SCOPED_TRACE(click);
        ui::WindowScript& splash = ui.window("Korvath");
        if (click)
            splash.click(ui::Key::MouseRight);
        else
            splash.tickUntilClosed();
        ui.window(RosterFrameCaption).menu("File > Exit");
        EXPECT_EQ(start(), 0);
    }
    // 200 hundredths of a second are the two seconds.
    EXPECT_EQ(ui.seen("Korvath").timer, 200);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(RosterFrameTest, PrintSetupKeepsThePrinterChosen)
{
    ui.answerPrinterSetup(ui::PrinterSettings{.printerName = "Office"});
    frame().menu("File > Print Setup...").menu("File > Exit");
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(s.app.Printer.printerName, "Office");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(RosterFrameTest, ADamagedIdentifierFileIsReportedAndEndsTheProgram)
{
    std::ofstream(program / "roster.tps", std::ios::binary | std::ios::trunc) << "not a data file at all";
    // No exit step follows, since the program ends inside this menu choice. The damage does not
    // stop the start itself: the frame still opens and takes the choice.
    frame().menu("Setup > Tourney Info");
    ui.message("Invalid File").answer(ui::Ok);
    // The result holds a text only if the program halted, so the assertion must come before it is
    // read.
    const std::optional<std::string> halted = ui.runUntilHalt([&] { start(); });
    ASSERT_TRUE(halted);
    EXPECT_EQ(*halted, "Invalid File!");
    EXPECT_EQ(bytesOf(program / "roster.tps"), "not a data file at all");
    EXPECT_EQ(ui.leftovers(), "");
}
