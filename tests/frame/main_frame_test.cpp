// The program's start-up and its main frame: the bout-card file and the catalogue at start,
// the menus by tournament status, the clock, the title, the items and what the frame does
// around them.
#include "app_fixture.h"
#include "core/app/open_data_file.h"
#include "core/app/status_clock.h"
#include "core/staged_copy/staged_copy.h"
#include "frame/frame_menu.h"
#include "frame/main_frame.h"
#include "frame/start_program.h"
#include "shell/recording_shell.h"
#include "ui/datetime_picture.h"

#include <fstream>
#include <functional>
#include <map>

using namespace testing_support;
using namespace core;
using namespace krv7;

namespace {

// The current folder is the program folder while it lives.
class CurrentFolder {
public:
    // The old folder is noted before the switch, and the new one is made first because
    // current_path throws for a folder that does not exist.
    explicit CurrentFolder(const std::filesystem::path& folder) : before_(std::filesystem::current_path())
    {
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
    }
    // The way back sits in the destructor because a failed ASSERT leaves the test by a plain
    // return. Later tests would otherwise run inside this test's folder.
    ~CurrentFolder() { std::filesystem::current_path(before_); }

private:
    std::filesystem::path before_;
};

// Differs from the default card in FORMAT (custom positions against Horizontal) and LANDSCAPE (0
// against 1), so comparing the whole record tells a kept card from one made anew.
records::BoutCard customCard()
{
    records::BoutCard card;
    card.FORMAT = records::NamePlacement::CustomPositions;
    card.NAMEONLY = 1;
    card.LANDSCAPE = 0;
    return card;
}

class MainFrameTest : public AppTest {
protected:
    // The splash and the update notice pass; the frame runs `frame`'s script.
    ui::WindowScript& frame()
    {
        // These calls only queue scripts. The windows open later, inside StartProgram or
        // MainFrame, and a window takes the script waiting under its caption, so scripts for
        // different windows may be queued in any order.
        ui.window("Korvath").click();
        ui.window("Korvath ...").tickUntilClosed();
        return ui.window(FrameCaption);
    }

    void setStatus(ui::WindowScript& script, int status)
    {
        // Writes the status straight into the shared Misc buffer while the frame runs; the file is
        // not touched. The tick gives the frame a pass of its loop, in which it fits the menus to
        // the new status, so a look belongs after it.
        script.inspect([this, status](const ui::WindowModel&) { app.Misc.rec.STATUS = kf::Byte(status); }).tick();
    }

    // Takes the place of the system's page opener: opened lists the pages asked for, answer is the
    // immediate reply, and endings holds the callbacks through which a test reports later how an
    // opener ended.
    shell::RecordingShell shell;
};

// What a menu or item looks like: shown, usable.
struct Look {
    // Two flags because a menu can be visible and still disabled. The comparison below lets whole
    // sets of menus be checked against each other at once.
    bool shown, usable;
    friend bool operator==(const Look&, const Look&) = default;
};
std::map<ui::Id, Look> looks(const ui::WindowModel& m)
{
    std::map<ui::Id, Look> all;
    // Asks the model instead of reading the item's own flags, because an item also depends on the
    // menus around it: one inside a disabled menu is not usable.
    for (const ui::MenuState& s : m.menus) all[s.id] = {m.isMenuShown(s.id), m.isMenuUsable(s.id)};
    return all;
}

}  // namespace

// The program starts twice in the same folder. The first start has to make the files and the
// second finds them, so the counts of 1 after the loop also show that a second start adds no
// further bout card or catalogue record.
TEST_F(MainFrameTest, TheFirstStartInAnEmptyFolderMakesTheDataFilesQuietlyAndEndsWithCodeZero)
{
    const std::filesystem::path shipped = temp / "shipped", program = temp / "program";
    {
        std::filesystem::create_directories(shipped);
        DataFile<records::FormatLayout> delivered(app.session, records::FormatsFile);
        delivered.setName(shipped / "formats.tps");
        ASSERT_EQ(delivered.create(), kf::Ok);
        ASSERT_EQ(delivered.open(), kf::Ok);
        // One record is enough to recognise the delivered catalogue: its copy in the data folder
        // must count 1, where an empty file made on the spot would count 0.
        ASSERT_EQ(delivered.add(), kf::Ok);
        delivered.close();
    }
    app.ShippedFolder = shipped;

    for (bool byExit : {true, false}) {
        SCOPED_TRACE(byExit ? "File > Exit" : "the close box");
        ui::WindowScript& f = frame();
        f.inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.caption, "Korvath [Untitled]");
            EXPECT_TRUE(m.frame);
            // The date stands in status zone 2 and the time in zone 3. The test does not set the
            // clock, so these are the values the fixture's clock starts from.
            EXPECT_EQ(m.status.at(2), "Saturday, February 10, 2024");
            EXPECT_EQ(m.status.at(3), "9:00 AM");
        });
        if (byExit)
            f.menu("File > Exit");
        else
            f.closeBox();
        // Lives to the end of the pass, so that StartProgram finds the program folder as the
        // current one; that is where ProgramFolder comes from.
        CurrentFolder in(program);
        EXPECT_EQ(StartProgram(app, shell), 0);
        EXPECT_EQ(ui.leftovers(), "");
    }

    EXPECT_EQ(ui.opened(), (std::vector<std::string>{"Korvath", FrameCaption, "Korvath ...", "Korvath", FrameCaption,
                                                     "Korvath ..."}));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(app.ResponseCode, RequestCancelled);
    // Compared in canonical form because the system may report the current folder with symbolic
    // links resolved, while the temp path can still contain them.
    EXPECT_EQ(app.ProgramFolder, std::filesystem::canonical(program));
    EXPECT_EQ(app.VersionText, "Version 7.3.03");
    EXPECT_EQ(app.DataVersion, 33);
    EXPECT_EQ(app.Misc.rec.NAME, "Untitled");

    DataFile<records::BoutCard> card(app.session, records::BoutCardFile);
    card.setName(program / "data/boutcard.TPS");
    ASSERT_EQ(card.open(), kf::Ok);
    EXPECT_EQ(card.records(), 1);
    // The card is fetched by its fixed position, 2, which is where the first record added to a new
    // file lands.
    ASSERT_EQ(card.getAt(BoutCardRecordPosition), kf::Ok);
    EXPECT_EQ(card.rec, records::DefaultBoutCard());
    EXPECT_EQ(card.rec.FORMAT, records::NamePlacement::Horizontal);
    EXPECT_EQ(card.rec.LANDSCAPE, 1);

    DataFile<records::FormatLayout> catalogue(app.session, records::FormatsFile);
    catalogue.setName(program / "data/formats.tps");
    ASSERT_EQ(catalogue.open(), kf::Ok);
    EXPECT_EQ(catalogue.records(), 1);
}

