// Both programs on a real X server, typed into as a person types who knows the windows: a key
// that opens a window, and at once what goes into it, without waiting for it to show. Every
// outcome is read from the data files.
//
// When a key acts. A key that would press, close or answer a window (Return, Escape, a push
// button's letter, a message box's letter) is held back when it is the first key the window
// gets in its first moments; any other key (arrows, Tab, BackSpace, text, a letter that chooses
// an option or moves the focus) acts at once, in the order typed, and once one has acted the
// window is the person's: nothing typed after it is held back. So a sequence typed on purpose
// lands whole however its keys fall around the moment its window shows. Every wait is for an X
// event (a window made active, or made active again) or the programs' end; the only times are
// the gaps between keys, which are the test, and the second a person takes to read a window.
#include "x_desktop_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace testing_support;

namespace {

// One key of a typed sequence: a key in xdotool's words, or a character of a text.
struct Stroke {
    std::string key;
    char character = 0;
};

// A sequence written as key names separated by blanks ("Return", "alt+s", "Down", "BackSpace")
// and texts between single quotes, typed a character at a time: "alt+s '5-2' Return".
std::vector<Stroke> strokesOf(const std::string& sequence)
{
    std::vector<Stroke> strokes;
    for (size_t i = 0; i < sequence.size();) {
        if (sequence[i] == ' ') {
            ++i;
        } else if (sequence[i] == '\'') {
            const size_t end = std::min(sequence.find('\'', i + 1), sequence.size());
            for (char c : sequence.substr(i + 1, end - i - 1)) strokes.push_back({{}, c});
            i = end + 1;
        } else {
            const size_t end = std::min(sequence.find(' ', i), sequence.size());
            strokes.push_back({sequence.substr(i, end - i)});
            i = end;
        }
    }
    return strokes;
}

// Types the sequence from now on, a key every `pace`.
void typeAtPace(XSession& x, const std::string& sequence, std::chrono::milliseconds pace)
{
    auto at = Clock::now();
    for (const Stroke& s : strokesOf(sequence)) {
        std::this_thread::sleep_until(at);
        if (s.character)
            x.type(std::string(1, s.character), {});
        else
            x.key(s.key);
        at += pace;
    }
}

// Every kind of result a director enters from Select Match by keyboard, each typed from the
// Return that opens "Enter Match Results" on. The form opens on the winner's options, the top
// wrestler chosen; Down chooses the one below. The How Ended options are letters with Alt, as
// is "&Score/Time:", and Ok is the form's default button.
struct TypedResult {
    const char* name;
    int pace;  // ms from one key to the next
    const char* keys;
    const char* stored;  // WINNER|HOWENDED|ENDMSG
};

// clang-format off
const TypedResult kTypedResults[] = {
    {"Decision",          50, "Return alt+s '5-2' Return",                "1|1|5-2"},
    {"Major",            100, "Return alt+m alt+s '12-3' Return",         "1|2|12-3"},
    {"TechFall",         150, "Return alt+t alt+s '17-2' Return",         "1|3|17-2"},
    {"Fall",             200, "Return alt+f alt+s '1:45' Return",         "1|4|1:45"},
    {"Forfeit",          250, "Return alt+o Return",                      "1|7|"},
    {"Default",          300, "Return alt+e alt+s '3:05' Return",         "1|5|3:05"},
    {"Disqualification",  50, "Return alt+q Return",                      "1|6|"},
    {"DoubleForfeit",    200, "Return Down Down Return",                  "3|7|"},
    {"BottomByFall",     100, "Return Down alt+f alt+s '1:45' Return",    "2|4|1:45"},
    {"BottomByFall",     150, "Return Down alt+f alt+s '1:45' Return",    "2|4|1:45"},
};
// clang-format on

// started_tourney queues two bouts, 1 and 2: a run enters a result in each, on a fresh copy.
constexpr int kResultsPerRun = 2;
constexpr int kResultRuns = int(std::size(kTypedResults)) / kResultsPerRun;

class XDesktopTypedResults : public XDesktop, public ::testing::WithParamInterface<int> {};

// Select Match, read, and a result typed in full at once; once Select Match is back and read,
// the next. The bout is stored wrestled with what was typed, and no other bout has a result.
TEST_P(XDesktopTypedResults, EveryResultTypedFromSelectMatchIsStoredAsTyped)
{
    const int run = GetParam();
    const std::filesystem::path folder = copyOf("started_tourney", run);
    const std::filesystem::path results = folder / "data/rtl001.TPS";
    const std::string wrestled =
        "SELECT MCH, WINNER, HOWENDED, ENDMSG FROM Results WHERE WRESTLED=1 AND BYEMATCH=0 ORDER BY MCH";
    auto program = krv7WithTourneyOpen(folder);
    session->key("F3");
    ActiveWindow list = read(active("Select Match"));
    std::string stored;
    for (int bout = 1; bout <= kResultsPerRun; ++bout) {
        const TypedResult& typed = kTypedResults[run * kResultsPerRun + bout - 1];
        SCOPED_TRACE(std::string(typed.name) + " in bout " + std::to_string(bout) + ", \"" + typed.keys + "\" " +
                     std::to_string(typed.pace) + " ms a key");
        typeAtPace(*session, typed.keys, std::chrono::milliseconds(typed.pace));
        list = read(activeAgain(list));  // the form has closed: no key of this result is left to act
        stored += (stored.empty() ? "" : "\n") + std::to_string(bout) + "|" + typed.stored;
        EXPECT_EQ(query(results, wrestled), stored);
        if (HasFailure()) return;
    }
    // No key typed is left to act in the list or the frame.
    session->closeWindow(active("Select Match"));
    active("Korvath [Valley Open]");
    program.reset();
    EXPECT_EQ(query(results, wrestled), stored);
}

INSTANTIATE_TEST_SUITE_P(Runs, XDesktopTypedResults, ::testing::Range(0, kResultRuns),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name;
                             for (int i = 0; i < kResultsPerRun; ++i) {
                                 const TypedResult& typed = kTypedResults[info.param * kResultsPerRun + i];
                                 name += (i ? "Then" : "") + std::string(typed.name) + std::to_string(typed.pace);
                             }
                             return name;
                         });

