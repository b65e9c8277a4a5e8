// Creating a tournament: the classifications and the settings it starts with, the weight and
// format lists, the forced-bye notice, Ok through the summary to the built files, Cancel, and
// the failures that must leave nothing half-made.
#include "shell/recording_shell.h"
#include "tourney_fixture.h"
#include "frame/frame_menu.h"
#include "frame/main_frame.h"
#include "frame/start_program.h"
#include "tourney/new_tourney/classification_presets.h"
#include "tourney/new_tourney/new_tourney.h"
#include "tourney/new_tourney/new_weight_classes.h"
#include "tourney/tourney_files/team_scoring_setup.h"
#include "tourney/weights/update_weight_class.h"

#include "core/app/tourney_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace testing_support;
using namespace core;
using namespace tourney;

namespace {

// The tests script the windows first and then call NewTourney, or StartProgram in the last test,
// which plays the steps in order. The inspect steps run while the window is open, so they see
// half-way states of the buffers and files; the checks after the call see what is left behind. The
// fixture's helpers read the same app and ui that the form works on, so they open files only for
// their own scope. After each run leftovers() is compared with empty text, which ties the script
// to what the program really showed.
constexpr const char* kNewTourneyForm = NewTourneyCaption;
constexpr const char* kNewTourneyVerify = "Tournament Verification ...";
// noticesSaying compares the whole box text, so the bar is part of the match.
constexpr const char* kForcedByes = "Format has 'Force Byes'|Tourney converted to OPEN";

class NewTourneyTest : public TourneyTest {
protected:
    void SetUp() override
    {
        TourneyTest::SetUp();
        // Scripted here so that the tests name only the windows they act on. The Cancel test calls
        // NewTourney twice on this one line.
        ui.window("Creating Tourney ...");
    }

    // "103:1 112:2 ...", in number order; with formats "103:1=04:WB 3rd ...". The form's
    // buffer and walking place are left as they were.
    std::string classes(bool withFormats = false)
    {
        // The guard lasts only for this call, so the tests that expect a useCount of 0 after the
        // form closes are not upset by it.
        FileUse weights(app, app.Weights, FileUse::Directly);
        // The walk below overwrites the record buffer and moves the reading position. Both are
        // saved first because this runs inside inspect steps, while the form is still using them.
        const records::Weights kept = app.Weights.rec;
        const kf::Place place = app.Weights.savePlace();
        std::string out;
        EXPECT_EQ(app.Weights.set(records::WT_WTNUMBERKEY), kf::Ok);
        while (app.Weights.next() == kf::Ok) {
            const records::Weights& w = app.Weights.rec;
            // The separator goes in before every entry but the first: "103:1", then "103:1 112:2",
            // with no blank at the end, so tests can compare the full text.
            out += (out.empty() ? "" : " ") + w.CLASS.str() + ":" + std::to_string(w.NUMBER);
            if (withFormats) out += "=" + w.FORMATNAME.str();
        }
        app.Weights.rec = kept;
        app.Weights.restorePlace(place);
        return out;
    }

    // Where a format stands in the format list, which opens with the default format on its
    // first row.
    int formatRow(std::string_view name) const
    {
        // The names are put in upper case before sorting and searching, so the order and the match
        // do not depend on the case of a letter.
        std::vector<std::string> names;
        for (const records::FormatLayout& f : catalogue.formats) names.push_back(kf::upper(f.NAME.str()));
        std::sort(names.begin(), names.end());
        const auto at = [&](std::string_view n) {
            // An unknown name gives the size of the list instead of an error; the row check in
            // highlightFormat is what would show it.
            return std::find(names.begin(), names.end(), kf::upper(n)) - names.begin();
        };
        // Counts from the default format, which stands on row 1. If the default sorted at index 3
        // and the wanted name at index 7, the row would be 7 - 3 + 1 = 5. A name that sorts before
        // the default gives 0 or less, so only names from the default onward can be used.
        return int(at(name) - at(catalogue.formats.front().NAME.str())) + 1;
    }

    // Highlights a format in the format list, making sure it is the one meant.
    void highlightFormat(ui::WindowScript& form, std::string_view name)
    {
        const int row = formatRow(name);
        // The step runs later, when NewTourney plays the script and this function has returned. It
        // therefore holds its own copies of the row and the name; a captured string_view could
        // outlive its text.
        form.selectRow(NewTourneyFormatList, row).inspect([row, name = std::string(name)](const ui::WindowModel& w) {
            ASSERT_EQ(w.rowTexts(NewTourneyFormatList, row).at(0), name);
        });
    }

    long miscRecords()
    {
        // Opened just for the count, so this can be called both from an inspect step and after the
        // form has closed.
        FileUse misc(app, app.Misc, FileUse::Directly);
        return long(app.Misc.records());
    }

    // How many of tournament number's five files exist.
    // Made or being made (under its pending name).
    int filesOf(short number)
    {
        // The condition adds 1 per stem even if both the final and the pending name exist, so the
        // result stays between 0 and 5.
        int n = 0;
        for (const char* stem : {"wt", "rtl", "tm", "wrs", "xr"})
            n += kf::Session::exists(TourneyFilePath(app, stem, number)) ||
                         kf::Session::exists(core::PendingFileName(TourneyFilePath(app, stem, number), number))
                     ? 1
                     : 0;
        return n;
    }