TEST_F(MainFrameTest, WithoutADeliveredCatalogueTheStartSaysSoAndTheFrameStillOpens)
{
    app.ShippedFolder = temp / "nowhere";
    frame().menu("File > Exit");
    ui.message("N O T I C E").answer(ui::Ok);
    CurrentFolder in(temp / "program");
    EXPECT_EQ(StartProgram(app, shell), 0);
    EXPECT_EQ(ui.leftovers(), "");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].box.text.find("bracket-format catalogue"), std::string::npos);
    // A missing catalogue must not leave an empty file under its name. The bout-card file needs no
    // delivered copy and is made as usual.
    EXPECT_FALSE(std::filesystem::exists(temp / "program/data/formats.tps"));
    EXPECT_TRUE(std::filesystem::exists(temp / "program/data/boutcard.TPS"));
}

// A restore killed inside its commit is finished at start before anything reads the data
// folder; one that cannot be finished stops the program before it reads or makes any file.
TEST_F(MainFrameTest, ARestoreCutOffThatCannotBeFinishedStopsTheStartBeforeAnyFileIsRead)
{
    app.ShippedFolder = temp / "nowhere";
    const std::filesystem::path program = temp / "program", data = program / "data", staging = data / ".krv7-staging";
    // The staging folder holds the restored files waiting to go into place, and its replaced
    // folder the old ones already moved aside.
    std::filesystem::create_directories(staging / "replaced");
    // The old bout-card file went aside; Misc's place is taken by a folder.
    std::ofstream(staging / "replaced" / "boutcard.TPS") << "old bout cards";
    std::ofstream(staging / "boutcard.TPS") << "restored bout cards";
    std::ofstream(staging / "misc.TPS") << "restored tournaments";
    // A folder with something in it cannot be overwritten by renaming a file onto it, so the copy
    // of misc.TPS has to fail.
    std::filesystem::create_directories(data / "misc.TPS" / "in the way");
    // The list of steps still to do. misc.TPS comes first and fails, so boutcard.TPS behind it
    // must not be put in place. This list has no task line and is reported as a restore all the
    // same.
    std::ofstream(staging / "committing") << "copy misc.TPS\ncopy boutcard.TPS\n";

    CurrentFolder in(program);
    // Gives back the text the program halted with, or nothing if it ended by itself, so the value
    // is checked before it is read.
    const auto halted = ui.runUntilHalt([&] { StartProgram(app, shell); });
    ASSERT_TRUE(halted.has_value());
    // The bars part the message into lines. The first line names the folder and is compared whole;
    // the blocked file is then looked for with a bar on both sides, so that it fills a line of its
    // own.
    EXPECT_EQ(halted->substr(0, halted->find('|')), "A restore into " + std::filesystem::canonical(data).string() +
                                                        " was interrupted and cannot be finished:");
    EXPECT_NE(halted->find("|" + std::filesystem::canonical(data / "misc.TPS").string() + "|"), std::string::npos)
        << *halted;
    // Neither the staged copy nor a default bout-card file may appear here: the halt has to come
    // before CheckBoutCardFile gets its turn.
    EXPECT_FALSE(std::filesystem::exists(data / "boutcard.TPS"));
    // The list has to survive the halt, since it is what tells a later start which steps remain.
    EXPECT_TRUE(std::filesystem::exists(staging / "committing"));
    EXPECT_FALSE(ui.wasSeen("Korvath"));
}

// A New Tourney or Change Formats killed while it showed its summary leaves the spool with its
// journal; a save killed before its journal was made active leaves that journal (its header
// zeroed) beside a file it never wrote. The next start removes both.
TEST_F(MainFrameTest, TheStartRemovesTheSummarySpoolAndJournalsNeverMadeActive)
{
    app.ShippedFolder = temp / "nowhere";
    const std::filesystem::path program = temp / "program", data = program / "data";
    std::filesystem::create_directories(data);
    CurrentFolder in(program);
    // The folder is set before the names are built, so that the files made next land in
    // program/data, where the start will look for them.
    app.ProgramFolder = program;
    SetSharedFileNames(app);
    ASSERT_EQ(app.ShowBrackets.create(), kf::Ok);
    ASSERT_EQ(app.BoutCard.create(), kf::Ok);
    ASSERT_EQ(app.BoutCard.open(), kf::Ok);
    ASSERT_EQ(app.BoutCard.add(), kf::Ok);
    // Closed again because the start must meet the files as a killed program leaves them, with
    // nobody holding them.
    app.BoutCard.close();
    // The two journals look alike but their files fare differently: show.TPS has to go together
    // with its journal, while boutcard.TPS must stay and still be readable.
    for (const char* journal : {"show.TPS-journal", "boutcard.TPS-journal"})
        std::ofstream(data / journal, std::ios::binary) << std::string(1536, '\0');

    frame().menu("File > Exit");
    // This notice is about the missing catalogue.
    ui.message("N O T I C E").answer(ui::Ok);
    EXPECT_EQ(StartProgram(app, shell), 0);
    EXPECT_EQ(ui.leftovers(), "");
    for (const char* gone : {"show.TPS", "show.TPS-journal", "boutcard.TPS-journal"})
        EXPECT_FALSE(std::filesystem::exists(data / gone)) << gone;
    DataFile<records::BoutCard> card(app.session, records::BoutCardFile);
    card.setName(data / "boutcard.TPS");
    ASSERT_EQ(card.open(), kf::Ok);
    EXPECT_EQ(card.records(), 1);
}

