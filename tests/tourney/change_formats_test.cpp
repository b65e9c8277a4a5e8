// Change Formats: the copy of the open tournament made in a window that never writes the
// source, the classifications and arrows of its weights list, Ok through the summary to the
// built copy, and Cancel, the warning and a copy that cannot be built, each leaving the source
// tournament open exactly as it was.
#include "tourney_fixture.h"
#include "brackets/builders/tourney_builders.h"
#include "tourney/change_formats/copy_tourney.h"
#include "tourney/new_tourney/classification_presets.h"
#include "tourney/weights/update_weight_class.h"

#include "core/app/tourney_numbers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace testing_support;
using namespace tourney;

namespace {

constexpr const char* kForm = CopyTourneyCaption;
constexpr const char* kWarning = "Change Formats...";
constexpr const char* kVerify = "Tournament Verification ...";

std::string bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ChangeFormatsTest : public TourneyTest {
protected:
    // Tournament 1, open: three classes built with their matches and "Bye" lines, a team and a
    // wrestler in each class.
    void makeSource(kf::Byte kind = records::TourneyKind::OpenTourney)
    {
        app.Misc.rec.OPENTRNY = kind;
        addWeights({{"103", "16:Dbl Elim 6 Places"}, {"112", "08:Dbl Elim 6 Places"}, {"119", "04:WB 3rd"}});
        ui.window("Creating Tourney ...");
        ASSERT_TRUE(brackets::CreateNewTourneyFiles(app, 1));
        {
            core::FileUse team(app, app.Team);
            app.Team.clearBuffer();
            app.Team.rec.NAME = "Central";
            app.Team.rec.ABBRV = "CEN";
            ASSERT_EQ(app.Team.add(), kf::Ok);
        }
        {
            core::FileUse wrestlers(app, app.wrestlers);
            for (const auto& [name, cls] : std::map<std::string, std::string>{
                     {"Al Adams", "103"}, {"Bo Baker", "112"}, {"Cy Cole", "119"}}) {
                app.wrestlers.clearBuffer();
                app.wrestlers.rec.NAME = name;
                app.wrestlers.rec.WEIGHT = cls;
                app.wrestlers.rec.TEAM = "CEN";
                ASSERT_EQ(app.wrestlers.add(), kf::Ok);
            }
        }
        core::FileUse misc(app, app.Misc);
        app.Misc.clearBuffer();
        app.Misc.rec.NAME = "Spring Open";
        app.Misc.rec.LOCATION = "Central HS";
        app.Misc.rec.DATE = "March 2";
        app.Misc.rec.TOURNEYNUM = 1;
        app.Misc.rec.OPENTRNY = kind;
        app.Misc.rec.STATUS = records::TourneyStatus::OpenNotFullySetup;
        app.Misc.rec.VERSIONNUM(1) = 33;
        app.Misc.rec.RESTTIME = 45;
        ASSERT_EQ(app.Misc.add(), kf::Ok);
        app.OpenTourneyPointer = long(app.Misc.position());
        source_ = app.Misc.rec;
    }

    // As the tournament is while it is run: seeded, its layouts trimmed, bouts wrestled.
    void startSource()
    {
        {
            core::FileUse weights(app, app.Weights);
            EXPECT_EQ(app.Weights.set(), kf::Ok);
            while (app.Weights.next() == kf::Ok) {
                app.Weights.rec.HASSEEDED = records::SeedState::Seeded;
                app.Weights.rec.MAXWIDE = 1;
                ASSERT_EQ(app.Weights.put(), kf::Ok);
            }
        }
        {
            core::FileUse results(app, app.Results);
            EXPECT_EQ(app.Results.set(), kf::Ok);
            for (int n = 0; n < 3 && app.Results.next() == kf::Ok; ++n) {
                app.Results.rec.WRESTLED = 1;
                app.Results.rec.WINNER = 1;
                ASSERT_EQ(app.Results.put(), kf::Ok);
            }
        }
        core::FileUse misc(app, app.Misc);
        ASSERT_EQ(app.Misc.getAt(app.OpenTourneyPointer), kf::Ok);
        app.Misc.rec.STATUS = records::TourneyStatus::EnteringResults;
        ASSERT_EQ(app.Misc.put(), kf::Ok);
        source_ = app.Misc.rec;
    }

    // Every record of a file, in record order; the buffer and walk are the file's own again.
    template <class R>
    std::vector<R> all(core::DataFile<R>& file)
    {
        core::FileUse use(app, file, core::FileUse::Directly);
        const R kept = file.rec;
        const kf::Place place = file.savePlace();
        std::vector<R> out;
        EXPECT_EQ(file.set(), kf::Ok);
        while (file.next() == kf::Ok) out.push_back(file.rec);
        file.rec = kept;
        file.restorePlace(place);
        return out;
    }

    std::filesystem::path wrestlerCopy() const { return app.dataFolder() / CopyTourneyWrestlerCopy; }

    // Made or being made (under its pending name).
    int filesOf(short number)
    {
        int n = 0;
        for (const char* stem : {"wt", "rtl", "tm", "wrs", "xr"})
            n += kf::Session::exists(core::TourneyFilePath(app, stem, number)) ||
                         kf::Session::exists(core::PendingFileName(core::TourneyFilePath(app, stem, number), number))
                     ? 1
                     : 0;
        return n;
    }

    // "103:1 112:2 ..." of the weights file the App names, in number order.
    std::string classes()
    {
        core::FileUse weights(app, app.Weights, core::FileUse::Directly);
        const records::Weights kept = app.Weights.rec;
        const kf::Place place = app.Weights.savePlace();
        std::string out;
        EXPECT_EQ(app.Weights.set(records::WT_WTNUMBERKEY), kf::Ok);
        while (app.Weights.next() == kf::Ok)
            out += (out.empty() ? "" : " ") + app.Weights.rec.CLASS.str() + ":" + std::to_string(app.Weights.rec.NUMBER);
        app.Weights.rec = kept;
        app.Weights.restorePlace(place);
        return out;
    }

    // The source tournament is open exactly as before, and nothing of a copy is left.
    void expectSourceAsItWas()
    {
        EXPECT_EQ(app.Misc.rec.NAME, source_.NAME);
        EXPECT_EQ(app.Misc.rec.TOURNEYNUM, 1);
        EXPECT_EQ(app.Misc.rec.OPENTRNY, source_.OPENTRNY);
        EXPECT_EQ(app.Misc.rec.STATUS, source_.STATUS);
        EXPECT_EQ(app.Misc.rec.BRKPRINTYEAR, 0);
        EXPECT_EQ(app.Misc.rec.BRKPRINTRECORD, 0);
        EXPECT_EQ(app.OpenTourneyPointer, 2);
        for (const char* stem : {"wt", "rtl", "tm", "wrs", "xr"}) {
            const kf::FileBase* named = nullptr;
            for (const kf::FileBase* f : std::initializer_list<const kf::FileBase*>{&app.Weights, &app.Results, &app.Team,
                                                                                   &app.wrestlers, &app.xRef})
                if (f->name() == core::TourneyFilePath(app, stem, 1)) named = f;
            EXPECT_NE(named, nullptr) << stem;
        }
        EXPECT_EQ(filesOf(2), 0);
        EXPECT_FALSE(std::filesystem::exists(wrestlerCopy()));
        EXPECT_EQ(all(app.Misc).size(), 1u);
        EXPECT_EQ(app.Weights.useCount + app.wrestlers.useCount + app.Misc.useCount + app.Formats.useCount, 0);
    }

    records::Misc source_;
};

}  // namespace

