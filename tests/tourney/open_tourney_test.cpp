// Opening, closing and deleting a tournament from the list of every tournament, and the
// data-version stamp of an opened tournament.
#include "tourney_files_fixture.h"

#include "core/app/tourney_deletion.h"

#include "shell/recording_shell.h"
#include "frame/frame_menu.h"
#include "frame/main_frame.h"
#include "tourney/tourney_files/delete_tourney.h"
#include "tourney/tourney_files/open_tourney.h"

#include <sqlite3.h>

using namespace testing_support;
using namespace core;
using namespace tourney;

namespace {

// The ids count up from 1, so kDelete is 4. Tests press buttons by caption and use these ids to
// look at the list and at whether Select is enabled.
enum : ui::Id { kList = 1, kSelect, kCancel, kDelete };

class OpenTourneyTest : public TourneyFilesTest {
protected:
    // Joins the first column of the rows with "|", top to bottom, so one comparison checks both
    // content and order. Rows count from 1, and an empty list gives "". The list control must
    // exist in the window, because the result of find is used directly.
    std::string shownNames(const ui::WindowModel& m)
    {
        std::string out;
        for (int row = 1; row <= int(m.find(kList)->rows.size()); ++row)
            out += (out.empty() ? "" : "|") + m.rowTexts(kList, row).at(0);
        return out;
    }