TEST_F(MainFrameTest, TheBoutCardFileIsMadeAnewOnlyWhenItCannotBeRead)
{
    enum class Expect { Defaults, Kept };
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> prepare;
        Expect expect;
    };
    auto writeCard = [this](const std::filesystem::path& name, bool keepPositionTwo) {
        DataFile<records::BoutCard> f(app.session, records::BoutCardFile);
        f.setName(name);
        // A failed ASSERT inside a lambda leaves just the lambda. The case then goes on with a
        // half-made file, so the first failure reported is the one to look at.
        ASSERT_EQ(f.create(), kf::Ok);
        ASSERT_EQ(f.open(), kf::Ok);
        f.rec = customCard();
        // Two cards go in so that one remains when the card at position 2 is erased. That case
        // then shows that the check looks at the position and does not settle for a file that has
        // some record.
        ASSERT_EQ(f.add(), kf::Ok);
        ASSERT_EQ(f.add(), kf::Ok);
        // Besides checking the position, this makes its record the current one, which is the
        // record erase removes.
        ASSERT_EQ(f.getAt(BoutCardRecordPosition), kf::Ok);
        if (!keepPositionTwo) {
            ASSERT_EQ(f.erase(), kf::Ok);
        }
        f.close();
    };
    const Case cases[] = {
        {"missing", [](const std::filesystem::path&) {}, Expect::Defaults},
        {"not a data file", [](const std::filesystem::path& name) { std::ofstream(name) << "not a data file at all"; },
         Expect::Defaults},
        {"a file of another layout",
         [this](const std::filesystem::path& name) {
             // A real data file of another kind, so that what makes it unreadable as a bout card
             // is its layout and not damaged contents.
             DataFile<records::Photos> other(app.session, records::PhotosFile);
             other.setName(name);
             ASSERT_EQ(other.create(), kf::Ok);
         },
         Expect::Defaults},
        {"no record at position 2", [&](const std::filesystem::path& name) { writeCard(name, false); },
         Expect::Defaults},
        {"a readable record", [&](const std::filesystem::path& name) { writeCard(name, true); }, Expect::Kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away the file of the case before. remove does not fail when there is nothing to
        // remove.
        std::filesystem::remove(app.BoutCard.name());
        c.prepare(app.BoutCard.name());
        CheckBoutCardFile(app);
        // The check has to hand the file back closed; the open that follows belongs to the test.
        EXPECT_FALSE(app.BoutCard.isOpen());
        ASSERT_EQ(app.BoutCard.open(), kf::Ok);
        ASSERT_EQ(app.BoutCard.getAt(BoutCardRecordPosition), kf::Ok);
        EXPECT_EQ(app.BoutCard.rec, c.expect == Expect::Defaults ? records::DefaultBoutCard() : customCard());
        if (c.expect == Expect::Defaults) {
            // The count shows that the file was really made anew: a new file holds one card, while
            // the file written for the kept case holds two.
            EXPECT_EQ(app.BoutCard.records(), 1);
        }
        app.BoutCard.close();
    }
    // Making the file anew is silent, even where it replaced something that was there.
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(MainFrameTest, ABoutCardFileThatAnotherProgramHoldsIsLeftAlone)
{
    // A session of its own makes this a different user of the file from app's point of view,
    // although both run in one process.
    kf::Session otherProgram;
    DataFile<records::BoutCard> held(otherProgram, records::BoutCardFile);
    held.setName(app.BoutCard.name());
    ASSERT_EQ(held.create(), kf::Ok);
    ASSERT_EQ(held.open(), kf::Ok);
    held.rec = customCard();
    ASSERT_EQ(held.add(), kf::Ok);
    ASSERT_EQ(held.add(), kf::Ok);  // a second card: a file made anew would hold one

    CheckBoutCardFile(app);

    EXPECT_FALSE(app.BoutCard.isOpen());
    // Asked through the handle that stayed open all along: still two cards, and the one at
    // position 2 is still the custom one.
    EXPECT_EQ(held.records(), 2);
    ASSERT_EQ(held.getAt(BoutCardRecordPosition), kf::Ok);
    EXPECT_EQ(held.rec, customCard());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(MainFrameTest, ABoutCardFileThatCannotBeMadeIsToldAndMadeAgainAtTheNextStart)
{
    // A file of another layout stands at the bout card's name, and another program reads it
    // without denying anything: it cannot be replaced while that program has it open.
    kf::Session otherProgram;
    DataFile<records::Photos> reader(otherProgram, records::PhotosFile);
    reader.setName(app.BoutCard.name());
    ASSERT_EQ(reader.create(), kf::Ok);
    ASSERT_EQ(reader.open(kf::ReadOnly | kf::DenyNone), kf::Ok);
    // Unlike a file that is merely held by someone else, a file that had to be made and could not
    // be is told to the user.
    ui.message("N O T I C E").answer(ui::Ok);
    CheckBoutCardFile(app);
    EXPECT_EQ(ui.leftovers(), "");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].box.text,
              "The bout-card file could not be made in the data folder:|File Is Locked (32)|Bout cards need it: the "
              "program makes it again at its next start.");
    EXPECT_FALSE(app.BoutCard.isOpen());

    // With the reader gone the very same call succeeds, which is what the message promised for the
    // next start.
    reader.close();
    CheckBoutCardFile(app);
    ASSERT_EQ(app.BoutCard.open(), kf::Ok);
    ASSERT_EQ(app.BoutCard.getAt(BoutCardRecordPosition), kf::Ok);
    EXPECT_EQ(app.BoutCard.rec, records::DefaultBoutCard());
    app.BoutCard.close();
    // Still the one message from the first attempt: the second made the file without a word.
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(MainFrameTest, ABoutCardOrScratchFileThatCannotBeReadIsReportedAndNothingRuns)
{
    // A folder standing at the file's name makes opening fail even for a user whom file
    // permissions would not hold back.
    std::filesystem::create_directories(app.BoutCard.name());
    std::filesystem::create_directories(app.ShowBrackets.name());
    ui::WindowScript& f = frame();
    // At status 0 the Print menu is hidden, so its item could not be chosen; status 2 opens both
    // items this test needs.
    setStatus(f, 2);
    f.menu("Setup > Bout Card");
    ui.message("Record Retrieval Error").answer(ui::Ok);
    f.menu("Print > Bout Cards > Blank Card");
    ui.message("File Access Error").answer(ui::Ok);
    f.menu("File > Exit");
    MainFrame(app, shell);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_FALSE(ui.wasSeen("Setup Bout Card ..."));
    EXPECT_FALSE(ui.wasSeen("Number copies ..."));
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_NE(ui.messages()[0].box.text.find("BoutCard"), std::string::npos) << ui.messages()[0].box.text;
    EXPECT_NE(ui.messages()[1].box.text.find(app.ShowBrackets.name().string()), std::string::npos)
        << ui.messages()[1].box.text;
    EXPECT_FALSE(app.BoutCard.isOpen());
    // A failed open has to give its use back as well. A count left above zero would no longer pair
    // up with the opens and closes that follow.
    EXPECT_EQ(app.BoutCard.useCount, 0);
    EXPECT_FALSE(app.ShowBrackets.isOpen());
    EXPECT_EQ(app.ShowBrackets.useCount, 0);
}

TEST_F(MainFrameTest, TheMenusFollowTheTournamentStatusOnEveryPass)
{
    // Each sequence starts at status 0; one look at the menus after every status.
    auto run = [this](std::vector<int> statuses) {
        // One look per entry: seen[0] is status 0 and seen[n] the look after the nth status in the
        // list. After run({1, 2, 3, 4}) status 3 is therefore seen[3], while after run({4, 2})
        // status 2 is seen[2].
        std::vector<ui::WindowModel> seen;
        ui::WindowScript& f = frame();
        // The steps refer to seen and do not copy it. That holds because MainFrame plays them
        // before this lambda returns.
        f.inspect([&](const ui::WindowModel& m) { seen.push_back(m); });
        for (int status : statuses) {
            setStatus(f, status);
            f.inspect([&](const ui::WindowModel& m) { seen.push_back(m); });
        }
        f.menu("File > Exit");
        MainFrame(app, shell);
        EXPECT_EQ(ui.leftovers(), "");
        // The buffer outlives the run, so it is put back to 0 for the next sequence to start where
        // this one did.
        app.Misc.rec.STATUS = 0;
        return seen;
    };
    auto usable = [](const ui::WindowModel& m, ui::Id id) { return m.isMenuUsable(id); };
    auto shown = [](const ui::WindowModel& m, ui::Id id) { return m.isMenuShown(id); };

    {
        SCOPED_TRACE("0 -> 1");
        std::vector<ui::WindowModel> seen = run({1});
        const ui::WindowModel &none = seen[0], &one = seen[1];
        for (ui::Id hidden : {kResultsMenu, kDisplayMenu, kPrintMenu, kPublishMenu}) EXPECT_FALSE(shown(none, hidden));
        for (ui::Id item :
             {kTourneyInfo, kScoring, kChangeXBrackets, kTeamNames, kWrestlerNames, kSeedTourney, kPhotos})
            EXPECT_FALSE(usable(none, item)) << item;
        EXPECT_TRUE(usable(none, kSetupBoutCard));
        EXPECT_FALSE(usable(none, kChangeFormats));
        EXPECT_FALSE(usable(none, kExportAllKrv));  // inside the disabled Export menu
        EXPECT_TRUE(usable(none, kOpenTourney));
        EXPECT_TRUE(usable(none, kUsersManual));

        // Status 1 opens the Print menu but keeps some of its submenus closed: the bout list, the
        // labels and the results need a later status, while cards, brackets and rosters can be
        // printed.
        for (ui::Id on : {kBoutCardsByMatch, kBoutCardsByRound, kBlankCard, kPrintBrackets, kPrintTeamScores,
                          kRostersByTeam, kRostersByWeight, kPrintTeamNames, kEnterResults, kRestartTourney,
                          kTourneyStatus, kExportAllKrv, kExportAllCsv, kChangeXBrackets})
            EXPECT_TRUE(usable(one, on)) << on;
        for (ui::Id off : {kBoutListMenu, kLabelsMenu, kPrintResultsMenu, kBoutListFirstRound, kTeamSummary,
                           kExportPlaceWinnersKrv, kChangeResults, kChangeTeamScores})
            EXPECT_FALSE(usable(one, off)) << off;
        EXPECT_TRUE(shown(one, kPrintMenu));
        EXPECT_FALSE(shown(one, kPublishMenu));
    }
    {
        SCOPED_TRACE("0 -> 1 -> 2 -> 3 -> 4");
        std::vector<ui::WindowModel> seen = run({1, 2, 3, 4});
        // Status 1 in seen[1] is skipped here, as the block before has dealt with it.
        const ui::WindowModel &two = seen[2], &three = seen[3], &four = seen[4];
        EXPECT_TRUE(shown(two, kPublishMenu));
        EXPECT_TRUE(usable(two, kWebSite));
        for (ui::Id on : {kBoutListByMatch, kLabelsPlaceWinners, kFinalMatches, kChangeTeamScores, kChangeXBrackets})
            EXPECT_TRUE(usable(two, on)) << on;
        EXPECT_FALSE(usable(two, kChangeResults));
        EXPECT_FALSE(usable(two, kExportPlaceWinnersCsv));

        // From 2 to 3 two items change places: kChangeResults opens and kChangeXBrackets closes.
        // The export of place winners still waits for status 4.
        EXPECT_TRUE(usable(three, kChangeResults));
        EXPECT_FALSE(usable(three, kChangeXBrackets));
        EXPECT_FALSE(usable(three, kExportPlaceWinnersCsv));

        // At status 4 entering results and printing cards for matches come to an end, but the
        // blank card, which belongs to no match, stays usable.
        for (ui::Id off : {kEnterResults, kBoutCardsByMatch, kBoutCardsByRound, kChangeXBrackets})
            EXPECT_FALSE(usable(four, off)) << off;
        for (ui::Id on : {kBlankCard, kChangeResults, kExportPlaceWinnersKrv, kExportPlaceWinnersCsv, kWebSite})
            EXPECT_TRUE(usable(four, on)) << on;
    }
    {
        SCOPED_TRACE("4 -> 2");
        // Going straight from 4 to 2 must undo what status 4 did: what it closed opens again and
        // what it opened closes, without passing through 3.
        std::vector<ui::WindowModel> seen = run({4, 2});
        const ui::WindowModel& two = seen[2];
        for (ui::Id on : {kEnterResults, kBoutCardsByMatch, kBoutCardsByRound, kBlankCard, kChangeXBrackets})
            EXPECT_TRUE(usable(two, on)) << on;
        EXPECT_FALSE(usable(two, kChangeResults));
        EXPECT_FALSE(usable(two, kExportPlaceWinnersKrv));
        EXPECT_TRUE(shown(two, kPublishMenu));
    }
    {
        SCOPED_TRACE("3 -> 1, then statuses outside 0..4");
        // The looks are 0, 3, 1, 5 and 255, so status 1 is seen[2]. Publish depends on the way
        // there: coming from 0 it is hidden at status 1, coming from 3 it stays shown.
        std::vector<ui::WindowModel> seen = run({3, 1, 5, 255});
        const ui::WindowModel& one = seen[2];
        EXPECT_TRUE(shown(one, kPublishMenu));  // status 1 leaves Publish as status 3 left it
        EXPECT_TRUE(usable(one, kChangeXBrackets));
        for (ui::Id off : {kChangeResults, kChangeTeamScores, kBoutListMenu, kLabelsMenu, kTeamSummary})
            EXPECT_FALSE(usable(one, off)) << off;
        // A status outside the range changes nothing, so the whole menu must equal the look at
        // status 1. 255 is the largest value the status byte can hold.
        EXPECT_EQ(looks(seen[3]), looks(one));
        EXPECT_EQ(looks(seen[4]), looks(one));
    }
}

TEST_F(MainFrameTest, TheClockShowsTheDayAndTheTimeAndMovesOnEverySecond)
{
    struct Case {
        int year, month, day, hour, minute;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {2024, 2, 10, 9, 5, "Saturday, February 10, 2024", "9:05 AM"},
        {2024, 2, 11, 0, 0, "Sunday, February 11, 2024", "12:00 AM"},
        {2027, 9, 29, 12, 30, "Wednesday, September 29, 2027", "12:30 PM"},
        {1999, 12, 31, 23, 59, "Friday, December 31, 1999", "11:59 PM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::FrameDateText(ui::dayNumber(c.year, c.month, c.day)), c.date);
        // The 59 seconds and 99 hundredths check that the time is cut and not rounded: 9:05:59.99
        // still reads 9:05 AM. The cases also cover hour 0, shown as 12 AM, and hour 12, shown as
        // 12 PM.
        EXPECT_EQ(core::FrameTimeText(ui::timeOfDay(c.hour, c.minute, 59, 99)), c.time);
    }

    // A minute before midnight the frame opens; two seconds later the day has turned.
    ui.testClock().set(ui::dayNumber(2024, 2, 10), ui::timeOfDay(23, 59, 59));
    std::vector<std::pair<std::string, std::string>> shown;
    auto look = [&](const ui::WindowModel& m) { shown.emplace_back(m.status.at(2), m.status.at(3)); };
    frame().inspect(look).wait(200).inspect(look).menu("File > Exit");
    MainFrame(app, shell);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{
                         {"Saturday, February 10, 2024", "11:59 PM"}, {"Sunday, February 11, 2024", "12:00 AM"}}));
    // 100 hundredths: the frame's timer fires once a second.
    EXPECT_EQ(ui.seen(FrameCaption).timer, 100);
}

