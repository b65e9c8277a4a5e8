// The message catalogue's texts, the kept error, and the messages that end the program.
#include "app_fixture.h"
#include "core/app/standard_messages.h"

using namespace testing_support;
using core::ShowStandardMessage;
using core::ShowStandardMessageFor;

namespace {

// Drives the standard messages through a scripted user interface: a test puts an error into the
// session, queues an answer under the caption it expects, asks for a message by number, then
// compares the box recorded last with the wanted text, buttons and icon. The error named in a
// message comes either from the session's current error or from one set aside with SaveFileError,
// and the order of those calls decides which. Messages that can end the program run inside
// runUntilHalt, which hands back the halt text or nothing. Where a test ends with an empty
// leftovers check, no queued answer went unused.
class Messages : public AppTest {
protected:
    // Makes the layer's current error `code` by a real failed operation.
    void failWith(int code) { app.session.fail(kf::Error{code, kf::codeText(code), 0, {}, {}}); }
    // Needs at least one message shown before it. The recording grows over the whole test, so this
    // is the newest box and not the only one.
    const ui::ShownMessage& last() { return ui.messages().back(); }
};

}  // namespace

// Shows two messages after one SaveFileError, so that the first uses up the kept error. For a
// file-system error the text is built from the system's own message and number, here 28, and not
// from the general "File System Error".
TEST_F(Messages, TextsCarryTheKeptOrTheCurrentError)
{
    // A kept file-system error shows the file-error message and code.
    app.session.fail(kf::Error{kf::FileSystem, "File System Error", 28, "No space left on device", {}});
    // The error must be set aside before ok() replaces the current one, or message 14 would have
    // nothing left of the 28 to show.
    core::SaveFileError(app);
    app.session.ok();  // a later call changed the current error: the kept one still counts
    // The answer is queued first because the call below shows the box and returns the pressed
    // button in one go.
    ui.message("Record Insert Error").answer(ui::Ok);
    EXPECT_EQ(ShowStandardMessagePlain(app, 14), ui::Ok);
    EXPECT_EQ(last().box.text, "An error was experienced during the update of record.  Error: No space left on device (28).");

    // The second message no longer sees the kept error: it shows the current one.
    failWith(kf::Locked);
    ui.message("Delete Operation Error").answer(ui::Ok);
    // Trailing blanks of the text are clipped before the sentence goes on: "Team  " ends as "the
    // file Team." with the full stop right behind the name.
    ShowStandardMessageFor(app, 17, "Team  ");
    EXPECT_EQ(last().box.text,
              "An error (File Is Locked (32)) was experienced when attempting to delete a record from the file Team.");
}

// The code picked up chooses the sentence: 0 and the changed-record code speak of another station,
// a duplicate key gets the general text with its code 40. Only the last row can tell the kept
// error from the current one, since ok() has set the current code to 0 by then and reading that
// would give the first sentence.
TEST_F(Messages, MessageFifteenNamesAnotherStationForCodesZeroAnd89)
{
    struct Case {
        int code;
        // True: the error is set aside and then replaced by a good result. False: it is left as
        // the session's current error.
        bool kept;
        std::string text;
    };
    const Case cases[] = {
        {kf::Changed, true, "This record was changed by another station."},
        {kf::Ok, false, "This record was changed by another station."},
        {kf::DupKey, true,
         "An error (Creates Duplicate Key (40)) was experienced when attempting to update a record from the file.  Probable "
         "Cause: wrestlers."},
    };
    for (const Case& c : cases) {
        failWith(c.code);
        if (c.kept) core::SaveFileError(app);
        if (c.kept) app.session.ok();
        ui.message("Update Operation Error").answer(ui::Ok);
        // The text given here lands after "Probable Cause", while "the file" in the same sentence
        // stays without a name.
        ShowStandardMessageFor(app, 15, "wrestlers");
        EXPECT_EQ(last().box.text, c.text) << c.code;
    }
}

TEST_F(Messages, TheErrorTextIsCutAt150Characters)
{
    // The system text alone is longer than the limit, so the number 5 that would follow it in
    // brackets is lost: 200 characters go in and the first 150 come out.
    app.session.fail(kf::Error{kf::FileSystem, "", 5, std::string(200, 'x'), {}});
    std::string e = core::TakeErrorText(app);
    EXPECT_EQ(e.size(), 150u);
    EXPECT_EQ(e, std::string(150, 'x'));
}

TEST_F(Messages, TransactionFramingUsesLowerAndOriginalCase)
{
    // The single "Delete" argument is used twice in the sentence, lowered in the middle and as
    // given after the full stop. The file name comes from the argument before it.
    failWith(kf::Locked);
    ui.message("Transaction Framing Error").answer(ui::Ok);
    ShowStandardMessage(app, 34, "Photos", "Delete");
    EXPECT_EQ(last().box.text,
              "Error: (File Is Locked (32)) attempting to frame the delete transaction on Photos.  Delete transaction cancelled.");
}