    int noticesSaying(const std::string& text) const
    {
        // Counts over all messages since the test began, not since the last step, so expected
        // values in later steps include the earlier notices.
        return int(std::count_if(ui.messages().begin(), ui.messages().end(),
                                 [&](const ui::ShownMessage& m) { return m.box.text == text; }));
    }

    static bool usable(const ui::WindowModel& w, const char* control)
    {
        // The first control that matches the text decides, so a button's text and the title of a
        // radio group both work here.
        return w.isUsable(w.matches(control).at(0)->id);
    }

    // The class of the weight list's highlighted row (the list pages around it, so its row
    // number moves).
    static std::string highlighted(const ui::WindowModel& w)
    {
        // Selection 0 means that no row is highlighted and gives an empty text. Otherwise the
        // first column holds the class.
        const int row = w.find(NewTourneyWeightList)->selection;
        return row == 0 ? "" : w.rowTexts(NewTourneyWeightList, row).at(0);
    }
};

}  // namespace

// Reads the preset table directly, with no form or files, and checks it against its own radio
// texts.
TEST(NewTourneyPresets, NineClassificationsEachAsLongAsItsRadioSays)
{
    const std::span<const WeightClassification> presets = NewTourneyWeightPresets();
    ASSERT_EQ(presets.size(), 9u);
    for (const WeightClassification& c : presets) {
        SCOPED_TRACE(std::string(c.radioText));
        const std::string_view text = c.radioText;
        // Takes the text between the brackets. In "Scholastic (14)" the brackets stand at 11 and
        // 14, so it takes 14 - 11 - 1 = 2 characters from position 12: "14".
        const std::string said(text.substr(text.find('(') + 1, text.find(')') - text.find('(') - 1));
        // Custom has "?" for its count, which std::stoi would throw on; its count of 0 is checked
        // below instead.
        if (said != "?") {
            EXPECT_EQ(c.count(), std::stoi(said));
        }
        for (int i = 0; i < c.count(); ++i) {
            EXPECT_LE(c.classes[std::size_t(i)].size(), 3u);
            if (i > 0) {
                // Compared as numbers, because as text "103" would come before "65".
                EXPECT_LT(std::stoi(std::string(c.classes[std::size_t(i - 1)])),
                          std::stoi(std::string(c.classes[std::size_t(i)])));  // lightest first
            }
        }
    }
    // The classification constants count from 1, as the radios do, while the span counts from 0;
    // hence the - 1.
    EXPECT_EQ(presets[DefaultClassification - 1].radioText, "Scholastic (14)");
    EXPECT_EQ(presets[DefaultClassification - 1].classes[12], "215");
    EXPECT_EQ(presets[CustomClassification - 1].radioText, "Custom (?)");
    EXPECT_EQ(presets[CustomClassification - 1].count(), 0);
    // Index 0 and index 18 are the first and last of nineteen classes, the same ends the form test
    // expects after choosing "Jr High (19)".
    EXPECT_EQ(presets[2].classes[0], "65");
    EXPECT_EQ(presets[2].classes[18], "275");
}

// One long script: each inspect checks the state that the steps just before it made. Ok needs a
// name, a date and at least one class, and the steps take each of these away or add it in turn.
TEST_F(NewTourneyTest, TheFormOpensWithTheFourteenScholasticClassesAndOkWaitsForNameDateAndAClass)
{
    app.OpenTourneyPointer = 7;  // another tournament was open
    ui::WindowScript& form = ui.window(kNewTourneyForm);
    form.inspect([&](const ui::WindowModel& w) {
            // The last 1 is the first digit of 119, so this checks the formats of the first two
            // classes only; the next line checks all fourteen without formats.
            EXPECT_TRUE(classes(true).starts_with("103:1=04:WB 3rd 112:2=04:WB 3rd 1")) << classes(true);
            EXPECT_EQ(classes(), "103:1 112:2 119:3 125:4 130:5 135:6 140:7 145:8 152:9 160:10 171:11 189:12 "
                                 "215:13 285:14");
            EXPECT_EQ(w.chosenRadio(w.matches(" Weight Classifications").at(0)->id)->text, "Scholastic (14)");
            EXPECT_EQ(w.chosenRadio(w.matches("Tourney format").at(0)->id)->text, "Open");
            EXPECT_EQ(w.matches("Starting Match Number:").at(0)->shown, "1");
            EXPECT_EQ(w.rowTexts(NewTourneyWeightList, 1), (std::vector<std::string>{"103", "04:WB 3rd"}));
            EXPECT_EQ(w.find(NewTourneyFormatList)->selection, 1);
            EXPECT_EQ(w.rowTexts(NewTourneyFormatList, 1).at(0), "04:WB 3rd");  // the default format
            EXPECT_FALSE(usable(w, "Ok"));
        })
        .type("Name:", "Spring Open")
        .inspect([](const ui::WindowModel& w) { EXPECT_FALSE(usable(w, "Ok")); })
        .type("Date:", "March 2")
        .inspect([](const ui::WindowModel& w) { EXPECT_TRUE(usable(w, "Ok")); })
        .choose("Custom (?)")
        .inspect([&](const ui::WindowModel& w) {
            // classes() reads the weights file and the next line reads the list, so both must have
            // been emptied by the choice of Custom.
            EXPECT_EQ(classes(), "");
            EXPECT_TRUE(w.find(NewTourneyWeightList)->rows.empty());
            EXPECT_FALSE(usable(w, "Ok"));
        })
        .choose("Jr High (19)")
        .inspect([&](const ui::WindowModel& w) {
            EXPECT_EQ(classes(), "65:1 70:2 75:3 80:4 85:5 90:6 95:7 100:8 105:9 112:10 119:11 126:12 135:13 145:14 "
                                 "155:15 167:16 185:17 215:18 275:19");
            EXPECT_EQ(w.focus, NewTourneyWeightList);
            EXPECT_TRUE(usable(w, "Ok"));
        })
        .type("Name:", "")
        .inspect([&](const ui::WindowModel& w) {
            // Name, date and classes were complete a step ago, so this shows that Ok is judged
            // again when a field is emptied, not just when one is filled.
            EXPECT_FALSE(usable(w, "Ok"));
            // The count is still 1 after the opening list, the emptying by Custom and the build of
            // nineteen classes.
            EXPECT_EQ(ui.busyTimes(), 1);
        })
        // The sample of the highlighted format, shown under the format's name.
        .press("Print/View Sample")
        .press("Cancel");
    // These windows come up from the "Print/View Sample" press while the form is still open. They
    // are scripted apart from the form's chain because each window has its own script.
    ui.window("Setting Up Sample Tournament ...");
    ui.window("Setting up Bracket");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    NewTourney(app);
    EXPECT_EQ(ui.leftovers(), "");
    ASSERT_EQ(ui.printed().size(), 1u);
    // findText gives a null pointer when the text is not on the page, so these two lines show that
    // the sample has the format's name and a seeded place on its first page.
    EXPECT_NE(ui.printed()[0].document.pages.at(0).findText("04:WB 3rd"), nullptr);
    EXPECT_NE(ui.printed()[0].document.pages.at(0).findText("Seed-01 T01"), nullptr);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(ui.isBusy());
}

