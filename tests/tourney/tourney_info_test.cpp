// The tournament's information form: the reseed question of the bracket options, the 5th and
// 7th place switches, the locks once started, the required name, pictures and the ditto key.
#include "tourney_files_fixture.h"

#include "tourney/tourney_files/tourney_info.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>

using namespace testing_support;
using namespace core;
using namespace tourney;

namespace {

const char* const kTourneyInfo = "Tourney Info ...";
// The tournament's name entry; the outstanding wrestler's "Name:" shares its label.
constexpr ui::Id kTourneyName = 1;

// Builds a tournament with weight classes in chosen seed states, reads those states back after the
// form has run, finds controls in the window model, and can make saving the Misc record fail.
class TourneyInfoTest : public TourneyFilesTest {
protected:
    // Adds one weight class per entry of seeds, numbered from 1 and named from "101" on. An empty
    // list gives a tournament without weight classes.
    long tourneyWith(kf::Byte status, const std::vector<kf::Byte>& seeds, const std::string& name = "Info Open")
    {
        // This has to come first: addTourney points app.Weights at the tournament's own file and
        // creates it, and only then can the classes be added to it.
        const long position = addTourney({.name = name, .number = 1, .status = status});
        FileUse weights(app, app.Weights);
        short number = 0;
        for (kf::Byte seeded : seeds) {
            app.Weights.clearBuffer();
            app.Weights.rec.NUMBER = ++number;
            app.Weights.rec.CLASS = std::to_string(100 + number);
            app.Weights.rec.HASSEEDED = seeded;
            EXPECT_EQ(app.Weights.add(), kf::Ok);
        }
        return position;
    }

    // The seed states of the weight classes as text, such as "1 0", or "" when there are none. It
    // reads the tournament whose file names were set last.
    std::string seedStates()
    {
        FileUse weights(app, app.Weights);
        std::string out;
        EXPECT_EQ(app.Weights.set(), kf::Ok);
        while (app.Weights.next() == kf::Ok) out += (out.empty() ? "" : " ") + std::to_string(app.Weights.rec.HASSEEDED);
        return out;
    }

    // Stricter than taking the first match: a text found on no control or on several throws, so a
    // check can't quietly look at the wrong one. The reference points into the model and is good
    // only as long as the model is.
    static const ui::ControlState& byText(const ui::WindowModel& m, const std::string& text)
    {
        const std::vector<const ui::ControlState*> found = m.matches(text);
        if (found.size() != 1) throw std::logic_error("not one control " + text);
        return *found.front();
    }

    // The n-th control of a kind: the seeding-state line is the one prompt, the logo the
    // first image and the outstanding wrestler's picture the second.
    static const ui::ControlState& nth(const ui::WindowModel& m, ui::ControlKind kind, int n = 1)
    {
        // The count goes down only on controls of the wanted kind, because && skips --n for the
        // others. With n = 2 the first image brings it to 1 and the second to 0, which is the one
        // returned.
        for (const ui::ControlState& c : m.controls)
            if (c.kind == kind && --n == 0) return c;
        throw std::logic_error("no such control");
    }
    static const ui::ControlState& seedLine(const ui::WindowModel& m) { return nth(m, ui::ControlKind::Prompt); }