TEST_F(Messages, ButtonsDefaultsIconsAndTheMessagesThatEndTheProgram)
{
    // Cancel is not the default button of this box, so getting it back shows that the result is
    // the button pressed and not the preset one.
    ui.message("Update Cancelled").answer(ui::Cancel);
    EXPECT_EQ(core::ShowStandardMessagePlain(app, 33), ui::Cancel);
    EXPECT_EQ(last().box.buttons, ui::Yes | ui::No | ui::Cancel);
    EXPECT_EQ(last().box.defaultButton, ui::No);
    EXPECT_EQ(last().box.icon, ui::Icon::Question);

    ui.message("Duplicate Key Error").answer(ui::Ok);
    ShowStandardMessageFor(app, 24, "TM:TMABBRVKEY");
    EXPECT_EQ(last().box.text, "Adding this record creates a duplicate entry for the key:TM:TMABBRVKEY");

    EXPECT_EQ(core::ShowStandardMessagePlain(app, 7), 0);  // not in the catalogue: nothing shown
    // Two boxes so far, from messages 33 and 24.
    EXPECT_EQ(ui.messages().size(), 2u);

    struct Ending {
        long number;
        const char* caption;
        ui::Button answer;
        // The text the program ends with, or nothing when the call returns to its caller.
        std::optional<std::string> halt;
    };
    // Message 2 is listed twice because its outcome hangs on the answer: No ends the program, Yes
    // returns. Message 30 reports an error as message 1 does, but the program goes on after it.
    const Ending endings[] = {
        {1, "Invalid File", ui::Ok, "Invalid File!"},
        {2, "Invalid Key", ui::No, "Invalid Key!"},
        {2, "Invalid Key", ui::Yes, std::nullopt},
        {3, "Key Rebuild Error", ui::Ok, "Error Rebuilding Key!"},
        {4, "File Creation Error", ui::Ok, "File Creation Error!"},
        {5, "File Creation Error", ui::Ok, "File Creation Error!"},
        {30, "File Access Error", ui::Ok, std::nullopt},
    };
    for (const Ending& e : endings) {
        ui.message(e.caption).answer(e.answer);
        long pressed = 0;
        auto halted = ui.runUntilHalt([&] { pressed = ShowStandardMessageFor(app, e.number, "/data/wt001.TPS"); });
        EXPECT_EQ(halted, e.halt) << e.number;
        // A halted call gives no button to compare, so the answer is checked only for the rows
        // that return.
        if (!halted) {
            EXPECT_EQ(pressed, e.answer);
        }
    }
    EXPECT_EQ(ui.leftovers(), "");
}

