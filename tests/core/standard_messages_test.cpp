// The message catalogue's texts, the kept error, and the messages that end the program.
#include "app_fixture.h"
#include "core/app/standard_messages.h"

using namespace testing_support;
using core::ShowStandardMessage;
using core::ShowStandardMessageFor;

namespace {

class Messages : public AppTest {
protected:
    // Makes the layer's current error `code` by a real failed operation.
    void failWith(int code) { app.session.fail(kf::Error{code, kf::codeText(code), 0, {}, {}}); }
    const ui::ShownMessage& last() { return ui.messages().back(); }
};

}  // namespace

TEST_F(Messages, TextsCarryTheKeptOrTheCurrentError)
{
    // A kept file-system error shows the file-error message and code.
    app.session.fail(kf::Error{kf::FileSystem, "File System Error", 28, "No space left on device", {}});
    core::SaveFileError(app);
    app.session.ok();  // a later call changed the current error: the kept one still counts
    ui.message("Record Insert Error").answer(ui::Ok);
    EXPECT_EQ(ShowStandardMessagePlain(app, 14), ui::Ok);
    EXPECT_EQ(last().box.text, "An error was experienced during the update of record.  Error: No space left on device (28).");

    // The second message no longer sees the kept error: it shows the current one.
    failWith(kf::Locked);
    ui.message("Delete Operation Error").answer(ui::Ok);
    ShowStandardMessageFor(app, 17, "Team  ");
    EXPECT_EQ(last().box.text,
              "An error (File Is Locked (32)) was experienced when attempting to delete a record from the file Team.");
}

TEST_F(Messages, MessageFifteenNamesAnotherStationForCodesZeroAnd89)
{
    struct Case {
        int code;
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
        ShowStandardMessageFor(app, 15, "wrestlers");
        EXPECT_EQ(last().box.text, c.text) << c.code;
    }
}

TEST_F(Messages, TheErrorTextIsCutAt150Characters)
{
    app.session.fail(kf::Error{kf::FileSystem, "", 5, std::string(200, 'x'), {}});
    std::string e = core::TakeErrorText(app);
    EXPECT_EQ(e.size(), 150u);
    EXPECT_EQ(e, std::string(150, 'x'));
}

TEST_F(Messages, TransactionFramingUsesLowerAndOriginalCase)
{
    failWith(kf::Locked);
    ui.message("Transaction Framing Error").answer(ui::Ok);
    ShowStandardMessage(app, 34, "Photos", "Delete");
    EXPECT_EQ(last().box.text,
              "Error: (File Is Locked (32)) attempting to frame the delete transaction on Photos.  Delete transaction cancelled.");
}

TEST_F(Messages, ButtonsDefaultsIconsAndTheMessagesThatEndTheProgram)
{
    ui.message("Update Cancelled").answer(ui::Cancel);
    EXPECT_EQ(core::ShowStandardMessagePlain(app, 33), ui::Cancel);
    EXPECT_EQ(last().box.buttons, ui::Yes | ui::No | ui::Cancel);
    EXPECT_EQ(last().box.defaultButton, ui::No);
    EXPECT_EQ(last().box.icon, ui::Icon::Question);

    ui.message("Duplicate Key Error").answer(ui::Ok);
    ShowStandardMessageFor(app, 24, "TM:TMABBRVKEY");
    EXPECT_EQ(last().box.text, "Adding this record creates a duplicate entry for the key:TM:TMABBRVKEY");

    EXPECT_EQ(core::ShowStandardMessagePlain(app, 7), 0);  // not in the catalogue: nothing shown
    EXPECT_EQ(ui.messages().size(), 2u);

    struct Ending {
        long number;
        const char* caption;
        ui::Button answer;
        std::optional<std::string> halt;
    };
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
        if (!halted) {
            EXPECT_EQ(pressed, e.answer);
        }
    }
    EXPECT_EQ(ui.leftovers(), "");
}
