// Both programs on a real X server (Xvfb at 1366 x 768 under openbox), typed into through XTest
// as a person types: a key that opens a window, then a second key 0, 40, 80, 150 or 250 ms
// after it, a person's double press. Every outcome is read from the data files.
//
// When a key acts. A key that would press or answer a window (Return, Escape, a push button's
// letter) is held back when it is the first key the window gets in its first moments (the
// desktop's double-click time, 400 ms, after it became active, or typed before it showed), with
// every key after it in the same burst. The second key comes at most 250 ms after the key that
// opens the window, and the window becomes active only after that key: the second key either
// reaches the window under it while its procedure is at work, and is typed into the new window
// as its first key, or reaches the new window less than 250 ms after it became active. Keys this
// test means deliberately come a full second after it saw the window become active (from the
// window manager's _NET_ACTIVE_WINDOW): a person who has read the window. Every wait is for an X
// event or the programs' end; the only times are the gaps between keys, which are the test.
#include "x_desktop_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

using namespace testing_support;

namespace {

constexpr int kGaps[] = {0, 40, 80, 150, 250};

// Select Match, Return twice: the result form opens once and stays open, its Ok unpressed;
// Cancel leaves the bout queued, and the form does not open again. At gap 0 both Returns come
// in one batch, before the program has read either. One program for every gap: each starts on
// Select Match, read.
TEST_F(XDesktop, ReturnTwiceInSelectMatchOpensTheResultFormOnceAndStoresNothing)
{
    const std::filesystem::path folder = copyOf("started_tourney", 0);
    const std::filesystem::path results = folder / "data/rtl001.TPS";
    auto program = krv7WithTourneyOpen(folder);
    session->key("F3");
    read(active("Select Match"));
    for (int gap : kGaps) {
        SCOPED_TRACE("second Return " + std::to_string(gap) + " ms after the first");
        session->key("Return");
        std::this_thread::sleep_for(std::chrono::milliseconds(gap));
        session->key("Return");
        read(active("Enter Match Results"));
        session->key("Escape");
        read(active("Update Cancelled"));
        session->key("alt+n");
        const ActiveWindow list = active("Select Match");
        session->activations();
        read(list);  // a second Return waiting in the list would open the form again meanwhile
        const std::vector<std::string> after = session->activations();
        EXPECT_EQ(std::count(after.begin(), after.end(), "Enter Match Results"), 0)
            << "the second Return opened the form again";
        EXPECT_EQ(query(results, "SELECT count(*) FROM Results WHERE WRESTLED=1 AND BYEMATCH=0"), "0")
            << "a result nobody chose was stored";
        EXPECT_EQ(query(results, "SELECT INQUEUE FROM Results WHERE MCH=1"), "1");
        if (HasFailure()) break;
    }
    session->closeWindow(active("Select Match"));
    active("Korvath [Valley Open]");
    program.reset();
    EXPECT_EQ(query(results, "SELECT count(*) FROM Results WHERE WRESTLED=1 AND BYEMATCH=0"), "0");
}

// File > Open Tourney, Delete (Alt+D), Return: "Record Will Be Deleted" stays up; closed, the
// tournament and its files are all there. One program for every gap: each starts on Select
// Tournament, read.
TEST_F(XDesktop, ReturnAfterDeleteInOpenTourneyNeverDeletesTheTournament)
{
    const std::filesystem::path folder = copyOf("started_tourney", 0);
    XProgram program(*session, KRV7, folder);
    read(active("Korvath [Untitled]"));
    session->key("alt+f");
    session->key("o");
    read(active("Select Tournament"));
    for (int gap : kGaps) {
        SCOPED_TRACE("Return " + std::to_string(gap) + " ms after Alt+D");
        session->key("alt+d");
        std::this_thread::sleep_for(std::chrono::milliseconds(gap));
        session->key("Return");
        session->closeWindow(active("Record Will Be Deleted"));
        read(active("Select Tournament"));
        EXPECT_EQ(query(folder / "data/misc.TPS", "SELECT NAME FROM Misc"), "Valley Open");
        EXPECT_TRUE(std::filesystem::exists(folder / "data/rtl001.TPS"));
        if (HasFailure()) break;
    }
    session->closeWindow(active("Select Tournament"));
    active("Korvath [Untitled]");
}

// F3 on a seeded tournament, then Return: "Start Tourney" stays up; closed, the tournament is
// not started. One program for every gap: each starts on the frame, read.
TEST_F(XDesktop, ReturnAfterF3NeverStartsTheTournament)
{
    const std::filesystem::path folder = copyOf("seeded_tourney", 0);
    auto program = krv7WithTourneyOpen(folder);
    read(active("Korvath [Valley Open]"));
    for (int gap : kGaps) {
        SCOPED_TRACE("Return " + std::to_string(gap) + " ms after F3");
        session->key("F3");
        std::this_thread::sleep_for(std::chrono::milliseconds(gap));
        session->key("Return");
        session->closeWindow(active("Start Tourney"));
        read(active("Korvath [Valley Open]"));
        EXPECT_EQ(query(folder / "data/misc.TPS", "SELECT STATUS FROM Misc"), "2") << "the tournament was started";
        if (HasFailure()) break;
    }
}

// File > New Tourney and the name typed at once, as a director types who knows the window: the
// name lands whole in the Name field, wherever the window system sent its first letters.
TEST_F(XDesktop, ANameTypedWhileNewTourneyOpensIsStoredWhole)
{
    for (int gap : kGaps) {
        SCOPED_TRACE("\"Spring Open\" typed from " + std::to_string(gap) + " ms after File > New Tourney");
        const std::filesystem::path folder = copyOf("seeded_tourney", gap);
        for (const char* file : {"misc.TPS", "rtl001.TPS", "tm001.TPS", "wrs001.TPS", "wt001.TPS", "xr001.TPS"})
            std::filesystem::remove(folder / "data" / file);
        XProgram program(*session, KRV7, folder);
        read(active("Korvath [Untitled]"));
        session->key("alt+f");
        session->key("n");
        std::this_thread::sleep_for(std::chrono::milliseconds(gap));
        session->type("Spring Open", std::chrono::milliseconds(30));
        read(active("New Tourney ..."));
        session->key("Tab");
        session->key("Tab");
        session->type("March 2", std::chrono::milliseconds(30));
        session->key("Tab");  // Ok is enabled once the date is left: a person sees it, then presses Return
        std::this_thread::sleep_for(kDeliberate);
        session->key("Return");
        read(active("Tournament Verification ..."));
        session->key("Return");
        active("Korvath [Spring Open]");
        EXPECT_EQ(query(folder / "data/misc.TPS", "SELECT NAME FROM Misc"), "Spring Open");
        if (HasFailure()) break;
    }
}

// The roster program: Return on a team's empty wrestler list presses "&Insert", and a second
// Return never presses the Ok of the empty "Update Wrestler" form it opens (which would only be
// told "A wrestler needs a name."): the form stays up, Escape closes it, nothing is stored. One
// program for every gap: each starts on the list, read, with Tab from the list to "&Insert".
TEST_F(XDesktop, ReturnTwiceOnATeamsWrestlerListNeverPressesTheEmptyFormsOk)
{
    const std::filesystem::path folder = copyOf("roster_team", 0);
    auto program = rosterOnTheWrestlerList(folder);
    for (int gap : kGaps) {
        SCOPED_TRACE("second Return " + std::to_string(gap) + " ms after the first");
        session->activations();
        if (gap != kGaps[0]) session->key("Tab");  // back from a form, the focus is in the list
        session->key("Return");
        std::this_thread::sleep_for(std::chrono::milliseconds(gap));
        session->key("Return");
        read(active("Update Wrestler"));
        session->key("Escape");
        read(active("Select Wrestler ..."));
        const std::vector<std::string> seen = session->activations();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "Update Wrestler"), 1);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "N O T I C E"), 0) << "the empty form's Ok was pressed";
        EXPECT_EQ(query(folder / "Central.xWr", "SELECT count(*) FROM wrestlers"), "0");
        if (HasFailure()) break;
    }
}