// The frame's own loop waits while a window opened from its menu is open (Select Match is open
// most of a tournament day): its clock goes on meanwhile, and still after the window closed.
TEST_F(MainFrameTest, TheClockMovesWhileAWindowOpenedFromTheMenuIsOpen)
{
    // Starting at 17:36:57, the waits of 5, 60 and 60 seconds lead to 17:37:02, 17:38:02 and
    // 17:39:02. 5:38 PM is expected twice, because the frame is looked at again right after About
    // closes, before the last wait.
    ui.testClock().set(ui::dayNumber(2024, 2, 10), ui::timeOfDay(17, 36, 57));
    std::vector<std::string> times;
    // Inside About's script the model handed to the step is About's own, so the frame's time is
    // fetched from the frame by its caption.
    auto frameTime = [&](const ui::WindowModel&) { times.push_back(ui.seen(FrameCaption).status.at(3)); };
    ui.window("About").inspect(frameTime).wait(500).inspect(frameTime).wait(6000).inspect(frameTime).press("&Close");
    frame().menu("File > About").inspect(frameTime).wait(6000).inspect(frameTime).menu("File > Exit");
    MainFrame(app, shell);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_EQ(times, (std::vector<std::string>{"5:36 PM", "5:37 PM", "5:38 PM", "5:38 PM", "5:39 PM"}));
}