// The rows and the list of empty numbers at the end cover 0 to 39 between them, each number once:
// 24 rows and 16 left out. A number that joins the catalogue has to move from that list to a row,
// or the last loop fails.
TEST_F(Messages, EveryMessageOfTheCatalogueAsWritten)
{
    // Each message is shown with this error and these texts (trailing blanks are clipped).
    const std::string t1 = "Delete  ", t2 = "Photos  ";
    // The error made by failWith has no system text, so it appears as its own text and code. In
    // the first test the system's text and number take their place.
    const std::string E = "File Is Locked (32)";
    constexpr ui::Icon excl = ui::Icon::Exclamation, quest = ui::Icon::Question;
    struct Row {
        long number;
        std::string caption, text;
        ui::Buttons buttons;
        ui::Button defaultButton;
        ui::Icon icon;
        std::optional<std::string> halt;
    };
    const Row rows[] = {
        {1, "Invalid File", "Error: (" + E + ") accessing Delete.  Press OK to end this application.", ui::Ok, ui::Ok, excl,
         "Invalid File!"},
        {2, "Invalid Key", "Delete key file is invalid.  Do you want to rebuild the key?", ui::Yes | ui::No, ui::Yes, quest, {}},
        {3, "Key Rebuild Error", "Error: (" + E + ") repairing key for Delete.  Press OK to end this application.", ui::Ok,
         ui::Ok, excl, "Error Rebuilding Key!"},
        {4, "File Creation Error", "Error: (" + E + ") creating Delete.  Press OK to end this application.", ui::Ok, ui::Ok,
         excl, "File Creation Error!"},
        {5, "File Creation Error", "Error: (" + E + ") opening created file:Delete.  Press OK to end this application.", ui::Ok,
         ui::Ok, excl, "File Creation Error!"},
        {11, "Field Contents Error", "The value for Delete must be found in the Photos file.", ui::Ok, ui::Ok, excl, {}},
        {14, "Record Insert Error", "An error was experienced during the update of record.  Error: " + E + ".", ui::Ok, ui::Ok,
         excl, {}},
        {15, "Update Operation Error",
         "An error (" + E + ") was experienced when attempting to update a record from the file.  Probable Cause: Delete.",
         ui::Ok, ui::Ok, excl, {}},
        {16, "Record Update Error", "An error was experienced changing this record.  Do you want to try to save again?",
         ui::Yes | ui::No | ui::Cancel, ui::Cancel, excl, {}},
        {17, "Delete Operation Error",
         "An error (" + E + ") was experienced when attempting to delete a record from the file Delete.", ui::Ok, ui::Ok, excl,
         {}},
        {18, "Record Update Error", "An error was experienced deleting this record.  Do you want to try to save again?",
         ui::Yes | ui::No | ui::Cancel, ui::Cancel, excl, {}},
        {19, "Invalid Request",
         "This procedure was called to insert a record, however inserts are not allowed for this procedure.  Press OK to "
         "return to the calling procedure",
         ui::Ok, ui::Ok, excl, {}},
        {20, "Invalid Request",
         "This procedure was called to change a record, however changes are not allowed for this procedure.  Press OK to "
         "return to the calling procedure",
         ui::Ok, ui::Ok, excl, {}},
        {21, "Invalid Request",
         "This procedure was called to delete a record, however deletions are not allowed for this procedure.  Press OK to "
         "return to the calling procedure",
         ui::Ok, ui::Ok, excl, {}},
        {23, "Update Cancelled", "Are you sure you want to cancel?", ui::Yes | ui::No, ui::No, quest, {}},
        {24, "Duplicate Key Error", "Adding this record creates a duplicate entry for the key:Delete", ui::Ok, ui::Ok, excl, {}},
        {25, "Auto Increment Error", "Attempts to automatically number this record have failed.  Error: " + E + ".",
         ui::Retry | ui::Cancel, ui::Cancel, excl, {}},
        {30, "File Access Error", "File (Delete) could not be opened.  Error: " + E + ".", ui::Ok, ui::Ok, excl, {}},
        // Enter must never confirm a delete.
        {32, "Confirm Delete",
         "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.",
         ui::Ok | ui::Cancel, ui::Cancel, quest, {}},
        {33, "Update Cancelled", "Do you want to save the changes to this record?", ui::Yes | ui::No | ui::Cancel, ui::No,
         quest, {}},
        {34, "Transaction Framing Error",
         "Error: (" + E + ") attempting to frame the delete transaction on Photos.  Delete transaction cancelled.", ui::Ok,
         ui::Ok, excl, {}},
        {35, "Record Retrieval Error",
         "Error: (" + E + ") attempting to access a record from the Delete file.  Returning to previous window.", ui::Ok,
         ui::Ok, excl, {}},
        {36, "View Open Error", "Error: (" + E + ") attempting to open the current VIEW. Filter and Range Limits ignored.",
         ui::Ok, ui::Ok, excl, {}},
        {38, "Record Was Not Updated",
         "This record was changed by another station. Those changes will now be displayed. Use the Ditto Button or Ctrl+' "
         "to recall your changes.",
         ui::Ok, ui::Ok, excl, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.number);
        failWith(kf::Locked);
        // Answering with the default keeps message 2 from halting, as its default is Yes, and lets
        // one field serve as both the answer and the expected result.
        ui.message(r.caption).answer(r.defaultButton);
        long pressed = 0;
        // The last argument, "Delete", fills the place that ShowStandardMessageFor gives its
        // single text. The one before it, "Photos", fills the other place, as the file in messages
        // 11 and 34 shows.
        EXPECT_EQ(ui.runUntilHalt([&] { pressed = ShowStandardMessage(app, r.number, t2, t1); }), r.halt);
        const ui::MessageBox& box = last().box;
        EXPECT_EQ(box.caption, r.caption);
        EXPECT_EQ(box.text, r.text);
        EXPECT_EQ(box.buttons, r.buttons);
        EXPECT_EQ(box.defaultButton, r.defaultButton);
        EXPECT_EQ(box.icon, r.icon);
        if (!r.halt) { EXPECT_EQ(pressed, r.defaultButton); }
    }
    // One box for each row, so no message brings up a second one.
    EXPECT_EQ(ui.messages().size(), std::size(rows));

    // The numbers left out of the catalogue show nothing.
    for (long number : {0L, 6L, 7L, 8L, 9L, 10L, 12L, 13L, 22L, 26L, 27L, 28L, 29L, 31L, 37L, 39L}) {
        // An error is pending for each of these numbers too, so the 0 comes from the empty entry
        // and not from the lack of an error.
        failWith(kf::Locked);
        EXPECT_EQ(ShowStandardMessage(app, number, t2, t1), 0) << number;
    }
    EXPECT_EQ(ui.messages().size(), std::size(rows));
    EXPECT_EQ(ui.leftovers(), "");
}