// When a text typed ahead starts and how fast it comes: all at once, ahead of the window (every
// key, Tab and BackSpace among them, reaches the window under it while its procedure is at
// work), or 30 ms a key from 0, 100 or 200 ms after the key that opens the window.
struct TypedAhead {
    int gap;   // ms from the key that opens the window to the first key
    int pace;  // ms from one key to the next
};
constexpr TypedAhead kTypedAhead[] = {{0, 0}, {0, 30}, {100, 30}, {200, 30}};

std::string describe(const TypedAhead& t, const std::string& opening)
{
    if (t.pace == 0) return "typed all at once after " + opening;
    return "typed from " + std::to_string(t.gap) + " ms after " + opening + ", " + std::to_string(t.pace) + " ms a key";
}

// File > New Tourney, and at once a name with a slip mended by BackSpace, Tab past Location to
// Date and the date: every key lands where and in the order typed, wherever the window system
// sent it while the window opened.
TEST_F(XDesktop, NewTourneysFieldsTypedWhileItOpensTakeEveryKeyInOrder)
{
    int run = 0;
    for (const TypedAhead& typed : kTypedAhead) {
        SCOPED_TRACE(describe(typed, "File > New Tourney"));
        const std::filesystem::path folder = copyOf("seeded_tourney", run++);
        for (const char* file : {"misc.TPS", "rtl001.TPS", "tm001.TPS", "wrs001.TPS", "wt001.TPS", "xr001.TPS"})
            std::filesystem::remove(folder / "data" / file);
        XProgram program(*session, KRV7, folder);
        read(active("Korvath [Untitled]"));
        session->key("alt+f");
        session->key("n");
        std::this_thread::sleep_for(std::chrono::milliseconds(typed.gap));
        typeAtPace(*session, "'Spring Opn' BackSpace 'en' Tab Tab 'March 2'", std::chrono::milliseconds(typed.pace));
        read(active("New Tourney ..."));
        session->key("Tab");  // Ok is enabled once the date is left: a person sees it, then presses Return
        std::this_thread::sleep_for(kDeliberate);
        session->key("Return");
        read(active("Tournament Verification ..."));
        session->key("Return");
        active("Korvath [Spring Open]");
        EXPECT_EQ(query(folder / "data/misc.TPS", "SELECT NAME, LOCATION, DATE FROM Misc"), "Spring Open||March 2");
        if (HasFailure()) break;
    }
}