// The page's program runs on its own and the frame goes on at once: a failure its opener reports
// when it ends, later, is told then over whatever window is open, naming the page and the exit
// code; an opener that ends well is not told of.
TEST_F(MainFrameTest, AFailureTheOpenerReportsLaterIsToldWhenItComes)
{
    app.ShippedFolder = temp / "shipped";
    const std::filesystem::path docs = temp / "shipped/docs";
    // Builds a script step that ends an opener by its place in the order of opening: 0 is the
    // manual, 1 the roster page. at throws if that page was not opened.
    auto ends = [this](size_t opened, shell::OpenResult how) {
        return [this, opened, how](const ui::WindowModel&) { shell.endings.at(opened)(how); };
    };
    // Starts at a value the step would not store, so that a step that did not run cannot pass for
    // the expected 0.
    size_t toldBeforeAbout = 99;
    ui.window("About")
        .inspect(
            ends(0, {false, "xdg-open ended with code 4 (Running as root without --no-sandbox is not supported.)"}))
        .press("&Close");
    // The roster's opener ends well first, and no message may follow. The manual's failure is
    // reported only from About's script, so its notice has to come up over that window.
    frame()
        .menu("OnLine > User's Manual")
        .menu("OnLine > Roster Entry")
        .inspect(ends(1, {}))
        .inspect([&](const ui::WindowModel&) { toldBeforeAbout = ui.messages().size(); })
        .menu("File > About")
        .menu("File > Exit");
    ui.message("N O T I C E").answer(ui::Ok);
    MainFrame(app, shell);
    EXPECT_EQ(ui.leftovers(), "");

    EXPECT_EQ(shell.opened,
              (std::vector<std::string>{(docs / "manual.html").string(), (docs / "roster.html").string()}));
    EXPECT_EQ(toldBeforeAbout, 0u);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].box.caption, "N O T I C E");
    EXPECT_EQ(ui.messages()[0].box.text, "The page " + (docs / "manual.html").string() +
                                             "|could not be opened: xdg-open ended with code 4 (Running as root "
                                             "without --no-sandbox is not supported.).");
}