    // Makes every later update of a Misc row fail while reading still works. Call it after the
    // tournament has been added and before the form runs.
    void failMiscUpdates()
    {
        // The file is closed before a second connection changes its schema; runOn opens it again
        // for the form.
        app.Misc.close();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(app.Misc.name().c_str(), &db), SQLITE_OK);
        // The trigger lives in the database file, so it still applies once this connection is
        // closed. It stops updates, not inserts. A failed ASSERT here ends this helper and not the
        // test that called it.
        ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER injected BEFORE UPDATE ON Misc BEGIN SELECT RAISE(ABORT, 'injected'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
};

}  // namespace

TEST_F(TourneyInfoTest, ABracketOptionChangedOnceSeededForcesAReseedWhenAccepted)
{
    struct Case {
        const char* what;
        kf::Byte status;
        std::vector<kf::Byte> seeds;
        const char* option;  // its check box is set
        ui::Button answer;   // to "Must Reseed"; NoButton: not asked
        const char* later;   // another option changed afterwards, asking nothing
        kf::Byte storedStatus;
        const char* storedSeeds;
    };
    // The three texts are held in variables because line is compared with must by address further
    // down; a second literal with the same words might not be equal to it.
    const char* const none = "";
    const char* const some = "Some/All weights have been seeded";
    const char* const must = "Must Reseed all Weights";
    const Case cases[] = {
        {"nothing seeded", 1, {0, 0}, "Display 1st round byes?", ui::NoButton, nullptr, 1, "0 0"},
        {"only marked for reseeding", 1, {2, 0}, "Eliminate 7th Place Match?", ui::NoButton, nullptr, 1, "2 0"},
        {"status 2, accepted", 2, {1, 1}, "Display 1st round byes?", ui::Ok, "Advance 1st Round Losers", 1, "0 0"},
        {"status 2, refused", 2, {1, 1}, "Display 1st round byes?", ui::Cancel, nullptr, 2, "1 1"},
        {"one weight seeded", 1, {0, 1}, "Advance 1st Round Losers", ui::Ok, "Eliminate 5th Place Match?", 1, "0 0"},
        {"5th place", 2, {1}, "Eliminate 5th Place Match?", ui::Ok, "Display 1st round byes?", 1, "0"},
        {"print year", 2, {1, 1}, "Print year on bracket?", ui::NoButton, nullptr, 2, "1 1"},
        {"random byes", 2, {1, 1}, "Randomly Place Byes During Seeding", ui::NoButton, nullptr, 2, "1 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case adds tournament number 1 anew, so the shared file of the case before is
        // removed first.
        std::filesystem::remove(app.Misc.name());
        const long position = tourneyWith(c.status, c.seeds);
        // Seeded means a status of 2 or more, or at least one class in state 1. State 2, marked
        // for reseeding, doesn't count: status 1 with {2, 0} gives false, so no question is
        // expected and the line stays hidden.
        const bool seeded = c.status >= 2 || std::count(c.seeds.begin(), c.seeds.end(), 1) > 0;
        // The line expected after the change: the reseed warning once the question was accepted,
        // otherwise the text the form opened with. A refused question therefore leaves "Some/All
        // weights have been seeded".
        const char* line = c.answer == ui::Ok ? must : seeded ? some : none;
        // The messages of earlier cases stay in the list, so this case's are counted from here.
        const std::size_t messagesBefore = ui.messages().size();

        ui::WindowScript& s = ui.window(kTourneyInfo);
        // Capturing by reference is fine here, as the steps run inside runOn below, while this
        // iteration's variables still exist.
        s.inspect([&](const ui::WindowModel& m) {
            EXPECT_EQ(seedLine(m).visible, seeded);
            EXPECT_EQ(seedLine(m).text, seeded ? some : "");
        });
        s.check(c.option);
        // Queued just for the cases that expect the question, before the later option is set: once
        // a reseed has been accepted, a further bracket option must not ask again.
        if (c.answer != ui::NoButton) ui.message("Must Reseed").answer(c.answer);
        if (c.later) s.check(c.later);
        s.inspect([&](const ui::WindowModel& m) {
            EXPECT_EQ(seedLine(m).visible, *line != 0);
            EXPECT_EQ(seedLine(m).text, *line ? line : "");
            // Red and bold belong to the warning alone; the plain seeded text must not have both.
            EXPECT_EQ(seedLine(m).color == ui::colors::Red && seedLine(m).bold, line == must);
            EXPECT_EQ(byText(m, c.option).value.asNumber(), c.answer == ui::Cancel ? 0 : 1);  // Cancel puts it back
        });
        s.press("Ok");
        EXPECT_EQ(runOn(position, TourneyInfo), RequestCompleted);

        // Accepting takes status 2 back to 1 and clears the weight classes, so {1, 1} becomes "0
        // 0". Refusing or not being asked leaves both as they were, including a class already
        // marked 2.
        EXPECT_EQ(stored(position).STATUS, c.storedStatus);
        EXPECT_EQ(seedStates(), c.storedSeeds);
        ASSERT_EQ(ui.messages().size(), messagesBefore + (c.answer == ui::NoButton ? 0 : 1));
        if (c.answer != ui::NoButton) {
            EXPECT_EQ(ui.messages().back().box.text, "Change made will force you to|Reseed all weights!");
            EXPECT_EQ(ui.messages().back().box.buttons, ui::Ok | ui::Cancel);
            // Cancel is the default, so pressing Enter by habit does not throw the seeding away.
            EXPECT_EQ(ui.messages().back().box.defaultButton, ui::Cancel);
        }
        EXPECT_EQ(ui.leftovers(), "");
    }
}

TEST_F(TourneyInfoTest, ARestTimeChangeNeverAsks)
{
    // Status 2 with a seeded class is the state in which a bracket option would ask, so the
    // silence here is due to the field and not to the tournament.
    const long position = tourneyWith(2, {1});
    ui.window(kTourneyInfo).type("Min Time Between Matches:", "5").press("Ok");
    EXPECT_EQ(runOn(position, TourneyInfo), RequestCompleted);
    EXPECT_EQ(stored(position).RESTTIME, 5);
    EXPECT_EQ(stored(position).STATUS, 2);
    EXPECT_EQ(seedStates(), "1");
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(TourneyInfoTest, NoFifthPlaceMatchMeansNoSeventh)
{
    const long position = tourneyWith(1, {0});
    const char* const fifth = "Eliminate 5th Place Match?";
    const char* const seventh = "Eliminate 7th Place Match?";
    ui::WindowScript& s = ui.window(kTourneyInfo);
    s.inspect([&](const ui::WindowModel& m) { EXPECT_TRUE(m.isUsable(byText(m, seventh).id)); })
        .check(fifth)
        .inspect([&](const ui::WindowModel& m) {
            // Dropping the 5th place match ticks the 7th place box and locks it. Unticking the 5th
            // gives the box back to the user but leaves its tick.
            EXPECT_EQ(byText(m, seventh).value.asNumber(), 1);
            EXPECT_FALSE(m.isUsable(byText(m, seventh).id));
        })
        .check(fifth, false)
        .inspect([&](const ui::WindowModel& m) {
            EXPECT_EQ(byText(m, seventh).value.asNumber(), 1);  // cleared only by the user
            EXPECT_TRUE(m.isUsable(byText(m, seventh).id));
        })
        .check(fifth)
        .press("Ok");
    EXPECT_EQ(runOn(position, TourneyInfo), RequestCompleted);
    EXPECT_EQ(stored(position).SKIP5TH, 1);
    EXPECT_EQ(stored(position).SKIP7TH, 1);

    // Opened again with no 5th-place match, the 7th-place box stays locked.
    ui.window(kTourneyInfo)
        .inspect([&](const ui::WindowModel& m) { EXPECT_FALSE(m.isUsable(byText(m, seventh).id)); })
        .press("Cancel");
    EXPECT_EQ(runOn(position, TourneyInfo), RequestCancelled);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TourneyInfoTest, AStartedTournamentKeepsItsBracketOptions)
{
    // Status 3 is a started tournament. The five options that shape the bracket are locked, while
    // the printed year and the descriptive fields can still be changed and saved.
    const long position = tourneyWith(3, {1});
    ui.window(kTourneyInfo)
        .inspect([](const ui::WindowModel& m) {
            for (const char* option : {"Advance 1st Round Losers", "Eliminate 5th Place Match?", "Eliminate 7th Place Match?",
                                       "Display 1st round byes?", "Randomly Place Byes During Seeding"})
                EXPECT_FALSE(m.isUsable(byText(m, option).id)) << option;
            EXPECT_TRUE(m.isUsable(byText(m, "Print year on bracket?").id));
        })
        .type(kTourneyName, "Renamed Open")
        .type("Min Time Between Matches:", "12")
        .type("Tourney Mgr:", "Pat Doe")
        .press("Ok");
    EXPECT_EQ(runOn(position, TourneyInfo), RequestCompleted);
    const records::Misc saved = stored(position);
    EXPECT_EQ(saved.NAME, "Renamed Open");
    EXPECT_EQ(saved.RESTTIME, 12);
    EXPECT_EQ(saved.TOURNEYMGR, "Pat Doe");
    EXPECT_EQ(saved.STATUS, 3);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TourneyInfoTest, ABlankNameIsRefused)
{
    const long position = tourneyWith(1, {});
    // The name is emptied and the Location typed next, so leaving the name entry brings the first
    // notice and Ok the second. The form then stays open with the focus back on the name.
    ui.window(kTourneyInfo)
        .type(kTourneyName, "")
        .type("Location:", "Gym")
        .press("Ok")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.focus, kTourneyName); })
        .type(kTourneyName, "Named Again")
        .press("Ok");
    ui.message("N O T I C E").answer(ui::Ok, 2);  // on leaving the field and on Ok
    EXPECT_EQ(runOn(position, TourneyInfo), RequestCompleted);
    EXPECT_EQ(ui.messages().size(), 2u);
    EXPECT_GE(ui.beeps(), 2);
    EXPECT_EQ(stored(position).NAME, "Named Again");
    // Typed before the refusal and saved after it: refusing the name must not lose the other
    // entries.
    EXPECT_EQ(stored(position).LOCATION, "Gym");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TourneyInfoTest, WeightClassesStaySeededWhenTheRecordIsNotSaved)
{
    const long position = tourneyWith(2, {1, 1});
    // Comes after tourneyWith, so the record is already in the file and only the form's own save
    // fails.
    failMiscUpdates();
    ui.window(kTourneyInfo).check("Display 1st round byes?").press("Ok");
    ui.message("Must Reseed").answer(ui::Ok);
    ui.message("Update Operation Error").answer(ui::Ok);
    // No gives up on the save, and the form ends as cancelled.
    ui.message("Record Update Error").answer(ui::No);
    EXPECT_EQ(runOn(position, TourneyInfo), RequestCancelled);
    EXPECT_EQ(stored(position).STATUS, 2);
    EXPECT_EQ(stored(position).SHOWBYES, 0);
    // The reseed had been accepted, yet the classes keep their state because the record wasn't
    // saved. Clearing them anyway would leave status 2 on a tournament with nothing seeded.
    EXPECT_EQ(seedStates(), "1 1");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TourneyInfoTest, WeightClassesThatCannotBeReadAreReportedAndTheFormNotOpened)
{
    // A seed state too large for its field: the walk over the weight classes fails on it, so
    // whether any is seeded cannot be told.
    const long position = tourneyWith(1, {0, 0});
    // Written with plain SQL, since the record's own field could not hold 4000.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(app.Weights.name().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE Weights SET HASSEEDED = 4000 WHERE NUMBER = 2", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ui.message("Record Retrieval Error").answer(ui::Ok);
    runOn(position, TourneyInfo);
    EXPECT_EQ(ui.leftovers(), "");
    // The failure has to be reported before the window opens: without the seed states the form
    // can't know whether a bracket option must ask.
    EXPECT_FALSE(ui.wasSeen(kTourneyInfo));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].box.text.find("Weights"), std::string::npos) << ui.messages()[0].box.text;
    EXPECT_EQ(stored(position).STATUS, 1);
}