// With no format list there is no default format to give a class, so no classes are made, and a
// name and a date alone must not turn Ok on.
TEST_F(NewTourneyTest, WithoutACatalogueTheFormSaysSoOnceAndOpensWithoutWeightClasses)
{
    // Removed before NewTourney runs, so the form meets the lack of the file from its opening on.
    ASSERT_EQ(app.session.remove(app.Formats.name()), kf::Ok);
    ui.window(kNewTourneyForm)
        .inspect([&](const ui::WindowModel& w) {
            EXPECT_EQ(classes(), "");
            EXPECT_FALSE(usable(w, "Set All"));
            EXPECT_FALSE(usable(w, "Set One"));
        })
        .type("Name:", "Spring Open")
        .type("Date:", "March 2")
        .inspect([](const ui::WindowModel& w) { EXPECT_FALSE(usable(w, "Ok")); })
        .press("Cancel");
    ui.message("N O T I C E").answer(ui::Ok);
    NewTourney(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_EQ(ui.messages().size(), 1u);  // the default format cannot be read
    EXPECT_EQ(filesOf(1), 0);
}

// Both ways out run through the same changes and the same checks, so neither can leave behind what
// the other clears. The second pass also shows that the first left nothing that stops a new form.
TEST_F(NewTourneyTest, CancelOrTheCloseBoxLeavesNoTournamentOpenAndNoFileOfTheNewNumber)
{
    for (bool byCloseBox : {false, true}) {
        SCOPED_TRACE(byCloseBox ? "close box" : "Cancel");
        // Leftovers of an earlier tournament are put in the pointer and the buffer, so the values
        // checked after the form can only be right if leaving it resets them.
        app.OpenTourneyPointer = 7;
        app.Misc.rec.STATUS = records::TourneyStatus::EnteringResults;
        app.Misc.rec.NAME = "Last Year";
        // Changing a class opens the new number's wrestlers file as well.
        ui.window("Update Weight Class...").type("Wt Class:", "106").press("Ok");
        ui::WindowScript& form = ui.window(kNewTourneyForm);
        form.type("Name:", "Spring Open").selectRow(NewTourneyWeightList, 2).press("Change").inspect(
            [&](const ui::WindowModel& w) {
                // Row 2 was 112. The change to 106 keeps number 2, and 119 stays third.
                EXPECT_TRUE(classes().starts_with("103:1 106:2 119:3")) << classes();
                EXPECT_EQ(highlighted(w), "106");
                EXPECT_EQ(filesOf(1), 2);
            });
        if (byCloseBox)
            form.closeBox();
        else
            form.press("Cancel");
        NewTourney(app);
        EXPECT_EQ(ui.leftovers(), "");
        EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::UnOpened);
        EXPECT_EQ(app.Misc.rec.NAME, "Untitled");
        EXPECT_EQ(app.OpenTourneyPointer, 0);
        EXPECT_EQ(filesOf(1), 0);
        EXPECT_EQ(miscRecords(), 0);
        // Every file use must be given back when the form is left; a count above 0 would mean a
        // file still held open.
        for (long count : {app.Weights.useCount, app.Formats.useCount, app.Misc.useCount, app.wrestlers.useCount})
            EXPECT_EQ(count, 0);
    }
}

