// The generic record form: refused requests, change detection, the save, insert and delete
// outcomes with their messages, and the question on a cancel with changes.
#include "browse_fixture.h"

#include <sqlite3.h>

using namespace testing_support;
using namespace testing_support::team_browse;
using namespace core;

namespace {

// Runs the team form from start to end against a real file, with the user's part written down
// beforehand. A test queues the window steps and the message answers, then calls the form, which
// uses them up while it runs; afterwards the test looks at the response, the messages shown and
// what is stored. Save and delete routines can be swapped for ones that fail on demand and then do
// the real work, so that a retry can be followed. Many tests run several rows on the same file, so
// what one row stores is there for the next unless it is put back.
class UpdateFormTest : public TeamTest {
protected:
    // The tests count on these teams, T01 to T03, with names such as "Team T01".
    UpdateFormTest() { makeTeams(3); }

    // Runs the team form with `request` on the team `abbreviation` (blank: a cleared buffer).
    long runForm(long request, const std::string& abbreviation, const FormOptions& options = {})
    {
        // The file must be in use before the buffer is cleared or the record is read, and it stays
        // in use until the form has returned.
        FileUse use(app, app.Team);
        if (abbreviation.empty())
            app.Team.clearBuffer();
        else
            makeCurrent(abbreviation);
        return CallProcedure(app, request, [&](App& a) { TeamForm(a, options); });
    }

    // The stored name of a team, "" when it is not there.
    std::string storedName(const std::string& abbreviation)
    {
        // Overwrites the Team buffer, so it belongs after the form is done with its record. A
        // stored team with a blank name gives "" as well.
        FileUse use(app, app.Team);
        app.Team.clearBuffer();
        app.Team.rec.ABBRV = abbreviation;
        return app.Team.get(records::TM_TMABBRVKEY) == kf::Ok ? app.Team.rec.NAME.str() : "";
    }

    // Lists the whole test so far in the order shown, so comparing it with one caption also rules
    // out any further message.
    std::vector<std::string> captions() const
    {
        std::vector<std::string> out;
        for (const ui::ShownMessage& m : ui.messages()) out.push_back(m.box.caption);
        return out;
    }

    // A save routine that answers `results` in turn, saving for real on 0.
    FormOptions saving(std::vector<kf::Byte> results, int& calls)
    {
        FormOptions o;
        // The results are copied into the routine, but calls is held by reference and must outlive
        // the form. at() throws when the form saves more often than there are results, so an extra
        // save cannot pass unseen.
        o.save = [results, &calls](App& a, kf::Byte recall) -> kf::Byte {
            const kf::Byte r = results.at(std::size_t(calls++));
            // For RecordSaved the form gets the answer of the real save, which can still report a
            // failure of its own.
            return r == RecordSaved ? UpdateTeamRecord(a, recall) : r;
        };
        return o;
    }
};

}  // namespace