TEST_F(MainFrameTest, TheTitleFollowsTheTournamentNameOnlyWhenItChanged)
{
    // A bare window without the frame's loop, so that TitleCheck runs exactly when the test calls
    // it.
    ui::Window frame(ui, ui::WindowSpec{.caption = FrameCaption});
    app.Misc.rec.NAME = "Untitled";
    app.ShownTourneyName = "x";
    TitleCheck(app, frame);  // the first check after start always writes the caption
    EXPECT_EQ(frame.caption(), "Korvath [Untitled]");
    EXPECT_EQ(app.ShownTourneyName, "Untitled");

    app.Misc.rec.NAME = "Spring Open";
    TitleCheck(app, frame);
    EXPECT_EQ(frame.caption(), "Korvath [Spring Open]");

    // This caption is a marker: had TitleCheck written again, it would be gone. Trailing spaces
    // are no change of name, so "Spring Open   " counts as the "Spring Open" already shown.
    frame.setCaption("Korvath [as it was]");
    app.Misc.rec.NAME = "Spring Open   ";
    TitleCheck(app, frame);
    EXPECT_EQ(frame.caption(), "Korvath [as it was]");
    EXPECT_EQ(app.ShownTourneyName, "Spring Open");
}

TEST_F(MainFrameTest, EveryItemRunsItsProcedureButTheFramesOwnCommands)
{
    for (const FrameMenuEntry& e : FrameMenu()) {
        // These three kinds are carried out by the frame itself and have no procedure to run.
        const bool framesOwn =
            e.framing == Framing::Exit || e.framing == Framing::PrintSetup || e.framing == Framing::OpenPage;
        if (e.isMenu) continue;
        // Compared as two truth values, so it fails both for an item that lacks its procedure and
        // for a frame command that carries one.
        EXPECT_EQ(e.run != nullptr, !framesOwn) << FrameMenuItemName(e.id);
    }
    // The name keeps the submenu but leaves out the top-level menu: By Match # lies under Print,
    // yet its name starts with Bout Cards. The & mark and the key written behind the text are
    // dropped too.
    EXPECT_EQ(FrameMenuItemName(kPrintImportFiles), "Import > Print Import Files");
    EXPECT_EQ(FrameMenuItemName(kEnterResults), "Enter Results");
    EXPECT_EQ(FrameMenuItemName(kBoutCardsByMatch), "Bout Cards > By Match #");
    EXPECT_EQ(FrameMenuItemName(kDisplayTeamScores), "Team Scores");
}

TEST_F(MainFrameTest, TheMenuEntriesCarryTheirTipsKeysAndSeparators)
{
    ui::WindowScript& f = frame();
    f.inspect([](const ui::WindowModel& m) {
        const ui::MenuState* enter = m.findMenu(kEnterResults);
        // Has to be an ASSERT, since the lines below follow the pointer.
        ASSERT_NE(enter, nullptr);
        // The F3 in the text is just lettering; the key that works is the separate shortcut field.
        // The two can drift apart, so both are checked.
        EXPECT_EQ(enter->text, "&Enter Results      F3");
        EXPECT_EQ(enter->tooltip, "Match Results");
        EXPECT_EQ(enter->shortcut, ui::Key::F3);
        EXPECT_EQ(m.findMenu(kDisplayTeamScores)->text, "&Team Scores\tF8");
        EXPECT_EQ(m.findMenu(kDisplayTeamScores)->shortcut, ui::Key::F8);
        EXPECT_EQ(m.findMenu(kPrintBrackets)->shortcut, ui::Key::F5);
        EXPECT_EQ(m.findMenu(kChangeResults)->shortcut, ui::Key::F4);
        EXPECT_TRUE(m.findMenu(kExit)->separatorBefore);
        EXPECT_FALSE(m.findMenu(kAbout)->separatorBefore);
        EXPECT_EQ(m.findMenu(kPrintMenu)->tooltip, "Print Tournament Data");
        EXPECT_EQ(m.findMenu(kMakerSite)->text, "Delmarsh");
        // Exactly one match rules out a missing path as well as one that two items share.
        EXPECT_EQ(m.menuMatches("Print > Results > ScoreSheet > On Bracket").size(), 1u);
        EXPECT_EQ(m.menuMatches("File > Export > Place Winners > Comma Delimited").size(), 1u);
        // Top-level menus in order.
        std::vector<std::string> bar;
        // Parent 0 marks a top-level menu. The list holds the hidden ones too: all seven are
        // expected here although status 0 shows just three.
        for (const ui::MenuState& s : m.menus)
            if (s.parent == 0) bar.push_back(s.text);
        EXPECT_EQ(bar, (std::vector<std::string>{"&File", "&Setup", "&Results", "&Display", "&Print", "Pu&blish",
                                                 "OnLine"}));
    });
    f.menu("File > Exit");
    MainFrame(app, shell);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(MainFrameTest, TheFramesOwnCommandsWork)
{
    app.ShippedFolder = temp / "shipped";
    // The answers are used in order: the first setup picks a printer, the second, answered with
    // nothing, is a cancel.
    ui.answerPrinterSetup(ui::PrinterSettings{"Office Laser", 2});
    ui.answerPrinterSetup(std::nullopt);
    ui.window("About").press("&Close");
    ui::WindowScript& f = frame();
    f.menu("File > Print Setup...")
        .inspect([this](const ui::WindowModel&) { EXPECT_EQ(app.Printer, (ui::PrinterSettings{"Office Laser", 2})); })
        .menu("File > Print Setup...")
        .menu("File > About")
        .menu("OnLine > Roster Entry")
        .menu("OnLine > Delmarsh")
        .menu("OnLine > User's Manual")
        .inspect([this](const ui::WindowModel&) { shell.answer = {false, "no browser"}; })
        .menu("OnLine > User's Manual")
        .menu("File > Exit");
    ui.message("N O T I C E").answer(ui::Ok);
    MainFrame(app, shell);
    EXPECT_EQ(ui.leftovers(), "");

    EXPECT_EQ(app.Printer, (ui::PrinterSettings{"Office Laser", 2}));  // a cancelled setup keeps it
    EXPECT_TRUE(ui.wasSeen("About"));
    const std::filesystem::path docs = temp / "shipped/docs";
    const std::string manual = (docs / "manual.html").string();
    // The pages stand in the order chosen. The refused attempt is recorded as well, so the manual
    // appears twice.
    EXPECT_EQ(shell.opened, (std::vector<std::string>{(docs / "roster.html").string(), (docs / "about.html").string(),
                                                      manual, manual}));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].box.text.find("no browser"), std::string::npos);
}