// Files of a number that belong to no tournament (a slot file lost) keep their number: the new
// tournament takes the next one, is made under its pending names, and Cancel leaves nothing of
// it and the other number's files as they were.
TEST_F(NewTourneyTest, FilesOfAnotherNumberKeepItAndCancelLeavesNothingOfTheNewOne)
{
    {
        // Adding a record creates the rtl and tm files of number 1. The block closes both before
        // the form looks for a free number.
        FileUse results(app, app.Results), teams(app, app.Team);
        app.Results.clearBuffer();
        app.Results.rec.BIGMATCH = 7;
        ASSERT_EQ(app.Results.add(), kf::Ok);
        app.Team.clearBuffer();
        app.Team.rec.NAME = "Central";
        ASSERT_EQ(app.Team.add(), kf::Ok);
    }
    ASSERT_EQ(filesOf(1), 2);
    ui.window("Update Weight Class...").type("Wt Class:", "106").press("Ok");
    ui.window(kNewTourneyForm)
        .selectRow(NewTourneyWeightList, 2)
        .press("Change")
        .inspect([&](const ui::WindowModel&) {
            EXPECT_EQ(filesOf(2), 2);  // the weights and wrestlers files
            // While the form is open the new files carry the pending ending; the final name must
            // not exist yet, as the next line checks.
            EXPECT_TRUE(kf::Session::exists(app.dataFolder() / "wt002.TPS.new002"));
            EXPECT_FALSE(kf::Session::exists(TourneyFilePath(app, "wt", 2)));
        })
        .press("Cancel");
    NewTourney(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_EQ(filesOf(2), 0);
    EXPECT_EQ(filesOf(1), 2);
    // The app's file names are set back to number 1 before the files are opened, so the counts
    // below come from the two files made at the start.
    SetTourneyFileNames(app, 1);
    FileUse results(app, app.Results), teams(app, app.Team);
    // One record in each shows that the contents were kept, not just the files.
    EXPECT_EQ(app.Results.records(), 1);
    EXPECT_EQ(app.Team.records(), 1);
}

TEST_F(NewTourneyTest, OkBuildsTheTournamentWithTheNewTourneySettingsAndCarriesOverWhatTheFormDoesNotSet)
{
    // The tournament read last: its contact block, championship facts, logo and notes stay
    // in the buffer; every setting of the new tournament is written over.
    records::Misc& m = app.Misc.rec;
    m.ORGANIZATION = "Central High";
    m.EMAIL = "coach@central.example";
    m.LAS_TEAMCHAMPION = "Westfield";
    m.NOW_FFTIME = 4200;
    m.LOGOFILENAME = "logo.jpg";
    m.NOTES = "Weigh-ins at 7";
    m.PRESSRELEASE = "Results follow";
    // These three elements lie past the ones a new tournament sets: ADPTS 1 and 2, BONUSPTS 1 to 8
    // and VERSIONNUM 1. They must keep their values.
    m.ADPTS(3).set(0.5);
    m.BONUSPTS(9).set(3);
    m.VERSIONNUM(2) = 12;
    // From here down each value differs from what the new tournament should get, such as 10
    // against 45 for RESTTIME or 3 against 6 for NUMPLACES, so a setting that was not written over
    // would show.
    m.LOCATION = "Old Gym";
    m.RESTTIME = 10;
    m.SKIP7TH = 0;
    m.NUMPLACES = 3;
    m.PLACEPTS(7).set(2);
    m.ALLSAMEFORMAT = 0;
    // A copy is needed, as m changes along with the buffer when NewTourney runs.
    const records::Misc before = m;

    ui.window(kNewTourneyForm)
        .inspect([&](const ui::WindowModel& w) { EXPECT_EQ(w.matches("Location:").at(0)->shown, ""); })
        .type("Name:", "Spring Open")
        .type("Location:", "Field House")
        .type("Date:", "March 2")
        .type("Starting Match Number:", "101")
        .press("Ok");
    ui.window(kNewTourneyVerify).press("Verified");
    NewTourney(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_TRUE(ui.messages().empty());

    ASSERT_NE(app.OpenTourneyPointer, 0);
    FileUse misc(app, app.Misc);
    // Reads the stored record back through the pointer, so the checks below are on what reached
    // the file and not on what was left in the buffer.
    ASSERT_EQ(app.Misc.getAt(app.OpenTourneyPointer), kf::Ok);
    const records::Misc& s = app.Misc.rec;
    EXPECT_EQ(s.NAME, "Spring Open");
    EXPECT_EQ(s.LOCATION, "Field House");
    EXPECT_EQ(s.DATE, "March 2");
    EXPECT_EQ(s.TOURNEYNUM, 1);
    EXPECT_EQ(s.STATUS, records::TourneyStatus::OpenNotFullySetup);
    EXPECT_EQ(s.ALLSAMEFORMAT, 1);
    EXPECT_EQ(s.VERSIONNUM(1), 33);

    struct Setting {
        const char* field;
        double stored, expected;
    };
    // All settings become doubles so that one loop can check them and name the field that fails.
    const std::vector<Setting> settings{
        {"AUTOSEED", double(s.AUTOSEED), records::SeedMethod::Automatic},
        {"RANDOMIZEBYES", double(s.RANDOMIZEBYES), 1},
        {"OPENTRNY", double(s.OPENTRNY), records::TourneyKind::OpenTourney},
        {"TEAMSCORES", double(s.TEAMSCORES), 1},
        {"SHOWBYES", double(s.SHOWBYES), 1},
        {"FORFEITBYES", double(s.FORFEITBYES), 0},
        {"SKIP5TH", double(s.SKIP5TH), 0},
        {"SKIP7TH", double(s.SKIP7TH), 1},
        {"BRKPRINTYEAR", double(s.BRKPRINTYEAR), 1},
        {"BRKPRINTRECORD", double(s.BRKPRINTRECORD), 1},
        {"RESTTIME", double(s.RESTTIME), 45},
        {"FIRSTADPTS", double(s.FIRSTADPTS), 1},
        {"FIRSTBONUSPTS", double(s.FIRSTBONUSPTS), 1},
        {"FIRSTADVANCE", double(s.FIRSTADVANCE), 1},
        {"NUMPLACES", double(s.NUMPLACES), 6},
        {"ADPTS[1]", s.ADPTS(1).toDouble(), 1},
        {"ADPTS[2]", s.ADPTS(2).toDouble(), 2},
        {"DOUBLEBONUS", double(s.DOUBLEBONUS), 0},
    };
    for (const Setting& x : settings) EXPECT_EQ(x.stored, x.expected) << x.field;
    // Six places score, in step with NUMPLACES 6. The arrays count from 0 and the record's fields
    // from 1, hence i - 1. Values such as 1.5 are exact in a double, so plain equality works.
    const double places[8] = {16, 12, 9, 7, 5, 3, 0, 0};
    const double bonus[8] = {0, 1, 1.5, 2, 2, 2, 2, 0};
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(s.PLACEPTS(i).toDouble(), places[i - 1]) << "PLACEPTS " << i;
        EXPECT_EQ(s.BONUSPTS(i).toDouble(), bonus[i - 1]) << "BONUSPTS " << i;
    }
    EXPECT_EQ(s.USERDEFINED, "UserDef");
    EXPECT_EQ(s.USERABBRV, "NA");

    EXPECT_EQ(s.ORGANIZATION, before.ORGANIZATION);
    EXPECT_EQ(s.EMAIL, before.EMAIL);
    EXPECT_EQ(s.LAS_TEAMCHAMPION, before.LAS_TEAMCHAMPION);
    EXPECT_EQ(s.NOW_FFTIME, before.NOW_FFTIME);
    EXPECT_EQ(s.LOGOFILENAME, before.LOGOFILENAME);
    EXPECT_EQ(s.NOTES, before.NOTES);
    EXPECT_EQ(s.PRESSRELEASE, before.PRESSRELEASE);
    EXPECT_EQ(s.ADPTS(3), before.ADPTS(3));
    EXPECT_EQ(s.BONUSPTS(9), before.BONUSPTS(9));
    EXPECT_EQ(s.VERSIONNUM(2), 12);

    // The five files are there, the matches numbered from the start typed.
    EXPECT_EQ(filesOf(1), 5);
    FileUse results(app, app.Results);
    // Walking by match number makes the first record the lowest one, which must be the start
    // typed, 101.
    EXPECT_EQ(app.Results.set(records::RTL_BIGMATCHKEY), kf::Ok);
    ASSERT_EQ(app.Results.next(), kf::Ok);
    EXPECT_EQ(app.Results.rec.BIGMATCH, 101);
    EXPECT_EQ(classes(), "103:1 112:2 119:3 125:4 130:5 135:6 140:7 145:8 152:9 160:10 171:11 189:12 215:13 285:14");
    // Misc and Results are not in this list because the test itself still holds them open.
    for (long count : {app.Weights.useCount, app.Formats.useCount, app.xRef.useCount, app.wrestlers.useCount})
        EXPECT_EQ(count, 0);
}

// Follows the forced-bye flag: Set All with a forcing format raises it and turns a team tournament
// to Open, Set One leaves it alone, and Set All with a plain format clears it. The notice is
// counted after each stage.
TEST_F(NewTourneyTest, TheForcedByeNoticeComesOncePerBuildingStepAndSetOneNeverClearsIt)
{
    const std::string forced = "12:Dbl Elim 8 Places", plain = "08:Single Elim 3rd";
    ui::WindowScript& form = ui.window(kNewTourneyForm);
    form.choose("Tourney format", "Team")
        .inspect([&](const ui::WindowModel& w) {
            // Choosing Team says nothing here, as every class still has the same default format.
            EXPECT_EQ(noticesSaying(kForcedByes), 0);
            EXPECT_FALSE(usable(w, "Set One"));  // a team tournament has one format
        });
    highlightFormat(form, forced);
    form.press("Set All")
        .inspect([&](const ui::WindowModel& w) {
            EXPECT_EQ(noticesSaying(kForcedByes), 1);  // fourteen classes, one notice
            EXPECT_EQ(app.Misc.rec.OPENTRNY, records::TourneyKind::OpenTourney);
            EXPECT_EQ(w.chosenRadio(w.matches("Tourney format").at(0)->id)->text, "Open");
            EXPECT_FALSE(usable(w, "Tourney format"));
            EXPECT_TRUE(usable(w, "Set One"));
            EXPECT_TRUE(classes(true).starts_with("103:1=12:Dbl Elim 8 Places 112:2=12:Dbl Elim 8 Places"))
                << classes(true);
        })
        .selectRow(NewTourneyWeightList, 3);
    highlightFormat(form, plain);
    form.press("Set One").selectRow(NewTourneyWeightList, 3);
    highlightFormat(form, forced);
    // Written by one step and read by later ones, so it lives outside the lambdas, which hold it
    // by reference until NewTourney returns.
    std::string chosen;
    form.press("Set One")
        .selectRow(NewTourneyWeightList, 4)
        .inspect([&](const ui::WindowModel& w) { chosen = highlighted(w); })
        .press("Set One")
        .inspect([&](const ui::WindowModel& w) {
            // Row 3 went to the plain format and back to the forcing one, and the class on row 4
            // was set too, but the count stays at 1 because the flag was already up.
            EXPECT_EQ(noticesSaying(kForcedByes), 1);
            EXPECT_FALSE(usable(w, "Tourney format"));
            EXPECT_EQ(highlighted(w), chosen);  // the highlight stays
        });
    highlightFormat(form, plain);
    form.press("Set All")
        .inspect([&](const ui::WindowModel& w) {
            EXPECT_EQ(noticesSaying(kForcedByes), 1);
            EXPECT_TRUE(usable(w, "Tourney format"));  // Set All cleared the flag
            EXPECT_EQ(highlighted(w), chosen);
        });
    highlightFormat(form, forced);
    form.press("Set All").choose("NCAA (10)").press("Cancel");
    // Three answers: the first Set All, the Set All after the flag was cleared, and the rebuild of
    // the ten classes.
    ui.message("Notice!").answer(ui::Ok, 3);
    NewTourney(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_EQ(noticesSaying(kForcedByes), 3);  // Set All, Set All, the rebuild
    // The total equals the count of forced-bye notices, so no other message was shown.
    EXPECT_EQ(ui.messages().size(), 3u);
}

// The second and fifth classes are given another format while the first keeps the default.
// Choosing Team must then bring them all back to the first one's format with a single message.
TEST_F(NewTourneyTest, ATeamTournamentTakesTheFirstClassFormatEverywhereAndSaysSoOnce)
{
    ui::WindowScript& form = ui.window(kNewTourneyForm);
    // Row 1 is left alone on purpose for this check: its format is the one that the others must
    // take.
    form.selectRow(NewTourneyWeightList, 2);
    highlightFormat(form, "08:Single Elim 3rd");
    std::string chosen;
    form.press("Set One")
        .selectRow(NewTourneyWeightList, 5)
        .inspect([&](const ui::WindowModel& w) { chosen = highlighted(w); })
        .press("Set One");
    form.inspect([&](const ui::WindowModel&) {
            EXPECT_TRUE(classes(true).starts_with("103:1=04:WB 3rd 112:2=08:Single Elim 3rd 1")) << classes(true);
        })
        .choose("Tourney format", "Team")
        .inspect([&](const ui::WindowModel& w) {
            EXPECT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages().back().box.text, "All formats changed to:  04:WB 3rd");
            EXPECT_EQ(ui.sounds().back(), ui::Sound::Exclamation);
            EXPECT_FALSE(usable(w, "Set One"));
            // The list holds just the rows it has loaded, so the file is walked as well, further
            // down, to reach every class.
            for (int row = 1; row <= int(w.find(NewTourneyWeightList)->rows.size()); ++row)
                EXPECT_EQ(w.rowTexts(NewTourneyWeightList, row).at(1), "04:WB 3rd");
            EXPECT_EQ(highlighted(w), chosen);
            FileUse weights(app, app.Weights, FileUse::Directly);
            // The walk overwrites the buffer the open form works with, so it is put back after the
            // loop.
            const records::Weights kept = app.Weights.rec;
            EXPECT_EQ(app.Weights.set(), kf::Ok);
            while (app.Weights.next() == kf::Ok) {
                EXPECT_EQ(app.Weights.rec.FORMATNAME, "04:WB 3rd");
                // The name, the pointer and the size belong together; changing only the name would
                // leave a class tied to its old format.
                EXPECT_EQ(app.Weights.rec.FORMATPTR, DefaultFormatPointer);
                EXPECT_EQ(app.Weights.rec.SIZE, 4);
            }
            app.Weights.rec = kept;
        })
        .choose("Tourney format", "Team")  // nothing differs now: nothing changes, nothing is said
        .press("Cancel");
    // Only one answer is scripted, although Team is chosen twice.
    ui.message("Notice!").answer(ui::Ok);
    NewTourney(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(NewTourneyTest, UpAndDownSwapNeighboursAndStopAtTheEnds)
{
    ui::WindowScript& form = ui.window(kNewTourneyForm);
    form.choose("NCAA (10)")
        .selectRow(NewTourneyWeightList, 1)
        .press(NewTourneyUpButton)
        .inspect([&](const ui::WindowModel&) {
            // Up on the first row has no neighbour to swap with: a sound is played and the order
            // stays.
            EXPECT_EQ(ui.sounds().back(), ui::Sound::Asterisk);
            EXPECT_TRUE(classes().starts_with("125:1 133:2 141:3")) << classes();
        })
        .selectRow(NewTourneyWeightList, 2)
        .press(NewTourneyDownButton)
        .inspect([&](const ui::WindowModel& w) {
            // The classes trade numbers, not just places in the list: 133 goes from 2 to 3 and 141
            // from 3 to 2.
            EXPECT_TRUE(classes().starts_with("125:1 141:2 133:3")) << classes();
            EXPECT_EQ(highlighted(w), "133");  // the moved class stays highlighted
        })
        .press(NewTourneyUpButton)
        .press(NewTourneyUpButton)
        .inspect([&](const ui::WindowModel& w) {
            // Two presses take 133 from 3 to 2, past 141, and then from 2 to 1, past 125.
            EXPECT_TRUE(classes().starts_with("133:1 125:2 141:3")) << classes();
            EXPECT_EQ(highlighted(w), "133");
        })
        .selectRow(NewTourneyWeightList, 10)
        .press(NewTourneyDownButton)
        .inspect([&](const ui::WindowModel&) {
            EXPECT_EQ(ui.sounds().back(), ui::Sound::Asterisk);
            // The two refused moves, one at each end; the three that worked made no such sound.
            EXPECT_EQ(std::count(ui.sounds().begin(), ui.sounds().end(), ui::Sound::Asterisk), 2);
            EXPECT_EQ(classes(), "133:1 125:2 141:3 149:4 157:5 165:6 174:7 184:8 197:9 285:10");
        })
        .press("Cancel");
    NewTourney(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_TRUE(ui.messages().empty());
}

// A Misc record whose files are gone still holds its number: the new tournament takes the next
// one instead of failing on the duplicate number.
TEST_F(NewTourneyTest, ANumberThatAMiscRecordWithoutFilesHoldsIsPassedOver)
{
    {
        // Stores only the record, so number 1 is taken in Misc while none of its files exist. The
        // block closes Misc before the form opens.
        FileUse misc(app, app.Misc);
        app.Misc.clearBuffer();
        app.Misc.rec.NAME = "Lost Files";
        app.Misc.rec.TOURNEYNUM = 1;
        ASSERT_EQ(app.Misc.add(), kf::Ok);
    }
    // Clears the record just added, since the form carries over buffer fields that it does not
    // set.
    app.Misc.clearBuffer();
    ui.window(kNewTourneyForm).type("Name:", "Spring Open").type("Date:", "March 2").press("Ok");
    ui.window(kNewTourneyVerify).press("Verified");
    NewTourney(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(filesOf(1), 0);
    EXPECT_EQ(filesOf(2), 5);
    EXPECT_EQ(miscRecords(), 2);
    EXPECT_EQ(app.Misc.rec.TOURNEYNUM, 2);
    // The app's file names must end on the final name of number 2, not on the pending one.
    EXPECT_EQ(app.xRef.name(), TourneyFilePath(app, "xr", 2));
    // Looks through the whole data folder, so a pending file left under any number would be found.
    for (const auto& e : std::filesystem::directory_iterator(app.dataFolder()))
        EXPECT_EQ(e.path().string().find(".new"), std::string::npos) << e.path();
}

// One form session goes through a number refused as typed, a cancelled summary, a refused build
// and then a good one, so each failure must leave the form able to go on.
TEST_F(NewTourneyTest, ATournamentTheBuilderRefusesLeavesNoRecordAndTheFormOpenToMendIt)
{
    ui.window(kNewTourneyForm)
        .type("Name:", "Spring Open")
        .type("Date:", "March 2")
        .type("Starting Match Number:", "40000")  // beyond every bout number: refused as typed
        .inspect([&](const ui::WindowModel& w) {
            // 40000 is above 32767, the top bout number here. The beep comes at the field, which
            // goes back to 1.
            EXPECT_EQ(ui.beeps(), 1);
            EXPECT_EQ(w.matches("Starting Match Number:").at(0)->shown, "1");
        })
        .type("Starting Match Number:", "32767")
        .press("Ok")  // the summary cancelled: back in the form, nothing stored
        .inspect([&](const ui::WindowModel&) { EXPECT_EQ(miscRecords(), 0); })
        .press("Ok")  // the bouts would pass 32767
        .inspect([&](const ui::WindowModel&) {
            EXPECT_EQ(miscRecords(), 0);
            EXPECT_EQ(app.OpenTourneyPointer, 0);
            // One file stays while the form is open, since its weight classes are still needed for
            // the next try; whatever the refused build added is gone.
            EXPECT_EQ(filesOf(1), 1);
        })
        .type("Starting Match Number:", "1")
        .press("Ok");
    // The three presses of Ok open the summary three times: the first is cancelled, the second
    // leads to the refused build and the third to the good one.
    ui.window(kNewTourneyVerify).press("Cancel").press("Verified").press("Verified");
    ui.message("N O T I C E").answer(ui::Ok);
    NewTourney(app);
    EXPECT_EQ(ui.leftovers(), "");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].box.text.find("would end at"), std::string::npos);
    EXPECT_EQ(miscRecords(), 1);
    EXPECT_NE(app.OpenTourneyPointer, 0);
    // The typed name outlasted the failed attempts; only the starting number had to be changed.
    EXPECT_EQ(app.Misc.rec.NAME, "Spring Open");
    EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::OpenNotFullySetup);
    EXPECT_EQ(filesOf(1), 5);
}

// The Misc record makes the tournament: a pending file that then cannot move into place (a
// folder in its way) keeps every file of it, the message names the file and says so, no
// tournament is open, and the next start puts the files in place.
TEST_F(NewTourneyTest, AMoveThatFailsAfterTheMiscAddKeepsTheTournamentForTheNextStart)
{
    const std::filesystem::path inTheWay = TourneyFilePath(app, "wt", 1);
    // The folder is given one inside it, so that it is not empty and a file cannot simply be moved
    // over it.
    std::filesystem::create_directories(inTheWay / "in the way");
    ui.window(kNewTourneyForm).type("Name:", "Spring Open").type("Date:", "March 2").press("Ok");
    ui.window(kNewTourneyVerify).press("Verified");
    ui.message("File Access Error").answer(ui::Ok);
    NewTourney(app);
    EXPECT_EQ(ui.leftovers(), "");
    const std::string text = ui.messages().back().box.text;
    EXPECT_NE(text.find("File (" + inTheWay.string() + ") could not be opened."), std::string::npos) << text;
    EXPECT_NE(text.find("|The tournament is made: its files are kept, and the next start puts them in place."),
              std::string::npos)
        << text;
    EXPECT_EQ(app.OpenTourneyPointer, 0);
    EXPECT_EQ(miscRecords(), 1);
    // filesOf counts pending names too, so this shows that nothing was lost, not that the files
    // are in place.
    EXPECT_EQ(filesOf(1), 5);

    std::filesystem::remove_all(inTheWay);
    // Calls the step itself in place of a full program start, once the folder is out of the way.
    core::FinishPendingTourneys(app);
    for (const char* stem : {"wt", "rtl", "tm", "wrs", "xr"}) {
        SCOPED_TRACE(stem);
        // Each file must be under its final name and no longer under the pending one, which shows
        // a move and not a copy.
        EXPECT_TRUE(kf::Session::exists(TourneyFilePath(app, stem, 1)));
        EXPECT_FALSE(kf::Session::exists(core::PendingFileName(TourneyFilePath(app, stem, 1), 1)));
    }
}

namespace {

// The current folder is the program folder while it lives.
class CurrentFolder {
public:
    // The old folder is read in the initializer list, before the body changes it.
    explicit CurrentFolder(const std::filesystem::path& folder) : before_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    // Runs also when a failed ASSERT leaves the test early, so the tests that follow start in the
    // old folder.
    ~CurrentFolder() { std::filesystem::current_path(before_); }
    // Not copyable, because each copy would set the folder back when it ended.
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path before_;
};

// The splash and the update notice pass; the frame runs the returned script.
ui::WindowScript& frameOf(ui::ScriptedRuntime& runtime)
{
    // Both windows come up before the frame. One needs a click and the other closes on its timer.
    runtime.window("Korvath").click();
    runtime.window("Korvath ...").tickUntilClosed();
    return runtime.window(krv7::FrameCaption);
}

}  // namespace

// Makes a tournament in one run and opens it in a second run with a new App and a new runtime. The
// two share only the folder and the shell, so the tournament the second run shows must come from
// the files.
TEST_F(NewTourneyTest, ATournamentMadeInTheFrameOpensAgainAfterTheProgramStartsAnew)
{
    // Ends with the test body, before the fixture is taken down, so the temporary folder is no
    // longer the current one when it goes.
    CurrentFolder in(temp.path());  // holds the catalogue in data/
    shell::RecordingShell shell;
    app.ShippedFolder = temp.path();
    frameOf(ui)
        .menu("File > New Tourney")
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(w.caption, "Korvath [Spring Open]"); })
        .menu("File > Exit");
    ui.window(kNewTourneyForm).type("Name:", "Spring Open").type("Date:", "March 2").press("Ok");
    ui.window(kNewTourneyVerify).press("Verified");
    EXPECT_EQ(krv7::StartProgram(app, shell), 0);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_TRUE(ui.messages().empty());

    ui::ScriptedRuntime again;
    App next(again);
    next.ShippedFolder = temp.path();
    frameOf(again)
        .inspect([](const ui::WindowModel& w) {
            // A new start opens nothing by itself: the caption is untitled and the results menu
            // stays hidden until a tournament is chosen.
            EXPECT_EQ(w.caption, "Korvath [Untitled]");
            EXPECT_FALSE(w.isMenuShown(krv7::kResultsMenu));
        })
        .menu("File > Open Tourney")
        .inspect([&](const ui::WindowModel& w) {
            EXPECT_EQ(w.caption, "Korvath [Spring Open]");
            EXPECT_TRUE(w.isMenuShown(krv7::kResultsMenu));  // the menus of status 1
            EXPECT_EQ(next.Misc.rec.STATUS, records::TourneyStatus::OpenNotFullySetup);
        })
        .menu("File > Exit");
    again.window("Select Tournament")
        .inspect([](const ui::WindowModel& w) {
            // The list is found by its kind, so the test does not depend on the control's name.
            // The check for null comes before its rows are read.
            const ui::ControlState* list = nullptr;
            for (const ui::ControlState& c : w.controls)
                if (c.kind == ui::ControlKind::List) list = &c;
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->rows.size(), 1u);
            EXPECT_EQ(w.rowTexts(list->id, 1), (std::vector<std::string>{"Spring Open", "March 2"}));
        })
        .press("Select");
    EXPECT_EQ(krv7::StartProgram(next, shell), 0);
    EXPECT_EQ(again.leftovers(), "");
    EXPECT_TRUE(again.messages().empty());

    ASSERT_NE(next.OpenTourneyPointer, 0);
    EXPECT_EQ(next.Misc.rec.TOURNEYNUM, 1);
    FileUse weights(next, next.Weights);
    // After the opening, the app's file names must point to number 1, where the first run stored
    // its files.
    EXPECT_EQ(next.Weights.name(), TourneyFilePath(next, "wt", 1));
    // The fourteen Scholastic classes of the first run, which the script never changed.
    EXPECT_EQ(next.Weights.records(), 14);
    FileUse slots(next, next.xRef);
    EXPECT_GT(next.xRef.records(), 0);
}