// The roster program's "Add another wrestler?" series: the coach presses Return on a form and
// types the next name at once, its first key 0 to 250 ms after the Return (every 10 ms up to 60,
// where the form that closes and the one that opens pass the keyboard on). The name lands whole
// in the next form's Name, or not at all, never cut: the coach then adds "1" at its end, and each
// wrestler is stored as the whole name and "1", or as "1" alone. Escape on the last, empty form
// ends the series.
TEST_F(XDesktop, ANameTypedAtOnceInTheWrestlerSeriesIsStoredWholeOrNotAtAll)
{
    const std::pair<int, std::string> typed[] = {{0, "Young"},   {10, "Quinn"}, {20, "Mason"}, {30, "Nolan"},
                                                 {40, "Price"},  {50, "Reese"}, {60, "Stone"}, {80, "Tyler"},
                                                 {150, "Upton"}, {250, "Vance"}};
    const std::filesystem::path folder = copyOf("roster_team", 0);
    auto program = rosterOnTheWrestlerList(folder);
    session->key("Return");
    ActiveWindow form = active("Update Wrestler");
    read(form);
    session->type("Ames", std::chrono::milliseconds(30));
    for (int field = 0; field < 7; ++field) session->key("Tab");  // Weight ... Lost, "Add another wrestler?"
    session->key("space");
    for (const auto& [gap, name] : typed) {
        session->key("Return");
        std::this_thread::sleep_for(std::chrono::milliseconds(gap));
        session->type(name, std::chrono::milliseconds(30));
        form = activeAfter(form);
        read(form);
        session->key("End");
        session->key("1");
    }
    session->key("Return");
    form = activeAfter(form);
    read(form);
    session->key("Escape");
    active("Select Wrestler ...");
    program.reset();

    std::vector<std::string> stored;
    std::stringstream names(query(folder / "Central.xWr", "SELECT NAME FROM wrestlers ORDER BY _pos"));
    for (std::string line; std::getline(names, line);) stored.push_back(line);
    if (std::getenv("KRV_X_VERBOSE"))
        for (const std::string& name : stored) std::fprintf(stderr, "stored \"%s\"\n", name.c_str());
    ASSERT_EQ(stored.size(), std::size(typed) + 1) << "the series ended early, or stored an empty form";
    EXPECT_EQ(stored[0], "Ames");
    for (size_t i = 0; i < std::size(typed); ++i) {
        const auto& [gap, name] = typed[i];
        EXPECT_TRUE(stored[i + 1] == name + "1" || stored[i + 1] == "1")
            << "\"" << name << "\" typed from " << gap << " ms after the Return was stored as \"" << stored[i + 1]
            << "\"";
    }
}