// The roster program: Return on a team's empty wrestler list opens "Update Wrestler", and at
// once the name (a slip mended by BackSpace), Tab, the weight, Tab, the year, Tab, the comment
// and Return: the wrestler is stored field by field as typed, the only one.
TEST_F(XDesktop, AWrestlerTypedWhileUpdateWrestlerOpensIsStoredFieldByField)
{
    int run = 0;
    for (const TypedAhead& typed : kTypedAhead) {
        SCOPED_TRACE(describe(typed, "the Return"));
        const std::filesystem::path folder = copyOf("roster_team", run++);
        auto program = rosterOnTheWrestlerList(folder);
        const ActiveWindow list = active("Select Wrestler ...");
        session->key("Return");
        std::this_thread::sleep_for(std::chrono::milliseconds(typed.gap));
        typeAtPace(*session, "'Lopes' BackSpace 'z' Tab '119' Tab 'Jr' Tab 'state qualifier' Return",
                   std::chrono::milliseconds(typed.pace));
        read(activeAgain(list));
        EXPECT_EQ(query(folder / "Central.xWr", "SELECT NAME, WEIGHT, YEAR, COMMENT, TEAM FROM wrestlers"),
                  "Lopez|119|Jr|state qualifier|ACA");
        if (HasFailure()) break;
    }
}

// A result form, Escape, and "y" typed before "Update Cancelled" shows or 50, 150 or 250 ms
// after it became active: that letter never answers Yes. The program's first moments last a
// minute, longer than the test, so every such "y" comes in them however loaded the machine;
// a key this test means to act is then one the window takes after a key that only moves (Home
// in a list, Up on the form's first option, which has none above it, Tab in a message box), as
// a person's look round the window. Closed by its close box (Cancel), the box leaves the form
// up with nothing stored; at the end Alt+Y, after Tab, stores the form's result.
TEST_F(XDesktop, AMessageBoxsLetterInItsFirstMomentsNeverAnswersIt)
{
    const std::filesystem::path folder = copyOf("started_tourney", 0);
    const std::filesystem::path results = folder / "data/rtl001.TPS";
    XProgram program(*session, KRV7, folder, {"KRV_FIRST_MOMENTS_MS=60000"});
    read(active("Korvath [Untitled]"));
    session->key("alt+f");
    session->key("o");
    read(active("Select Tournament"));
    session->key("Home");
    session->key("Return");
    read(active("Korvath [Valley Open]"));
    session->key("F3");
    read(active("Select Match"));
    session->key("Home");
    session->key("Return");
    read(active("Enter Match Results"));
    for (int gap : {0, 50, 150, 250}) {
        SCOPED_TRACE("\"y\" " + std::string(gap == 0 ? "typed at once after Escape"
                                                     : std::to_string(gap) + " ms after \"Update Cancelled\" showed"));
        session->key("Up");
        session->key("Escape");
        if (gap == 0) session->key("y");
        const ActiveWindow box = active("Update Cancelled");
        if (gap != 0) {
            std::this_thread::sleep_until(box.since + std::chrono::milliseconds(gap));
            session->key("y");
        }
        // A person reads the box before closing it: a "y" that answers it (a letter clicks its
        // button a tenth of a second later) has long done so.
        std::this_thread::sleep_until(box.since + kDeliberate);
        session->closeWindow(box);
        const ActiveWindow back = session->waitActive(
            [](const ActiveWindow& w) { return w.title == "Enter Match Results" || w.title == "Select Match"; },
            std::chrono::seconds(20));
        EXPECT_EQ(back.title, "Enter Match Results") << "\"y\" answered Yes: the form has gone";
        read(back);
        EXPECT_EQ(query(results, "SELECT count(*) FROM Results WHERE WRESTLED=1 AND BYEMATCH=0"), "0");
        if (HasFailure()) break;
    }
    session->key("Up");
    session->key("Escape");
    read(active("Update Cancelled"));
    session->key("Tab");
    session->key("alt+y");
    session->closeWindow(active("Select Match"));
    active("Korvath [Valley Open]");
    EXPECT_EQ(query(results, "SELECT MCH, WINNER, HOWENDED FROM Results WHERE WRESTLED=1 AND BYEMATCH=0"), "1|1|1")
        << "Yes, pressed deliberately, did not store the form's result";
}

}  // namespace