// Both requests must be turned away before a window opens or the file changes. The use count of 0
// shows that each refused run also gave back its use of the file.
TEST_F(UpdateFormTest, RefusesTheRequestsItDoesNotServe)
{
    struct Case {
        long request;
        const char* text;
    };
    const Case cases[] = {
        {InsertRecord, "This procedure was called to insert a record"},
        {DeleteRecord, "This procedure was called to delete a record"},
    };
    FormOptions changeOnly;
    changeOnly.serves = {ChangeRecord};
    for (const Case& c : cases) {
        ui.message("Invalid Request").answer(ui::Ok);
        EXPECT_EQ(runForm(c.request, "T01", changeOnly), RequestCancelled);
        // rfind limited to position 0 gives 0 only when the message begins with this text; the
        // rest of the sentence is not compared.
        EXPECT_EQ(ui.messages().back().box.text.rfind(c.text, 0), 0u);
    }
    EXPECT_FALSE(ui.wasSeen("Team"));
    EXPECT_EQ(storedTeams(), "T01 T02 T03");
    EXPECT_EQ(app.Team.useCount, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

// Ok completes the request in each row, also when there was nothing to save, so only the number of
// saves tells the rows apart. The rows share the stored T02: the one that types the stored name
// again must come before the one that renames it, or it would count as a change.
TEST_F(UpdateFormTest, OkSavesOnlyWhenTheRecordOrItsMemoChanged)
{
    struct Case {
        const char* what;
        std::function<void(ui::WindowScript&)> edit;
        int saves;
    };
    const Case cases[] = {
        {"no edit", [](ui::WindowScript&) {}, 0},
        {"the same text typed again", [](ui::WindowScript& s) { s.type("Name:", "Team T02"); }, 0},
        {"the memo only", [](ui::WindowScript& s) { s.type("Comment:", "line one\nline two"); }, 1},
        {"a field", [](ui::WindowScript& s) { s.type("Name:", "Renamed"); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        ui::WindowScript& s = ui.window("Team");
        c.edit(s);
        s.press("Ok");
        EXPECT_EQ(runForm(ChangeRecord, "T02", saving({RecordSaved}, calls)), RequestCompleted);
        EXPECT_EQ(calls, c.saves);
    }
    // Both edits are in the file at the end: saving the name in the last row kept the memo stored
    // by the row before.
    EXPECT_EQ(storedName("T02"), "Renamed");
    FileUse use(app, app.Team);
    makeCurrent("T02");
    EXPECT_EQ(app.Team.rec.COMMENT.str(), "line one\nline two");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(ui.leftovers(), "");
}

// The routine fails once and would then save for real. Yes leads to that second attempt, while No
// and Cancel leave it at one; of these two only Cancel keeps the window open, which is why its row
// needs more steps.
TEST_F(UpdateFormTest, AFailedSaveAsksWhetherToTryAgain)
{
    struct Case {
        ui::Button answer;
        long response;
        int saves;
        const char* stored;
    };
    const Case cases[] = {
        {ui::Yes, RequestCompleted, 2, "Renamed"},  // tried again, and it worked
        {ui::No, RequestCancelled, 1, "Team T01"},  // closed
        {ui::Cancel, RequestCancelled, 1, "Team T01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ui::buttonName(c.answer));
        int calls = 0;
        // Held by reference so that the Cancel row can add steps to this same window further down.
        ui::WindowScript& s = ui.window("Team");
        s.type("Name:", "Renamed").press("Ok");
        ui.message("Record Update Error").answer(c.answer);
        if (c.answer == ui::Cancel) {
            // Back on the first field with the edit kept; leaving now asks about the changes.
            s.inspect([](const ui::WindowModel& m) {
                 EXPECT_EQ(m.focus, kName);
                 EXPECT_EQ(m.find(kName)->shown, "Renamed");
             })
                .press("Cancel");
            ui.message("Update Cancelled").answer(ui::No);
        }
        EXPECT_EQ(runForm(ChangeRecord, "T01", saving({SaveFailed, RecordSaved}, calls)), c.response);
        EXPECT_EQ(calls, c.saves);
        EXPECT_EQ(storedName("T01"), c.stored);
        // Only this row changed the file. The old name goes back because the rows after it expect
        // "Team T01" to be stored.
        if (c.answer == ui::Yes) {
            FileUse use(app, app.Team);
            makeCurrent("T01");
            app.Team.rec.NAME = "Team T01";
            ASSERT_EQ(app.Team.put(), kf::Ok);
        }
    }
    EXPECT_EQ(ui.leftovers(), "");
}

// The order makes the conflict: our buffer reads T01, the other session then writes it, and so the
// form starts with a copy that is already out of date. runForm would not do here, as it reads the
// record afresh just before the form opens.
TEST_F(UpdateFormTest, ARecordChangedByAnotherStationStaysOpenOnTheirVersion)
{
    ASSERT_EQ(app.Team.open(kf::Shared), kf::Ok);  // another station may write
    makeCurrent("T01");
    kf::Session otherStation;
    kf::KeyedFile<records::TeamLayout> theirs(otherStation, records::TeamFile);
    theirs.setName(app.Team.name());
    ASSERT_EQ(theirs.open(kf::Shared), kf::Ok);
    // Both handles are set to the same file name, so the position taken from ours finds the same
    // record in theirs.
    ASSERT_EQ(theirs.getAt(app.Team.position()), kf::Ok);
    theirs.rec.NAME = "Theirs";
    ASSERT_EQ(theirs.put(), kf::Ok);
    theirs.close();

    ui.window("Team")
        .type("Name:", "Mine")
        .press("Ok")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.find(kName)->shown, "Theirs");
            EXPECT_EQ(m.focus, kName);
        })
        .press("Cancel");  // their version is not a change of ours: no question
    ui.message("Update Operation Error").answer(ui::Ok);
    EXPECT_EQ(CallProcedure(app, ChangeRecord, [](App& a) { TeamForm(a); }), RequestCancelled);
    EXPECT_EQ(captions(), std::vector<std::string>{"Update Operation Error"});
    EXPECT_EQ(storedName("T01"), "Theirs");
    EXPECT_EQ(ui.leftovers(), "");
}

// The first Ok fails on the key and leaves the window as typed. The script then changes only the
// abbreviation, and the team stored as T04 still has the name "Again" from before the failure.
TEST_F(UpdateFormTest, AFailedInsertNamesTheDuplicateKeyAndStaysOpen)
{
    ui.window("Team")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.status.at(0), "Record will be Added"); })
        .type("Name:", "Again")
        .type("Abbrv:", "t01")  // the key ignores case
        .press("Ok")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.focus, kName);
            EXPECT_EQ(m.find(kAbbrv)->shown, "t01");
        })
        .type("Abbrv:", "T04")
        .press("Ok");
    ui.message("Duplicate Key Error").answer(ui::Ok);
    EXPECT_EQ(runForm(InsertRecord, ""), RequestCompleted);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].box.text, "Adding this record creates a duplicate entry for the key:TM:TmAbbrvKey");
    EXPECT_EQ(storedTeams(), "T01 T02 T03 T04");
    EXPECT_EQ(storedName("T04"), "Again");

    // Any other failure: message 14, and the form stays open.
    for (const char* fault : {"read-only", "refused by the database"}) {
        SCOPED_TRACE(fault);
        if (std::string(fault) == "read-only") {
            ASSERT_EQ(app.Team.open(kf::ReadOnly), kf::Ok);
        } else {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(app.Team.name().c_str(), &db), SQLITE_OK);
            // In SQLite RAISE(ABORT) fails the insert with a constraint error, as a duplicate key
            // does, yet the form has to show the general insert message here. The trigger stays in
            // the file, so no insert that must succeed can follow this case.
            ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER refused BEFORE INSERT ON Team BEGIN SELECT RAISE(ABORT, 'no'); END",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
        }
        ui.window("Team").type("Abbrv:", "T05").press("Ok").inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.focus, kName);
        }).press("Cancel");
        ui.message("Record Insert Error").answer(ui::Ok);
        EXPECT_EQ(runForm(InsertRecord, ""), RequestCancelled);
        // Cancel then closes the unsaved insert without asking about changes: the insert error is
        // still the last message.
        EXPECT_EQ(ui.messages().back().box.caption, "Record Insert Error");
        EXPECT_EQ(storedTeams(), "T01 T02 T03 T04");
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(UpdateFormTest, CancelWithChangesAsksWhetherToSave)
{
    struct Case {
        const char* what;
        bool edit;
        bool closeBox;
        // NoButton marks the row in which no question may come up, so no answer is queued for it.
        ui::Button answer;
        long response;
        const char* stored;
    };
    const Case cases[] = {
        {"no changes: closes at once", false, false, ui::NoButton, RequestCancelled, "Team T01"},
        {"Yes saves", true, false, ui::Yes, RequestCompleted, "Edited"},
        {"No closes without saving", true, true, ui::No, RequestCancelled, "Team T01"},
        {"Cancel keeps the edits on screen", true, false, ui::Cancel, RequestCancelled, "Team T01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages add up over the rows, so each row counts from its own start.
        const std::size_t before = ui.messages().size();
        ui::WindowScript& s = ui.window("Team");
        if (c.edit) s.type("Name:", "Edited");
        if (c.closeBox)
            s.closeBox();
        else
            s.press("Cancel");
        if (c.answer != ui::NoButton) ui.message("Update Cancelled").answer(c.answer);
        // Cancel returns to the open form, so the script needs a second way out. The edits are
        // still unsaved, which brings the question up again, this time answered with No.
        if (c.answer == ui::Cancel) {
            s.inspect([](const ui::WindowModel& m) {
                 EXPECT_EQ(m.find(kName)->shown, "Edited");
                 EXPECT_EQ(m.focus, kName);
             })
                .press("Cancel");
            ui.message("Update Cancelled").answer(ui::No);
        }
        EXPECT_EQ(runForm(ChangeRecord, "T01"), c.response);
        EXPECT_EQ(storedName("T01"), c.stored);
        // None without changes, one for Yes or No, and two for Cancel, whose question comes once
        // more on the second way out.
        EXPECT_EQ(ui.messages().size() - before, c.answer == ui::NoButton ? 0u : c.answer == ui::Cancel ? 2u : 1u);
        if (c.answer == ui::Yes) {
            FileUse use(app, app.Team);
            makeCurrent("T01");
            app.Team.rec.NAME = "Team T01";
            ASSERT_EQ(app.Team.put(), kf::Ok);
        }
    }
    EXPECT_EQ(ui.leftovers(), "");
}

// The delete routine is replaced in each row, so a failure can be played without damage to the
// file. The number of messages is compared as well: the confirmation is asked once, even in the
// last row, where the delete itself runs twice.
TEST_F(UpdateFormTest, DeleteConfirmsAndReportsAFailure)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, ui::Button>> answers;
        std::vector<kf::Byte> results;  // of the delete routine, in turn (0: the real one)
        long response;
        const char* stored;
    };
    const Case cases[] = {
        {"not confirmed", {{"Confirm Delete", ui::Cancel}}, {}, RequestCancelled, "T01 T02 T03"},
        {"fails, given up", {{"Confirm Delete", ui::Ok}, {"Record Update Error", ui::No}}, {DeleteFailed}, RequestCancelled,
         "T01 T02 T03"},
        {"fails, tried again",
         {{"Confirm Delete", ui::Ok}, {"Record Update Error", ui::Yes}},
         {DeleteFailed, RecordDeleted},
         RequestCompleted,
         "T01 T03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from three teams again, whatever the one before it deleted.
        makeTeams(3);
        const std::size_t before = ui.messages().size();
        for (const auto& [caption, answer] : c.answers) ui.message(caption).answer(answer);
        int calls = 0;
        FormOptions o;
        o.remove = [&](App& a) -> kf::Byte {
            // The unconfirmed row has no results, so at() would throw on the first call: a delete
            // that runs without the confirmation cannot pass.
            const kf::Byte r = c.results.at(std::size_t(calls++));
            return r == RecordDeleted ? DeleteTeamRecord(a) : r;
        };
        EXPECT_EQ(runForm(DeleteRecord, "T02", o), c.response);
        EXPECT_EQ(calls, int(c.results.size()));
        EXPECT_EQ(storedTeams(), c.stored);
        EXPECT_EQ(ui.messages().size() - before, c.answers.size());
    }
    EXPECT_FALSE(ui.wasSeen("Team"));  // a delete opens no window
    EXPECT_EQ(ui.leftovers(), "");
}