// A result form, Escape and then Return: "Update Cancelled" comes up and that Return never
// answers it (No, its default button, would close the form and lose its change). Closed by its
// close box (Cancel), the form is back with its change; at the end Yes stores it. One program for
// every gap: each starts on the form, read.
TEST_F(XDesktop, ReturnAfterEscapeInAResultFormNeverAnswersUpdateCancelled)
{
    const std::filesystem::path folder = copyOf("started_tourney", 0);
    const std::filesystem::path results = folder / "data/rtl001.TPS";
    auto program = krv7WithTourneyOpen(folder);
    session->key("F3");
    read(active("Select Match"));
    session->key("Return");
    read(active("Enter Match Results"));
    for (int gap : kGaps) {
        SCOPED_TRACE("Return " + std::to_string(gap) + " ms after Escape");
        session->key("Escape");
        std::this_thread::sleep_for(std::chrono::milliseconds(gap));
        session->key("Return");
        session->closeWindow(active("Update Cancelled"));
        read(active("Enter Match Results"));
        EXPECT_EQ(query(results, "SELECT count(*) FROM Results WHERE WRESTLED=1 AND BYEMATCH=0"), "0");
        if (HasFailure()) break;
    }
    session->key("Escape");
    read(active("Update Cancelled"));
    session->key("alt+y");
    session->closeWindow(active("Select Match"));
    active("Korvath [Valley Open]");
    program.reset();
    EXPECT_EQ(query(results, "SELECT MCH FROM Results WHERE WRESTLED=1 AND BYEMATCH=0"), "1")
        << "the result form's change was not kept until Yes";
}

}  // namespace