// Not New Tourney's table: both Scholastic lists end with 275, the junior-high list has 18.
TEST(ChangeFormatsPresets, NineClassificationsEachAsLongAsItsRadioSays)
{
    const std::span<const WeightClassification> presets = ChangeFormatsWeightPresets();
    ASSERT_EQ(presets.size(), 9u);
    for (const WeightClassification& c : presets) {
        SCOPED_TRACE(std::string(c.radioText));
        const std::string_view text = c.radioText;
        const std::string said(text.substr(text.find('(') + 1, text.find(')') - text.find('(') - 1));
        if (said != "?") {
            EXPECT_EQ(c.count(), std::stoi(said));
        }
        EXPECT_LE(c.count(), 19);
        for (int i = 1; i < c.count(); ++i)
            EXPECT_LT(std::stoi(std::string(c.classes[std::size_t(i - 1)])), std::stoi(std::string(c.classes[std::size_t(i)])));
    }
    EXPECT_EQ(presets[0].classes[12], "275");
    EXPECT_EQ(presets[1].classes[13], "275");
    EXPECT_EQ(presets[2].radioText, "Jr High (18)");
    EXPECT_EQ(presets[CustomClassification - 1].count(), 0);
    EXPECT_NE(presets[1].classes[13], NewTourneyWeightPresets()[1].classes[13]);
}

