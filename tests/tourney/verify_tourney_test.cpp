// The tournament check: its summary lines, printing them, and every way out leaving no
// scratch file and every use counter as it was.
#include "tourney_fixture.h"
#include "tourney/verify/verify_tourney.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace testing_support;
using namespace core;
using namespace tourney;

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kVerification = "Tournament Verification ...";

// The rows of the window's list as "label|value".
Lines shownRows(const ui::WindowModel& w)
{
    Lines rows;
    // Walks the controls in the window's own order, so the rows of more than one list would run
    // together in the result.
    for (const ui::ControlState& c : w.controls) {
        if (c.kind != ui::ControlKind::List) continue;
        // Row numbers passed to rowTexts start at 1, not 0, hence the inclusive upper bound. A row
        // with an empty label comes out as "|112: ...", and at() throws if a row has fewer than
        // two cells.
        for (int row = 1; row <= int(c.rows.size()); ++row) {
            const Lines cells = w.rowTexts(c.id, row);
            rows.push_back(cells.at(0) + "|" + cells.at(1));
        }
    }
    return rows;
}

class VerifyTourneyTest : public TourneyTest {
protected:
    // The base set-up runs first because the lines after it write into the record buffers of the
    // app it prepares.
    void SetUp() override
    {
        TourneyTest::SetUp();
        // The name is 61 characters long, so a test can tell the full name from the first forty
        // characters that shortName() returns.
        app.Misc.rec.NAME = std::string(30, 'N') + std::string(10, 'o') + "-cut off from here on";
        app.Misc.rec.DATE = "February 10, 2024";
        app.Misc.rec.TOURNEYNUM = 7;
    }

    // Gives a weight class another number (the list's Up and Down do this).
    void renumber(const std::string& cls, short number)
    {
        FileUse weights(app, app.Weights);
        // Clears the buffer before setting the key, so the lookup by class depends on nothing left
        // from an earlier record. put() then writes back the record that get() has just read. A
        // failed ASSERT leaves only this helper, and the calling test goes on.
        app.Weights.clearBuffer();
        app.Weights.rec.CLASS = cls;
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
        app.Weights.rec.NUMBER = number;
        ASSERT_EQ(app.Weights.put(), kf::Ok);
    }

    bool scratchFileLeft() const { return kf::Session::exists(app.dataFolder() / "show.TPS"); }

    // The first forty characters of the NAME set in SetUp, which is all that the list's name line
    // shows. The two must be changed together.
    std::string shortName() const { return std::string(30, 'N') + std::string(10, 'o'); }
};

}  // namespace