TEST_F(TourneyInfoTest, TheDittoKeyRecallsTheFieldAsTheFormLastCompletedIt)
{
    // Completing the form for this tournament is what gives the ditto key something to recall. The
    // second tournament's form, run in the same application, then takes its values from it.
    const long first = tourneyWith(1, {}, "First");
    ui.window(kTourneyInfo).type("Location:", "Field House").check("Print year on bracket?").press("Ok");
    EXPECT_EQ(runOn(first, TourneyInfo), RequestCompleted);

    const long second = addTourney({.name = "Second", .number = 2});
    // "Elsewhere" is typed first to show that the key replaces what is in the entry. On a check
    // box it recalls the tick in the same way.
    ui.window(kTourneyInfo)
        .type("Location:", "Elsewhere")
        .key("Location:", ui::Key::CtrlQuote)
        .key("Print year on bracket?", ui::Key::CtrlQuote)
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(byText(m, "Location:").shown, "Field House");
            EXPECT_EQ(byText(m, "Print year on bracket?").value.asNumber(), 1);
            EXPECT_EQ(m.find(kTourneyName)->shown, "Second");  // other fields keep their own value
        })
        .press("Ok");
    EXPECT_EQ(runOn(second, TourneyInfo), RequestCompleted);
    EXPECT_EQ(stored(second).LOCATION, "Field House");
    EXPECT_EQ(stored(second).BRKPRINTYEAR, 1);
    EXPECT_EQ(stored(second).NAME, "Second");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TourneyInfoTest, AChosenPictureIsKeptByItsNameInTheImagesFolderAndShown)
{
    const long position = tourneyWith(1, {});
    const std::filesystem::path images = temp.path() / "web" / "images";
    std::filesystem::create_directories(images);
    // The content is no JPEG, and the form is still expected not to report the image as missing.
    std::ofstream(images / "logo.jpg") << "not really a picture";

    // Used in the order the buttons are pressed: the first dialog, for the logo, returns the file,
    // and the second, for the wrestler's picture, is cancelled.
    ui.fileDialog("Choose a File").choose(images / "logo.jpg").cancel();
    ui.window(kTourneyInfo)
        .press("Select Tourney Logo")
        .inspect([&](const ui::WindowModel& m) {
            EXPECT_EQ(nth(m, ui::ControlKind::Image).value.asText(), (images / "logo.jpg").string());
            EXPECT_FALSE(nth(m, ui::ControlKind::Image).imageMissing);
            EXPECT_TRUE(nth(m, ui::ControlKind::Image, 2).value.asText().empty());
        })
        .press("Outstanding Wrestler's Pic")  // cancelled: nothing changes
        .press("Ok");
    EXPECT_EQ(runOn(position, TourneyInfo), RequestCompleted);
    // The record holds the bare file name, while the control shows it joined to the images folder.
    // The second run below has to rebuild that full path from the stored name.
    EXPECT_EQ(stored(position).LOGOFILENAME, "logo.jpg");
    EXPECT_TRUE(stored(position).OUTSTANDINGPICFILENAME.blank());
    ASSERT_EQ(ui.fileDialogs().size(), 2u);
    EXPECT_EQ(ui.fileDialogs()[0].request.folder, images);
    EXPECT_EQ(ui.fileDialogs()[0].request.filter, "JPEGs|*.jpg");

    // The next run shows it from the start.
    ui.window(kTourneyInfo)
        .inspect([&](const ui::WindowModel& m) {
            EXPECT_EQ(nth(m, ui::ControlKind::Image).value.asText(), (images / "logo.jpg").string());
        })
        .press("Cancel");
    EXPECT_EQ(runOn(position, TourneyInfo), RequestCancelled);
    EXPECT_EQ(ui.leftovers(), "");
}