// Tourney Info may store status 1 itself (a forced reseed): the menus take it. When it stores
// no new status they keep the frame's, even for a tournament stored with status 0 (Open Tourney
// shows it as 1); Scoring always leaves the frame's status.
TEST_F(MainFrameTest, AfterTourneyInfoTheMenusTakeAStatusItSavedAndOtherwiseKeepTheirOwn)
{
    struct Case {
        const char* what;
        const char* item;
        // stored is the status in the file and shown the one in the frame's buffer; after and
        // storedAfter are the same pair once the form has closed. With 1 stored and 3 shown, a
        // cancel must leave both as they were.
        int stored, shown;
        std::function<void(ui::WindowScript&)> user;
        int after, storedAfter;
    };
    const Case cases[] = {
        {"a forced reseed saved", "Setup > Tourney Info", 2, 2,
         [this](ui::WindowScript& w) {
             ui.message("Must Reseed").answer(ui::Ok);
             w.check("Display 1st round byes?").press("Ok");
         },
         1, 1},
        {"stored 0, cancelled", "Setup > Tourney Info", 0, 1, [](ui::WindowScript& w) { w.press("Cancel"); }, 1, 0},
        {"stored 0, Ok without a change", "Setup > Tourney Info", 0, 1, [](ui::WindowScript& w) { w.press("Ok"); }, 1, 0},
        {"stored 0, a new name saved", "Setup > Tourney Info", 0, 1,
         [](ui::WindowScript& w) { w.type("Location:", "Main Gym").press("Ok"); }, 1, 0},
        {"stored 1, shown 3, cancelled", "Setup > Tourney Info", 1, 3, [](ui::WindowScript& w) { w.press("Cancel"); }, 3, 1},
        {"Scoring cancelled", "Setup > Scoring", 1, 3, [](ui::WindowScript& w) { w.press("Cancel"); }, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(app.Misc.create(), kf::Ok);
        ASSERT_EQ(app.Misc.open(), kf::Ok);
        app.Misc.clearBuffer();
        app.Misc.rec.NAME = "Spring Open";
        app.Misc.rec.STATUS = kf::Byte(c.stored);
        ASSERT_EQ(app.Misc.add(), kf::Ok);
        // Noted while the new record is still current. The forms find the tournament through this
        // position once the file is closed.
        app.OpenTourneyPointer = long(app.Misc.position());
        app.Misc.close();
        SetTourneyFileNames(app, 1);

        ui::WindowScript& f = frame();
        setStatus(f, c.shown);
        // No stored status reads as -1, so a look that did not take place fails the check below.
        int seenStatus = -1;
        bool boutListUsable = false, changeXBracketsUsable = false;
        // The tick comes between the form and the look because the menus are fitted to the status
        // on the frame's next pass.
        f.menu(c.item).tick().inspect([&](const ui::WindowModel& m) {
            seenStatus = app.Misc.rec.STATUS;
            boutListUsable = m.isMenuUsable(kBoutListMenu);
            changeXBracketsUsable = m.isMenuUsable(kChangeXBrackets);
        });
        f.menu("File > Exit");
        // The form's script is added after the frame's, which works because scripts are found by
        // caption. The caption follows from the item the case chooses.
        c.user(ui.window(std::string_view(c.item).ends_with("Scoring") ? "Team Scoring" : "Tourney Info ..."));
        MainFrame(app, shell);
        EXPECT_EQ(ui.leftovers(), "");
        EXPECT_EQ(seenStatus, c.after);
        EXPECT_EQ(boutListUsable, c.after >= 2);         // the menus follow: status 1 closes it
        EXPECT_EQ(changeXBracketsUsable, c.after <= 2);  // status 3 closes it
        EXPECT_FALSE(app.Misc.isOpen());
        EXPECT_EQ(app.Misc.useCount, 0);
        // The buffer holds the frame's status at this point, so what was saved can be told only by
        // reading the record from the file again.
        ASSERT_EQ(app.Misc.open(), kf::Ok);
        ASSERT_EQ(app.Misc.getAt(app.OpenTourneyPointer), kf::Ok);
        EXPECT_EQ(app.Misc.rec.STATUS, c.storedAfter);
        app.Misc.close();
    }
}

TEST_F(MainFrameTest, ATournamentRecordThatCannotBeReadIsReportedAndItsFormNotOpened)
{
    ASSERT_EQ(app.Misc.create(), kf::Ok);
    app.OpenTourneyPointer = 999;  // no such record
    ui::WindowScript& f = frame();
    for (const char* item : {"Setup > Tourney Info", "Setup > Scoring"}) {
        // Both items are disabled at status 0, so the status is set before each of them is chosen.
        setStatus(f, 1);
        f.menu(item);
        ui.message("Record Retrieval Error").answer(ui::Ok);
    }
    f.menu("File > Exit");
    MainFrame(app, shell);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_FALSE(ui.wasSeen("Tourney Info ..."));
    EXPECT_FALSE(ui.wasSeen("Team Scoring"));
    // The message names the file, so the user learns which one failed.
    EXPECT_NE(ui.messages().back().box.text.find("Misc"), std::string::npos);
    EXPECT_FALSE(app.Misc.isOpen());
}

// Another station's restore was cut off while this one runs: the next action finds its list
// first. While another station has the files open, or while the restore is still under way,
// nothing runs and the director is told what to do; once nobody holds them this station closes
// its own files and tournament, finishes the restore, says so, and the director chooses again.
TEST_F(MainFrameTest, ARestoreCutOffWhileTheStationRunsIsFinishedBeforeTheNextActionOrRefused)
{
    const std::filesystem::path data = app.dataFolder(), staging = data / ".krv7-staging";
    {
        // The file is open for as long as this object lives. The braces end that before the rename
        // below moves the file away.
        FileUse misc(app, app.Misc);
        app.Misc.clearBuffer();
        app.Misc.rec.NAME = "Restored Open";
        app.Misc.rec.TOURNEYNUM = 1;
        ASSERT_EQ(app.Misc.add(), kf::Ok);
    }
    std::filesystem::create_directories(staging / "replaced");
    // The real data file becomes the restored copy and plain text takes its place. Reading
    // "Restored Open" at the end is therefore possible only if the copy was really put back.
    std::filesystem::rename(data / "misc.TPS", staging / "misc.TPS");
    std::ofstream(data / "misc.TPS") << "the old tournaments";
    std::ofstream(staging / "committing") << "task restore\ncopy misc.TPS\n";
    app.OpenTourneyPointer = 2;
    app.Misc.rec.NAME = "Old Open";
    app.Misc.rec.STATUS = records::TourneyStatus::OpenNotFullySetup;

    // Declared out here because two different steps of the script use it: one opens the file and
    // the next closes it.
    kf::KeyedFile<records::Misc> other(app.session, records::MiscFile);
    core::FolderLock restoring;
    bool busy = false;
    int osError = 0;
    // Holding the folder's lock is what marks a restore as still running; the list alone would
    // look like one that was cut off.
    ASSERT_TRUE(restoring.acquire(staging, core::FolderLock::Exclusive, busy, osError));
    const std::string folder = data.string();
    ui::WindowScript& f = frame();
    // The same item is chosen three times and meets a different state each time: the folder
    // locked, then the lock free but the staged misc.TPS open elsewhere, then nobody in the way.
    // The steps between them bring about the next state.
    f.menu("File > Open Tourney")
        .inspect([&](const ui::WindowModel&) {
            restoring.release();
            // Another program holds the copy waiting to go into place.
            other.setName(staging / "misc.TPS");
            ASSERT_EQ(other.open(kf::ReadOnly | kf::DenyNone), kf::Ok);
        })
        .menu("File > Open Tourney")
        .inspect([&](const ui::WindowModel& w) {
            other.close();
            // The refusal closed the tournament: its files may be anyone's by now.
            EXPECT_EQ(w.caption, "Korvath [Untitled]");
        })
        .menu("File > Open Tourney")
        .inspect([&](const ui::WindowModel& w) { EXPECT_EQ(w.caption, "Korvath [Untitled]"); })
        .menu("File > Exit");
    // Answers in the order of the three tries: still under way, cannot be finished now, finished.
    ui.message("N O T I C E").answer(ui::Ok);
    ui.message("E R R O R").answer(ui::Ok);
    ui.message("N O T I C E").answer(ui::Ok);
    MainFrame(app, shell);
    EXPECT_EQ(ui.leftovers(), "");

    // Even the try that finishes the restore does not go on to open the window; the user has to
    // choose the item again.
    EXPECT_FALSE(ui.wasSeen("Select Tournament"));
    ASSERT_EQ(ui.messages().size(), 3u);
    EXPECT_EQ(ui.messages()[0].box.text,
              "A restore into " + folder + " is under way on another station.|Try again when it has finished.");
    EXPECT_EQ(ui.messages()[1].box.text.substr(0, ui.messages()[1].box.text.find('|')),
              "A restore into " + folder + " was interrupted and cannot be finished now:");
    EXPECT_NE(ui.messages()[1].box.text.find("Another program has misc.TPS open"), std::string::npos)
        << ui.messages()[1].box.text;
    EXPECT_NE(ui.messages()[1].box.text.find("|Close the program on every station, then start it again"),
              std::string::npos);
    EXPECT_EQ(ui.messages()[2].box.text, "A restore into " + folder +
                                             " was interrupted.|It has now been finished: every file it was putting "
                                             "in place is there.");
    EXPECT_FALSE(std::filesystem::exists(staging));
    // Position 2 belonged to the file that was replaced, so it must not be used to find a record
    // in the restored one.
    EXPECT_EQ(app.OpenTourneyPointer, 0);
    FileUse misc(app, app.Misc);
    ASSERT_EQ(app.Misc.set(), kf::Ok);
    ASSERT_EQ(app.Misc.next(), kf::Ok);
    EXPECT_EQ(app.Misc.rec.NAME, "Restored Open");
}

// The start that finishes a restore cut off in the data folder tells the director so.
TEST_F(MainFrameTest, TheStartThatFinishesACutOffRestoreSaysSo)
{
    app.ShippedFolder = temp / "nowhere";
    const std::filesystem::path program = temp / "program", data = program / "data", staging = data / ".krv7-staging";
    std::filesystem::create_directories(staging / "replaced");
    std::ofstream(data / "notes.TPS") << "old notes";
    // This file is already moved aside and the list says to drop it, so the restore has only to
    // leave it out of the data folder.
    std::ofstream(staging / "replaced" / "photos.TPS") << "old photos, set aside";
    std::ofstream(staging / "notes.TPS") << "restored notes";
    // Two kinds of step: copy puts the staged notes.TPS over the old one, and drop names a file
    // that the restored data does not have.
    std::ofstream(staging / "committing") << "task restore\ncopy notes.TPS\ndrop photos.TPS\n";
    CurrentFolder in(program);
    // Both notices have the same caption, so just their order tells them apart; the text check
    // below takes the first for the restore's.
    ui.message("N O T I C E").answer(ui::Ok);
    ui.message("N O T I C E").answer(ui::Ok);  // no catalogue to install
    frame().menu("File > Exit");
    StartProgram(app, shell);
    EXPECT_EQ(ui.leftovers(), "");
    ASSERT_GE(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].box.text, "A restore into " + std::filesystem::canonical(data).string() +
                                             " was interrupted.|It has now been finished: every file it was putting "
                                             "in place is there.");
    // Read as plain text because the file holds just the line written above and is no real data
    // file.
    std::ifstream notes(data / "notes.TPS");
    std::string line;
    std::getline(notes, line);
    EXPECT_EQ(line, "restored notes");
    // The whole staging folder goes at the end, and the old photos set aside in it go too.
    EXPECT_FALSE(std::filesystem::exists(staging));
}