TEST_F(ChangeFormatsTest, CancelAtTheWarningCopiesNothing)
{
    makeSource();
    ui.message(kWarning).answer(ui::Cancel);
    CopyTourney(app);
    EXPECT_EQ(ui.messages().at(0).box.text, "You should backup tournament|before proceeding!||Do you wish to continue?");
    EXPECT_FALSE(ui.wasSeen(kForm));
    expectSourceAsItWas();
    EXPECT_EQ(ui.leftovers(), "");
}

// The edits land in a copy of the wrestler file while the window is open; the source files
// stay byte for byte as they were, during the window and after Cancel.
TEST_F(ChangeFormatsTest, RenamedAndDeletedClassesThenCancelLeaveTheSourceFilesUntouched)
{
    makeSource();
    const std::string wrestlersBefore = bytes(core::TourneyFilePath(app, "wrs", 1));
    const std::string weightsBefore = bytes(core::TourneyFilePath(app, "wt", 1));
    ui.message(kWarning).answer(ui::Ok);
    ui.window("Update Weight Class...").type("Wt Class:", "105").press("Ok");
    ui.message("Confirm Delete").answer(ui::Ok);
    ui.window(kForm)
        .inspect([&](const ui::WindowModel& w) {
            EXPECT_EQ(w.matches("Name:").at(0)->shown, "Spring Open (copy)");
            EXPECT_EQ(w.matches("Location:").at(0)->shown, "Central HS");
            EXPECT_EQ(classes(), "103:1 112:2 119:3");
            EXPECT_EQ(app.Weights.name(), core::PendingFileName(core::TourneyFilePath(app, "wt", 2), 2));
        })
        .selectRow(CopyTourneyWeightList, 1)
        .press("Change")
        .selectRow(CopyTourneyWeightList, 2)
        .press("Delete")
        .inspect([&](const ui::WindowModel&) {
            EXPECT_EQ(classes(), "105:1 119:3");
            std::map<std::string, std::string> classOf;
            for (const records::WrestlerLayout& r : all(app.wrestlers)) classOf[r.NAME.str()] = r.WEIGHT.str();
            EXPECT_EQ(classOf["Al Adams"], "105");  // carried into the copy ...
            EXPECT_EQ(classOf.count("Bo Baker"), 0u);
            EXPECT_EQ(bytes(core::TourneyFilePath(app, "wrs", 1)), wrestlersBefore);  // ... not the source
        })
        .press("Cancel");
    CopyTourney(app);
    EXPECT_EQ(bytes(core::TourneyFilePath(app, "wrs", 1)), wrestlersBefore);
    EXPECT_EQ(bytes(core::TourneyFilePath(app, "wt", 1)), weightsBefore);
    expectSourceAsItWas();
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ChangeFormatsTest, ClassificationsBuildTheirClassesCustomEmptiesTheListAndTheArrowsBeepAtTheEnds)
{
    makeSource();
    ui.message(kWarning).answer(ui::Ok);
    ui.window(kForm)
        .inspect([&](const ui::WindowModel& w) {
            EXPECT_EQ(w.matches("Custom (?)").size(), 1u);
            EXPECT_TRUE(w.isUsable(w.matches("Ok").at(0)->id));
        })
        .selectRow(CopyTourneyWeightList, 1)
        .press(CopyTourneyUpButton)
        .selectRow(CopyTourneyWeightList, 3)
        .press(CopyTourneyDownButton)
        .inspect([&](const ui::WindowModel&) {
            EXPECT_EQ(ui.beeps(), 2);
            EXPECT_EQ(classes(), "103:1 112:2 119:3");
        })
        .selectRow(CopyTourneyWeightList, 1)
        .press(CopyTourneyDownButton)
        .inspect([&](const ui::WindowModel&) { EXPECT_EQ(classes(), "112:1 103:2 119:3"); })
        .choose("Scholastic (14)")
        .inspect([&](const ui::WindowModel&) {
            EXPECT_EQ(classes(), "103:1 112:2 119:3 125:4 130:5 135:6 140:7 145:8 152:9 160:10 171:11 189:12 215:13 275:14");
            for (const records::Weights& w : all(app.Weights)) {
                EXPECT_EQ(w.FORMATPTR, DefaultFormatPointer);
                EXPECT_EQ(w.FORMATNAME, catalogue.formats.front().NAME);
                EXPECT_EQ(w.HASSEEDED, records::SeedState::NotSeeded);
            }
        })
        // A format with forced byes: a copy is open already, so no notice.
        .selectRow(CopyTourneyFormatList, 11)
        .press("Set All")
        .inspect([&](const ui::WindowModel&) {
            for (const records::Weights& w : all(app.Weights)) EXPECT_EQ(w.FORMATNAME, "12:Dbl Elim 8 Places");
            EXPECT_TRUE(ui.messages().size() == 1u) << ui.messages().back().box.text;  // the warning only
        })
        .choose("Jr High (18)")
        .inspect([&](const ui::WindowModel&) {
            EXPECT_TRUE(classes().starts_with("65:1 ")) << classes();
            EXPECT_TRUE(classes().ends_with(" 185:17 275:18")) << classes();
        })
        .choose("Custom (?)")
        .inspect([&](const ui::WindowModel& w) {
            EXPECT_EQ(classes(), "");
            EXPECT_FALSE(w.isUsable(w.matches("Ok").at(0)->id));
        })
        // Bouts are numbered in SHORTs: a start past 32767 or below 1 is refused at the entry.
        .type("Start Match Number:", "40000")
        .type("Start Match Number:", "0")
        .inspect([&](const ui::WindowModel& w) {
            EXPECT_EQ(ui.beeps(), 4);
            EXPECT_EQ(w.matches("Start Match Number:").at(0)->shown, "1");
        })
        .press("Cancel");
    CopyTourney(app);
    expectSourceAsItWas();
    EXPECT_EQ(ui.leftovers(), "");
}