    // Makes every delete of a Misc record fail, as a damaged disk would.
    void failMiscDeletes()
    {
        // The application's own handle is closed first, then the trigger is added through a
        // separate SQLite connection. A trigger is stored in the database file, so it outlives
        // this connection and also stops deletes made later through app.Misc. The Misc table must
        // already exist, so a tournament has to be added before this is called.
        app.Misc.close();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(app.Misc.name().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER injected BEFORE DELETE ON Misc BEGIN SELECT RAISE(ABORT, 'injected'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }

    std::vector<std::string> captions() const
    {
        std::vector<std::string> out;
        for (const ui::ShownMessage& m : ui.messages()) out.push_back(m.box.caption);
        return out;
    }
};

}  // namespace

TEST_F(OpenTourneyTest, ListsByNameAndSelectMakesTheHighlightedTournamentTheOpenOne)
{
    // The three are added out of name order, and one starts with a small letter. A plain byte
    // comparison would put "alpha Classic" last, since 'a' is 97 and 'Z' is 90; the list has to
    // show it first.
    addTourney({.name = "Zeta Open", .number = 1});
    const long middle = addTourney({.name = "Middle Duals", .number = 3, .status = 0, .date = "May 5"});
    addTourney({.name = "alpha Classic", .number = 2});
    // The buffer starts out as that of no open tournament, so the name found in it afterwards can
    // only come from the selection.
    app.Misc.clearBuffer();
    app.Misc.rec.NAME = "Untitled";

    ui.window("Select Tournament")
        .inspect([&](const ui::WindowModel& m) {
            EXPECT_EQ(shownNames(m), "alpha Classic|Middle Duals|Zeta Open");  // names without regard to case
            EXPECT_EQ(m.rowTexts(kList, 2).at(1), "May 5");
        })
        .selectRow(kList, 2)
        .press("&Select");
    // The window steps are queued above and played back during this call, so the script has to be
    // complete before it.
    OpenTourney(app);

    EXPECT_EQ(app.ResponseCode, RequestCompleted);
    EXPECT_EQ(app.OpenTourneyPointer, middle);
    EXPECT_EQ(app.Misc.rec.NAME, "Middle Duals");
    // The data files follow the tournament's number, 3, and not its row in the list, 2, or its
    // record position.
    EXPECT_EQ(app.Weights.name(), TourneyFilePath(app, "wt", 3));
    EXPECT_EQ(app.xRef.name(), TourneyFilePath(app, "xr", 3));
    // Shown as open for setup; the stored record keeps its status 0 until it is next saved.
    EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::OpenNotFullySetup);
    EXPECT_EQ(stored(middle).STATUS, records::TourneyStatus::UnOpened);
    // The record stays in the buffer after the file is given back: later code reads app.Misc.rec
    // without Misc being open.
    EXPECT_EQ(app.Misc.useCount, 0);
    EXPECT_FALSE(app.Misc.isOpen());
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(OpenTourneyTest, StampDataVersionRaisesOnlyAnOlderStamp)
{
    struct Case {
        kf::Long stamp;
        kf::Long after;
        bool saved;
    };
    // The current stamp is 33. 0 and 32 are raised to it and saved, 33 and the newer 34 are left
    // alone, and -1 is left alone too although it is below 33.
    const Case cases[] = {{-1, -1, false}, {0, 33, true}, {32, 33, true}, {33, 33, false}, {34, 34, false}};
    short number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        // Each case gets its own number, 1 to 5, so that no two of them share data files.
        const long position = addTourney({.name = "Stamp " + std::to_string(c.stamp), .number = ++number, .version = c.stamp});
        // StampDataVersion works on the record in the buffer, so Misc is held open and the record
        // is loaded before the call.
        FileUse misc(app, app.Misc);
        ASSERT_EQ(app.Misc.getAt(position), kf::Ok);
        // This change exists only in the buffer. It reaches the stored record only if the call
        // writes the buffer back, which tells a save from no save even where the stamp stays the
        // same, as with 33.
        app.Misc.rec.LOCATION = "only a save stores this";
        EXPECT_EQ(StampDataVersion(app), 0);
        EXPECT_EQ(app.Misc.rec.VERSIONNUM(1), c.after);
        // The stored stamp must agree with the buffer in every case: where nothing is saved,
        // neither of the two has changed.
        EXPECT_EQ(stored(position).VERSIONNUM(1), c.after);
        EXPECT_EQ(stored(position).LOCATION == "only a save stores this", c.saved);
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(OpenTourneyTest, OpeningAnOldTournamentStampsItBeforeItsStatusIsRaised)
{
    // Both values need raising: the stamp is to be saved, the status only shown. A save writes the
    // whole buffer, so raising the status first would store OpenNotFullySetup along with the 33.
    // The stored UnOpened below proves the order.
    const long old = addTourney({.name = "Old", .number = 4, .status = 0, .version = 0});
    // No row is chosen first: the only row is already highlighted when the list opens.
    ui.window("Select Tournament").press("&Select");
    OpenTourney(app);
    EXPECT_EQ(app.OpenTourneyPointer, old);
    EXPECT_EQ(app.Misc.rec.VERSIONNUM(1), 33);
    EXPECT_EQ(stored(old).VERSIONNUM(1), 33);
    EXPECT_EQ(stored(old).STATUS, records::TourneyStatus::UnOpened);
    EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::OpenNotFullySetup);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(OpenTourneyTest, CancelClosesTheOpenTournamentTheCloseBoxKeepsIt)
{
    const long open = addTourney({.name = "Open One", .number = 1});
    struct Case {
        const char* what;
        bool cancel;
        const char* name;
        long pointer;
    };
    // Both ways out answer RequestCancelled, so a caller can tell them apart only by what is left
    // in the buffer and in OpenTourneyPointer.
    const Case cases[] = {
        {"Cancel", true, "Untitled", 0},
        {"close box", false, "Open One", open},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Loads the record as an earlier opening would have, in each round anew because the
            // Cancel round leaves "Untitled" behind. The block ends the use of Misc before
            // OpenTourney runs, while the buffer keeps the record.
            FileUse misc(app, app.Misc);
            ASSERT_EQ(app.Misc.getAt(open), kf::Ok);
        }
        app.OpenTourneyPointer = open;
        ui::WindowScript& s = ui.window("Select Tournament");
        if (c.cancel)
            s.press("Cancel");
        else
            s.closeBox();
        OpenTourney(app);
        EXPECT_EQ(app.ResponseCode, RequestCancelled);
        EXPECT_EQ(app.Misc.rec.NAME, c.name);
        EXPECT_EQ(app.OpenTourneyPointer, c.pointer);
        // Cancel clears the status together with the name. The close box leaves the tournament
        // shown as open for setup.
        EXPECT_EQ(app.Misc.rec.STATUS, c.cancel ? 0 : records::TourneyStatus::OpenNotFullySetup);
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(OpenTourneyTest, WithNoTournamentSelectIsDisabledAndCancelStillCloses)
{
    // Buffer and pointer are filled with values that belong to no record. Cancel has to reset them
    // even though the list never had a row to offer.
    app.Misc.rec.NAME = "Leftover";
    app.Misc.rec.STATUS = 2;
    app.OpenTourneyPointer = 9;
    ui.window("Select Tournament")
        .inspect([](const ui::WindowModel& m) {
            // With no row there is nothing to open, so Select must not be available; Cancel is
            // still the way to close.
            EXPECT_FALSE(m.isUsable(kSelect));
            EXPECT_TRUE(m.find(kList)->rows.empty());
        })
        .press("Cancel");
    OpenTourney(app);
    EXPECT_EQ(app.Misc.rec.NAME, "Untitled");
    EXPECT_EQ(app.Misc.rec.STATUS, 0);
    EXPECT_EQ(app.OpenTourneyPointer, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(OpenTourneyTest, DeleteRemovesRecordAndFilesAndFreesTheNumber)
{
    addTourney({.name = "Keep A", .number = 1});
    const long doomed = addTourney({.name = "Lose B", .number = 2});
    const long kept = addTourney({.name = "Keep C", .number = 3});
    // Numbers 1 to 3 are taken, so the next is 4. After number 2 is deleted the same call gives 2:
    // the lowest gap is filled before the range grows.
    ASSERT_EQ(NextFreeTourneyNumber(app), 4);

    // Rows are counted in the list as shown at that moment. Row 3 is "Lose B" before the deletion;
    // afterwards two rows remain and row 2 is "Keep C".
    ui.window("Select Tournament")
        .selectRow(kList, 3)  // Keep A, Keep C, Lose B
        .press("&Delete")
        .inspect([&](const ui::WindowModel& m) { EXPECT_EQ(shownNames(m), "Keep A|Keep C"); })
        .selectRow(kList, 2)
        .press("&Select");
    // Scripts are matched by window caption, so this one may be queued after the list's script
    // although the confirmation appears in the middle of it.
    ui.window("Record Will Be Deleted")
        .inspect([](const ui::WindowModel& m) {
            // Ids 1 and 2 belong to the confirmation window, which numbers its own controls: the
            // name and the date. The date was not given above, so "March 2" is what addTourney
            // fills in.
            EXPECT_EQ(m.find(1)->shown, "Lose B");
            EXPECT_EQ(m.find(2)->shown, "March 2");
        })
        .press("Ok");
    OpenTourney(app);

    // A tournament owns five data files. All five of number 2 go, and the neighbours on both sides
    // keep theirs.
    EXPECT_EQ(filesOf(2), 0);
    EXPECT_EQ(filesOf(1), 5);
    EXPECT_EQ(filesOf(3), 5);
    // A position whose record was deleted reads back with a blank name.
    EXPECT_EQ(stored(doomed).NAME, "");
    EXPECT_EQ(NextFreeTourneyNumber(app), 2);
    // Another tournament selected afterwards is the open one.
    EXPECT_EQ(app.OpenTourneyPointer, kept);
    EXPECT_EQ(app.Misc.rec.NAME, "Keep C");
    EXPECT_EQ(app.Weights.name(), TourneyFilePath(app, "wt", 3));
    // Deleting number 2 must not leave a file open or a use counted, or the files of the
    // tournament selected next would start from a wrong state.
    for (kf::FileBase* f : fiveFiles()) EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(app.Weights.useCount, 0);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(OpenTourneyTest, DeletingTheOpenTournamentThenLeavingLeavesNoneOpen)
{
    // Each round can add number 1 again because the round before deleted that tournament and its
    // files.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        const long open = addTourney({.name = "Only", .number = 1});
        {
            FileUse misc(app, app.Misc);
            ASSERT_EQ(app.Misc.getAt(open), kf::Ok);
        }
        app.OpenTourneyPointer = open;
        ui::WindowScript& s = ui.window("Select Tournament");
        // The only row is gone after the deletion, so the window stays open with Select disabled.
        s.press("&Delete").inspect([](const ui::WindowModel& m) { EXPECT_FALSE(m.isUsable(kSelect)); });
        if (closeBox)
            s.closeBox();
        else
            s.press("Cancel");
        ui.window("Record Will Be Deleted").press("Ok");
        OpenTourney(app);
        EXPECT_EQ(filesOf(1), 0);
        // The close box otherwise keeps the open tournament, but here its record no longer exists.
        // Both ways out must therefore end with nothing open, or the pointer would lead to a
        // deleted record.
        EXPECT_EQ(app.Misc.rec.NAME, "Untitled");
        EXPECT_EQ(app.Misc.rec.STATUS, 0);
        EXPECT_EQ(app.OpenTourneyPointer, 0);
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(OpenTourneyTest, CancelledConfirmationRemovesNothing)
{
    const long position = addTourney({.name = "Stays", .number = 1});
    // The first Cancel here is the list's own and comes after the confirmation was cancelled, so
    // the list has to be still open at that point.
    ui.window("Select Tournament").press("&Delete").press("Cancel");
    ui.window("Record Will Be Deleted").press("Cancel");
    OpenTourney(app);
    EXPECT_EQ(filesOf(1), 5);
    EXPECT_EQ(stored(position).NAME, "Stays");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(OpenTourneyTest, ARecordThatCannotBeDeletedKeepsEveryFile)
{
    struct Case {
        ui::Button answer;  // to "try again?"
        long response;
    };
    // Both answers end in RequestCancelled but take different paths: No gives up at once, while
    // Cancel returns to the confirmation window, which then needs another Ok.
    const Case cases[] = {{ui::No, RequestCancelled}, {ui::Cancel, RequestCancelled}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ui::buttonName(c.answer));
        const long position = addTourney({.name = "Stuck", .number = 1});
        // This comes after addTourney, which creates the record, and before the FileUse below,
        // which opens Misc again with the trigger in place.
        failMiscDeletes();
        ui::WindowScript& confirm = ui.window("Record Will Be Deleted");
        confirm.press("Ok");
        ui.message("Delete Operation Error").answer(ui::Ok);
        ui.message("Record Update Error").answer(c.answer);
        if (c.answer == ui::Cancel) {
            // The window stays; a second try fails the same way.
            confirm.press("Ok");
            ui.message("Delete Operation Error").answer(ui::Ok);
            ui.message("Record Update Error").answer(ui::No);
        }
        FileUse misc(app, app.Misc);
        ASSERT_EQ(app.Misc.getAt(position), kf::Ok);
        // The confirmation is called directly, without the list window, so its response can be
        // checked. It deletes the record that getAt has just put into the buffer.
        EXPECT_EQ(CallProcedure(app, DeleteRecord, ConfirmDeleteTourney), c.response);
        // The record goes first and the files only after that has succeeded. A failed delete thus
        // leaves a whole tournament and never a record without its files.
        EXPECT_EQ(filesOf(1), 5);
        EXPECT_EQ(stored(position).NAME, "Stuck");
        // The use ends before the file is removed. Removing Misc takes the trigger with it, so the
        // next round can add its record to a fresh file.
        misc.release();
        std::filesystem::remove(app.Misc.name());
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(OpenTourneyTest, AFileThatCannotBeRemovedIsReportedAfterTheRecordIsGone)
{
    const long position = addTourney({.name = "Held", .number = 5});
    // A second session stands for another computer on the same data folder. Its open handle on the
    // team file keeps that one file from being removed.
    kf::Session otherStation;
    kf::KeyedFile<records::TeamLayout> theirTeams(otherStation, records::TeamFile);
    theirTeams.setName(TourneyFilePath(app, "tm", 5));
    ASSERT_EQ(theirTeams.open(kf::Shared), kf::Ok);

    ui.window("Record Will Be Deleted").press("Ok");
    ui.message("N O T I C E").answer(ui::Ok);
    FileUse misc(app, app.Misc);
    ASSERT_EQ(app.Misc.getAt(position), kf::Ok);
    // The request counts as completed although a file is left over, because the record, and with
    // it the entry in the list, is gone.
    EXPECT_EQ(CallProcedure(app, DeleteRecord, ConfirmDeleteTourney), RequestCompleted);

    EXPECT_EQ(stored(position).NAME, "");
    // One file that is in use does not stop the removal of the other four.
    EXPECT_EQ(filesOf(5), 1);
    EXPECT_TRUE(kf::Session::exists(TourneyFilePath(app, "tm", 5)));
    ASSERT_EQ(ui.messages().size(), 1u);
    // The message names the file with the number padded to three digits, 5 giving tm005.
    EXPECT_NE(ui.messages()[0].box.text.find("tm005.TPS|could not be removed"), std::string::npos)
        << ui.messages()[0].box.text;
    EXPECT_EQ(ui.leftovers(), "");
    // Once the other station lets go, the next start removes it: the deletion was marked.
    theirTeams.close();
    FinishMarkedDeletions(app);
    EXPECT_EQ(filesOf(5), 0);
    // The mark goes once the files are gone. If it stayed, a later start would find number 5 still
    // marked, when a new tournament may already be using it.
    EXPECT_FALSE(kf::Session::exists(DeletionMarkOf(app, 5)));
}

TEST_F(OpenTourneyTest, FromTheFrameTheOpenedTournamentTitlesItAndItsInfoRenamesIt)
{
    const long position = addTourney({.name = "Spring Open", .number = 2});
    app.Misc.clearBuffer();
    app.Misc.rec.NAME = "Untitled";
    // Two windows come before the frame: one is clicked away, the other closes by itself after
    // enough timer ticks.
    ui.window("Korvath").click();
    ui.window("Korvath ...").tickUntilClosed();
    // The tick between the menu choice and the check gives the frame a chance to refresh its title
    // and menu after the list has closed.
    ui.window(krv7::FrameCaption)
        .menu("File > Open Tourney")
        .tick()
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.caption, "Korvath [Spring Open]");
            EXPECT_TRUE(m.isMenuUsable(krv7::kTourneyInfo));
        })
        .menu("Setup > Tourney Info")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.caption, "Korvath [Spring Classic]"); })
        .menu("File > Exit");
    // These two windows are opened by the menu choices above, so their scripts are played while
    // the frame's script is under way.
    ui.window("Select Tournament").press("&Select");
    ui.window("Tourney Info ...").type(1, "Spring Classic").press("Ok");
    shell::RecordingShell shell;
    krv7::MainFrame(app, shell);
    // The new name must be in the stored record as well as in the title, and the same record stays
    // open.
    EXPECT_EQ(stored(position).NAME, "Spring Classic");
    EXPECT_EQ(app.OpenTourneyPointer, position);
    EXPECT_EQ(ui.leftovers(), "");
}

// A tournament whose files are not all there (an older version killed while it made it, or
// files deleted by hand) never opens as if it were whole: the missing files are named and the
// tournament may be deleted; No keeps the list open and the tournament as it is.
TEST_F(OpenTourneyTest, ATournamentWithMissingFilesIsNamedAsSuchAndMayBeDeleted)
{
    addTourney({.name = "Half Made", .number = 1});
    const long whole = addTourney({.name = "Whole", .number = 2});
    // Two of the five files are removed, xr before tm. The message lists tm first, so its order
    // does not depend on the order in which they went missing.
    std::filesystem::remove(TourneyFilePath(app, "xr", 1));
    std::filesystem::remove(TourneyFilePath(app, "tm", 1));
    const std::string text =
        "This tournament cannot be opened: its files|tm001.TPS, xr001.TPS|are missing from the data folder.||"
        "Do you want to delete it?";

    // Answers to the same message are used in the order queued. The first Select meets No and both
    // rows stay; the second meets Yes, which leads on to the confirmation and the deletion.
    ui.message("Files Missing").answer(ui::No);
    ui.message("Files Missing").answer(ui::Yes);
    ui.window("Record Will Be Deleted").press("Ok");
    ui.window("Select Tournament")
        .selectRow(kList, 1)
        .press("&Select")
        .inspect([&](const ui::WindowModel& m) { EXPECT_EQ(shownNames(m), "Half Made|Whole"); })
        .selectRow(kList, 1)
        .press("&Select")
        .inspect([&](const ui::WindowModel& m) { EXPECT_EQ(shownNames(m), "Whole"); })
        .selectRow(kList, 1)
        .press("&Select");
    OpenTourney(app);

    // Exactly two messages: the last Select, on the complete tournament that has moved up to row
    // 1, asks nothing.
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].box.text, text);
    // The three files that were still there are deleted too, and number 1 becomes free again.
    EXPECT_EQ(filesOf(1), 0);
    EXPECT_EQ(app.OpenTourneyPointer, whole);
    EXPECT_EQ(NextFreeTourneyNumber(app), 1);
    EXPECT_EQ(ui.leftovers(), "");
}