TEST_F(VerifyTourneyTest, FourteenWeightClassesGiveEighteenLinesInNumberOrder)
{
    // The last class, 275, goes to the front and the first, 103, to the end, so a list in the
    // order of adding or of class name would not match.
    const std::vector<std::pair<std::string, std::string>> classes{
        {"103", "04:WB 3rd"}, {"112", "08:Single Elim 3rd"}, {"119", "16:Single Elim 3rd"},
        {"125", "16:WB 3rd, Cons 5th"}, {"130", "08:Dbl Elim 8 Places"}, {"135", "08:Dbl Elim 6 Places"}, {"140", "08:Dbl Elim 4 Places"},
        {"145", "16:Dbl Elim 8 Places"}, {"152", "16:Dbl Elim 6 Places"}, {"160", "16:Dbl Elim 4 Places"},
        {"171", "32:Dbl Elim 8 Places"}, {"189", "32:Dbl Elim 6 Places"}, {"215", "32:Dbl Elim 4 Places"},
        {"275", "64:Dbl Elim 8 Places"}};
    addWeights(classes);
    // Number order, not the order the classes were added in.
    renumber("103", 99);
    // Parking 103 at 99 has freed number 1 for 275, which in turn frees 14 for 103. The two
    // classes never hold the same number at once.
    renumber("275", 1);
    renumber("103", 14);
    app.Misc.rec.OPENTRNY = records::TourneyKind::TeamTourney;

    // A scratch file left behind by an earlier run is replaced.
    {
        // The inner block ends this use of the file before VerifyTourney runs, so the check meets
        // a closed file with one old record in it. That record's text would appear as an extra row
        // if it survived.
        FileUse old(app, app.ShowBrackets);
        app.ShowBrackets.clearBuffer();
        app.ShowBrackets.rec.NUM = 1;
        app.ShowBrackets.rec.LINE(1) = "left over";
        ASSERT_EQ(app.ShowBrackets.add(), kf::Ok);
    }

    // Four heading lines plus fourteen classes make the eighteen rows. Only the first class
    // carries the "Weight Classes:" label.
    Lines expected{"Tourney Name:|" + shortName(), "Tourney Date:|February 10, 2024", "Tourney #|7",
                   "Tourney type:|Team", "Weight Classes:|275: 64:Dbl Elim 8 Places"};
    // Indexes 1 to 12 are the classes that kept their places, 112 to 215. Index 13 is already in
    // the list above and index 0 follows below.
    for (std::size_t i = 1; i < 13; ++i) expected.push_back("|" + classes[i].first + ": " + classes[i].second);
    expected.push_back("|103: 04:WB 3rd");
    // The script is laid down before the call, since VerifyTourney does not return until its
    // window has been answered.
    ui.window(kVerification)
        .inspect([&](const ui::WindowModel& w) { EXPECT_EQ(shownRows(w), expected); })
        .press("Verified");
    EXPECT_EQ(VerifyTourney(app), 1);
    EXPECT_FALSE(scratchFileLeft());
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(VerifyTourneyTest, EveryWayOutRemovesTheScratchFileAndGivesTheFilesBack)
{
    addWeights({{"103", "04:WB 3rd"}, {"112", "08:Single Elim 3rd"}});
    // The printed page opens with the full name and the date, then repeats the six list rows with
    // label and value joined by a space. A row without a label prints its value alone.
    const Lines printedLines{std::string(app.Misc.rec.NAME.str()),
                             "February 10, 2024",
                             "Tourney Name: " + shortName(),
                             "Tourney Date: February 10, 2024",
                             "Tourney # 7",
                             "Tourney type: Open",
                             "Weight Classes: 103: 04:WB 3rd",
                             "112: 08:Single Elim 3rd"};

    // `result` is what VerifyTourney must return, 1 only after Verified. `printed` is how many
    // documents the case adds to the printer's record.
    struct Case {
        const char* name;
        std::function<void()> script;
        kf::Byte result;
        std::size_t printed;
    };
    // Scripts the three windows that printing passes through, in the order they appear. `choice`
    // is the button pressed in the preview: "Print" puts out a document and "Exit" none. The
    // caller must script the verification window again, because the check returns to it.
    const auto print = [&](const char* choice) {
        ui.window(kVerification).press("&Print");
        ui.window("Generating Report").tickUntilClosed();
        ui.window("Report Preview").press(choice);
    };
    const Case cases[] = {
        {"Cancel", [&] { ui.window(kVerification).press("Cancel"); }, 0, 0},
        {"close box", [&] { ui.window(kVerification).closeBox(); }, 0, 0},
        {"Verified", [&] { ui.window(kVerification).press("Verified"); }, 1, 0},
        {"Print, preview only, then Cancel",
         [&] {
             print("Exit");
             ui.window(kVerification).press("Cancel");
         },
         0, 0},
        {"Print, then Verified",
         [&] {
             print("Print");
             ui.window(kVerification)
                 .inspect([](const ui::WindowModel& w) { EXPECT_EQ(shownRows(w).size(), 6u); })
                 .press("Verified");
         },
         1, 1},
        {"the list cannot read its lines",
         [&] {
             // Closing the scratch file while the window is up makes the read behind Print fail.
             // The check then reports the error and ends with 0, without reaching the report
             // windows.
             ui.window(kVerification).inspect([&](const ui::WindowModel&) { app.ShowBrackets.close(); }).press("&Print");
             ui.message("Record Retrieval Error").answer(ui::Ok);
         },
         0, 0},
    };

    // The caller's list holds its weights file and the class it shows.
    FileUse weights(app, app.Weights);
    // Loads class 112 into the shared Weights buffer and keeps a copy, so each case can prove that
    // the check, which reads through the same file, puts the caller's record back.
    app.Weights.rec.CLASS = "112";
    ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
    const records::Weights shownClass = app.Weights.rec;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The printed documents add up over the cases, so each case is measured against the count
        // before it.
        const std::size_t printedBefore = ui.printed().size();
        c.script();
        EXPECT_EQ(VerifyTourney(app), c.result);
        EXPECT_FALSE(scratchFileLeft());
        EXPECT_EQ(app.ShowBrackets.useCount, 0);
        EXPECT_FALSE(app.ShowBrackets.isOpen());
        EXPECT_EQ(app.Misc.useCount, 0);
        // The one remaining use is the guard held by this test. Zero would mean the check had
        // closed a file its caller still needs.
        EXPECT_EQ(app.Weights.useCount, 1);
        EXPECT_TRUE(app.Weights.isOpen());
        EXPECT_EQ(app.Weights.rec, shownClass);
        // Must stop the test on a mismatch, since back() below needs at least one document.
        ASSERT_EQ(ui.printed().size(), printedBefore + c.printed);
        if (c.printed != 0) {
            EXPECT_EQ(ui.printed().back().document.pages.at(0).readLines(), printedLines);
        }
        // Checked inside the loop so that an unplayed step is blamed on its own case and cannot
        // answer the next one.
        EXPECT_EQ(ui.leftovers(), "");
    }
}