// A team tournament copied while it is being run: the copy is open, unseeded, with fresh
// format copies and no results; teams and wrestlers come over, and a wrestler whose class
// is gone waits in the import file.
TEST_F(ChangeFormatsTest, ACopyOfAStartedTeamTournamentIsAnOpenUnseededTournamentWithoutResults)
{
    makeSource(records::TourneyKind::TeamTourney);
    startSource();
    const std::string wrestlersBefore = bytes(core::TourneyFilePath(app, "wrs", 1));
    std::vector<std::string> teamsBefore;
    for (const records::TeamLayout& t : all(app.Team)) teamsBefore.push_back(t.ABBRV.str());
    ASSERT_GT(teamsBefore.size(), 1u);
    ui.message(kWarning).answer(ui::Ok);
    ui.message("Confirm Delete").answer(ui::Ok);
    ui.window(kForm)
        .inspect([&](const ui::WindowModel&) {
            for (const records::Weights& w : all(app.Weights)) {
                EXPECT_EQ(w.HASSEEDED, records::SeedState::NotSeeded) << w.CLASS.str();
                EXPECT_NE(w.MAXWIDE, 1) << w.CLASS.str();  // the trim is gone
            }
        })
        .selectRow(CopyTourneyWeightList, 3)
        .press("Delete")
        .type("Start Match Number:", "101")
        .press("Ok");
    ui.window(kVerify).press("Verified");
    ui.window("Creating Copy ...");
    ui.message("N O T I C E !!").answer(ui::Ok);
    CopyTourney(app);

    const records::Misc& m = app.Misc.rec;
    EXPECT_EQ(m.NAME, "Spring Open (copy)");
    EXPECT_EQ(m.OPENTRNY, records::TourneyKind::OpenTourney);
    EXPECT_EQ(m.STATUS, records::TourneyStatus::OpenNotFullySetup);
    EXPECT_EQ(m.TOURNEYNUM, 2);
    EXPECT_EQ(m.BRKPRINTYEAR, 1);
    EXPECT_EQ(m.BRKPRINTRECORD, 1);
    EXPECT_EQ(m.RESTTIME, 45);
    EXPECT_EQ(m.ALLSAMEFORMAT, 0);
    EXPECT_EQ(m.VERSIONNUM(1), 33);
    const std::vector<records::Misc> tourneys = all(app.Misc);
    ASSERT_EQ(tourneys.size(), 2u);
    EXPECT_EQ(tourneys[0].STATUS, records::TourneyStatus::EnteringResults);  // the source's stays
    EXPECT_EQ(tourneys[1].NAME, "Spring Open (copy)");
    EXPECT_EQ(app.OpenTourneyPointer, 3);

    EXPECT_EQ(filesOf(2), 5);
    EXPECT_EQ(app.Weights.name(), core::TourneyFilePath(app, "wt", 2));
    EXPECT_EQ(classes(), "103:1 112:2");
    const std::vector<records::Results> bouts = all(app.Results);
    ASSERT_FALSE(bouts.empty());
    EXPECT_EQ(bouts.front().BIGMATCH, 101);
    for (const records::Results& r : bouts) EXPECT_EQ(r.WRESTLED, 0);
    std::vector<std::string> teams;
    for (const records::TeamLayout& t : all(app.Team)) teams.push_back(t.ABBRV.str());
    EXPECT_EQ(teams, teamsBefore);
    std::vector<std::string> entered;
    for (const records::WrestlerLayout& w : all(app.wrestlers))
        if (!records::IsByeName(w.NAME.view())) entered.push_back(w.NAME.str());
    EXPECT_EQ(entered, (std::vector<std::string>{"Al Adams", "Bo Baker"}));
    ASSERT_EQ(all(app.Imp_Wrs).size(), 1u);
    EXPECT_EQ(all(app.Imp_Wrs).front().NAME, "Cy Cole");
    EXPECT_EQ(ui.messages().back().box.text, "Wrestlers remain in Import File");

    EXPECT_EQ(bytes(core::TourneyFilePath(app, "wrs", 1)), wrestlersBefore);
    EXPECT_EQ(filesOf(1), 5);
    EXPECT_FALSE(std::filesystem::exists(wrestlerCopy()));
    EXPECT_EQ(ui.leftovers(), "");
}