// Covers two rules in one run. A blank abbreviation is refused when typed and again on Ok, with
// the focus on that field both times. The check of the name also writes HOOK into the record, yet
// T09 is what gets stored, because Ok takes the value from the screen.
TEST_F(UpdateFormTest, AFailedCheckStopsOkOnItsFieldAndTheScreenWinsDuringOk)
{
    int checks = 0;
    FormOptions o;
    o.check = [&](UpdateForm& form, ui::Id field) {
        ++checks;
        if (field == kName) form.app.Team.rec.ABBRV = "HOOK";  // no redisplay while Ok runs
        // Refuses only a blank abbreviation; for the other fields the check passes whatever they
        // hold.
        return field != kAbbrv || !form.app.Team.rec.ABBRV.blank();
    };
    ui.window("Team")
        .type("Abbrv:", "")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.focus, kAbbrv); })  // refused when typed
        .press("Ok")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.focus, kAbbrv); })  // and again on Ok
        .type("Abbrv:", "T09")
        .press("Ok");
    EXPECT_EQ(runForm(ChangeRecord, "T01", o), RequestCompleted);
    EXPECT_EQ(storedTeams(), "T02 T03 T09");
    // Two entries and two presses of Ok with one check each would make 4, so a higher count means
    // that some step checked more than once.
    EXPECT_GT(checks, 4);
    EXPECT_EQ(ui.leftovers(), "");
}