// Bouts that would run past 32767: the builder refuses, and the copy's record and files go.
TEST_F(ChangeFormatsTest, ACopyThatCannotBeBuiltLeavesNothingOfItAndTheSourceOpen)
{
    makeSource();
    ui.message(kWarning).answer(ui::Ok);
    ui.window(kForm).type("Start Match Number:", "32740").press("Ok");
    ui.window(kVerify).press("Verified");
    ui.window("Creating Copy ...");
    ui.message("N O T I C E").answer(ui::Ok);
    CopyTourney(app);
    EXPECT_TRUE(ui.wasSeen("Creating Copy ..."));
    expectSourceAsItWas();
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ChangeFormatsTest, CancelInTheSummaryKeepsTheWindowAndTheCloseBoxEndsItAsCancelDoes)
{
    makeSource();
    ui.message(kWarning).answer(ui::Ok);
    ui.window(kForm).press("Ok").inspect([&](const ui::WindowModel&) { EXPECT_EQ(all(app.Misc).size(), 1u); }).closeBox();
    ui.window(kVerify).press("Cancel");
    CopyTourney(app);
    expectSourceAsItWas();
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ChangeFormatsTest, ASourceThatCannotBeCopiedIsReportedAndTheWindowNotOpened)
{
    makeSource();
    ASSERT_EQ(app.session.remove(core::TourneyFilePath(app, "wrs", 1)), kf::Ok);
    ui.message(kWarning).answer(ui::Ok);
    ui.message("File Access Error").answer(ui::Ok);
    CopyTourney(app);
    EXPECT_FALSE(ui.wasSeen(kForm));
    expectSourceAsItWas();
    EXPECT_EQ(ui.leftovers(), "");
}

// A stray Misc record whose files are gone holds number 2: the copy takes number 3.
TEST_F(ChangeFormatsTest, ANumberAStrayRecordHoldsIsPassedOver)
{
    makeSource();
    {
        core::FileUse misc(app, app.Misc);
        app.Misc.clearBuffer();
        app.Misc.rec.NAME = "Stray";
        app.Misc.rec.TOURNEYNUM = 2;
        ASSERT_EQ(app.Misc.add(), kf::Ok);
        app.Misc.rec = source_;
    }
    ui.message(kWarning).answer(ui::Ok);
    ui.window(kForm).press("Ok");
    ui.window(kVerify).press("Verified");
    ui.window("Creating Copy ...");
    ui.message("N O T I C E !!").answer(ui::Ok);
    CopyTourney(app);
    EXPECT_EQ(app.Misc.rec.TOURNEYNUM, 3);
    EXPECT_EQ(all(app.Misc).size(), 3u);
    EXPECT_EQ(filesOf(2), 0);
    EXPECT_EQ(filesOf(3), 5);
    EXPECT_FALSE(std::filesystem::exists(wrestlerCopy()));
}

// The copy's Misc record makes it: a pending file that then cannot move into place (a folder in
// its way) is kept with the others, the message names it and says so, the source is open again,
// and the next start puts the copy's files in place.
TEST_F(ChangeFormatsTest, AMoveThatFailsAfterTheMiscAddKeepsTheCopyForTheNextStart)
{
    makeSource();
    const std::filesystem::path inTheWay = core::TourneyFilePath(app, "wt", 2);
    std::filesystem::create_directories(inTheWay / "in the way");
    ui.message(kWarning).answer(ui::Ok);
    ui.window(kForm).press("Ok");
    ui.window(kVerify).press("Verified");
    ui.window("Creating Copy ...");
    ui.message("File Access Error").answer(ui::Ok);
    CopyTourney(app);
    EXPECT_EQ(ui.leftovers(), "");
    const std::string& text = ui.messages().back().box.text;
    EXPECT_NE(text.find("File (" + inTheWay.string() + ") could not be opened."), std::string::npos) << text;
    EXPECT_NE(text.find("|The tournament is made: its files are kept, and the next start puts them in place."),
              std::string::npos)
        << text;
    EXPECT_EQ(app.Misc.rec.NAME, source_.NAME);
    EXPECT_EQ(app.OpenTourneyPointer, 2);
    EXPECT_EQ(all(app.Misc).size(), 2u);
    EXPECT_EQ(filesOf(2), 5);
    EXPECT_TRUE(kf::Session::exists(core::PendingFileName(inTheWay, 2)));

    std::filesystem::remove_all(inTheWay);
    core::FinishPendingTourneys(app);
    for (const char* stem : {"wt", "rtl", "tm", "wrs", "xr"}) {
        SCOPED_TRACE(stem);
        EXPECT_TRUE(kf::Session::exists(core::TourneyFilePath(app, stem, 2)));
        EXPECT_FALSE(kf::Session::exists(core::PendingFileName(core::TourneyFilePath(app, stem, 2), 2)));
    }
}

// The program ended while that message was shown (the scripted runtime's failure unwinds as the
// halt does): the made copy's files are kept all the same, and the next start puts them in place.
TEST_F(ChangeFormatsTest, TheProgramEndedAfterTheMiscAddKeepsTheCopyForTheNextStart)
{
    makeSource();
    const std::filesystem::path inTheWay = core::TourneyFilePath(app, "wt", 2);
    std::filesystem::create_directories(inTheWay / "in the way");
    ui.message(kWarning).answer(ui::Ok);
    ui.window(kForm).press("Ok");
    ui.window(kVerify).press("Verified");
    ui.window("Creating Copy ...");
    EXPECT_THROW(CopyTourney(app), ui::ScriptFailure);  // "File Access Error" is left unanswered
    EXPECT_EQ(all(app.Misc).size(), 2u);
    EXPECT_EQ(filesOf(2), 5);

    std::filesystem::remove_all(inTheWay);
    core::FinishPendingTourneys(app);
    for (const char* stem : {"wt", "rtl", "tm", "wrs", "xr"}) {
        SCOPED_TRACE(stem);
        EXPECT_TRUE(kf::Session::exists(core::TourneyFilePath(app, stem, 2)));
    }
}
