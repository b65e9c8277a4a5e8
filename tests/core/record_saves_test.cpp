// Saving and deleting records: cascades into the wrestlers, conflicts with another station,
// transactions, and failures that must leave everything as it was.
#include "app_fixture.h"
#include "core/app/open_data_file.h"
#include "core/saves/record_saves.h"

#include <sqlite3.h>

using namespace testing_support;
using namespace core;

namespace {

// These tests run the save and delete functions against real SQLite files, with five wrestlers as
// common data. A save takes its record from the file's buffer, so a test loads the record, has the
// old key noted by a Snap call where a rename is involved, edits the buffer and calls the
// function. The outcome is then checked by reading the file again, since the buffer alone would
// not show what was stored. Failures come from triggers planted in the database or from a second
// session acting as another station.
class Saves : public AppTest {
protected:
    // The names are set in the constructor, which runs before SetUp, because SetUp already opens
    // the wrestlers file under its name.
    Saves() { SetTourneyFileNames(app, 1); }

    void SetUp() override
    {
        AppTest::SetUp();
        wrestlersUse.emplace(app, app.wrestlers);
        // The five differ in ways the tests rely on: Adams, Bye and Clark share class 103, Bye has
        // no team, Brown's team is in lower case, and Davis belongs to both team EAS and class
        // 112. They are read back in this order, and the first record of a file stands at position
        // 2, so Adams is 2 and Davis 6.
        for (auto [weight, name, team] : {std::tuple{"103", "Adams", "CEN"}, {"103", "Bye", ""}, {"112", "Brown", "cen"},
                                          {"103", "Clark", "EAS"}, {"112", "Davis", "EAS"}}) {
            // Clearing first keeps values of the previous wrestler out of the fields that are not
            // set here.
            app.wrestlers.clearBuffer();
            app.wrestlers.rec.WEIGHT = weight;
            app.wrestlers.rec.NAME = name;
            app.wrestlers.rec.TEAM = team;
            EXPECT_EQ(app.wrestlers.add(), kf::Ok);
        }
    }

    // Names of the wrestlers with this weight (as stored), in record order.
    std::vector<std::string> wrestlersWhere(std::string_view weight, std::string_view team = "*")
    {
        std::vector<std::string> names;
        // The star stands for any value, while an empty string matches just an empty field. The
        // comparison respects case, so "cen" is not found under "CEN". The loop reads through the
        // app's own file and so replaces the wrestler in its buffer; edit that buffer after
        // calling this, not before.
        EXPECT_EQ(app.wrestlers.set(), kf::Ok);
        while (app.wrestlers.next() == kf::Ok)
            if ((weight == "*" || app.wrestlers.rec.WEIGHT == weight) && (team == "*" || app.wrestlers.rec.TEAM == team))
                names.push_back(app.wrestlers.rec.NAME.str());
        return names;
    }

    // The added record stays current in the buffer, so a test can snap its key or delete it
    // without reading it first.
    void addWeight(const char* cls, short number)
    {
        app.Weights.clearBuffer();
        app.Weights.rec.CLASS = cls;
        app.Weights.rec.NUMBER = number;
        ASSERT_EQ(app.Weights.add(), kf::Ok);
    }

    // Makes puts of a wrestler named `name` fail, as a damaged disk would.
    void failPutsOf(const std::filesystem::path& file, const std::string& name)
    {
        // The name is put into the SQL text as it stands, so it must not contain a single quote.
        plantFailure(file, "BEFORE UPDATE ON wrestlers WHEN OLD.NAME = '" + name + "'");
    }

    // Makes the writes that `when` names fail ("BEFORE DELETE ON Misc WHEN ...").
    static void plantFailure(const std::filesystem::path& file, const std::string& when)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // The counter gives each trigger its own name, as SQLite refuses a second trigger of the
        // same name in one database.
        static int planted = 0;
        // RAISE(ABORT) undoes the failing statement but leaves the transaction and its earlier
        // writes in place. Taking those back is therefore up to the code under test, which is what
        // the tests want to see.
        std::string sql = "CREATE TRIGGER injected" + std::to_string(++planted) + " " + when +
                          " BEGIN SELECT RAISE(ABORT, 'injected failure'); END";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    // Held as an optional so that a test can give up the file, to plant a trigger or open it in
    // another mode, and take it again.
    std::optional<FileUse> wrestlersUse;
};

}  // namespace

TEST_F(Saves, RenamingAWeightClassCarriesIntoItsWrestlersByesIncluded)
{
    FileUse weights(app, app.Weights);
    addWeight("103", 1);
    // The old class has to be noted before the buffer is edited; afterwards nothing in the record
    // would tell which wrestlers belong to it.
    SnapWeightKey(app);
    app.Weights.rec.CLASS = "105";
    EXPECT_EQ(UpdateWeightRecord(app, 0), RecordSaved);
    // Bye has no team but does have the class, and the cascade goes by class, so it moves along
    // with the other two.
    EXPECT_EQ(wrestlersWhere("105"), (std::vector<std::string>{"Adams", "Bye", "Clark"}));
    EXPECT_TRUE(wrestlersWhere("103").empty());
    EXPECT_TRUE(ui.messages().empty());

    // Saved without a new class: no wrestler is touched.
    SnapWeightKey(app);
    // The key was snapped at 105 and the class is left alone, so the save finds no rename to carry
    // over.
    app.Weights.rec.NUMBER = 7;
    EXPECT_EQ(UpdateWeightRecord(app, 0), RecordSaved);
    EXPECT_EQ(wrestlersWhere("105").size(), 3u);
}

TEST_F(Saves, ATeamRenameMatchesWithoutRegardToCase)
{
    FileUse team(app, app.Team);
    app.Team.rec.NAME = "Central";
    app.Team.rec.ABBRV = "CEN";
    ASSERT_EQ(app.Team.add(), kf::Ok);
    SnapTeamKey(app);
    app.Team.rec.ABBRV = "CTL";
    EXPECT_EQ(UpdateTeamRecord(app, 0), RecordSaved);
    // Brown was stored under "cen" and is still found through "CEN"; both wrestlers end up with
    // the new abbreviation as written in the team. Bye, with an empty team, stays out.
    EXPECT_EQ(wrestlersWhere("*", "CTL"), (std::vector<std::string>{"Adams", "Brown"}));
}

TEST_F(Saves, ARenameThatFailsHalfWayLeavesTheClassAndEveryWrestlerAsTheyWere)
{
    // The app gives up the file while the trigger is planted over a separate connection, and takes
    // it again afterwards.
    wrestlersUse.reset();
    // Clark comes after Adams and Bye in record order, so the rename can already have reached
    // those two when it fails. They must get their old class back.
    failPutsOf(app.wrestlers.name(), "Clark");
    wrestlersUse.emplace(app, app.wrestlers);
    FileUse weights(app, app.Weights);
    addWeight("103", 1);
    // The position is kept because the buffer says 105 from the edit on; reading the record again
    // by position shows what the file really holds.
    kf::FileBase::Position position = app.Weights.position();
    SnapWeightKey(app);
    app.Weights.rec.CLASS = "105";
    ui.message("Update Operation Error").answer(ui::Ok);
    EXPECT_EQ(UpdateWeightRecord(app, 0), SaveFailed);
    EXPECT_EQ(wrestlersWhere("103"), (std::vector<std::string>{"Adams", "Bye", "Clark"}));
    ASSERT_EQ(app.Weights.getAt(position), kf::Ok);
    EXPECT_EQ(app.Weights.rec.CLASS, "103");
    // The message has to name the wrestlers file, where the write failed, and not the weight
    // classes being saved.
    EXPECT_NE(ui.messages().back().box.text.find("wrestlers"), std::string::npos);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(Saves, DeletingATeamOrAWeightClassDeletesItsWrestlersFirst)
{
    FileUse team(app, app.Team);
    app.Team.rec.ABBRV = "EAS";
    ASSERT_EQ(app.Team.add(), kf::Ok);
    EXPECT_EQ(DeleteTeamRecord(app), RecordDeleted);
    // Clark and Davis go with team EAS; the rest keep their order.
    EXPECT_EQ(wrestlersWhere("*"), (std::vector<std::string>{"Adams", "Bye", "Brown"}));
    EXPECT_EQ(app.Team.records(), 0);

    FileUse weights(app, app.Weights);
    addWeight("112", 2);
    EXPECT_EQ(DeleteWeightRecord(app), RecordDeleted);
    // Davis is in class 112 too but went with the team, so this time Brown is the one wrestler
    // deleted.
    EXPECT_EQ(wrestlersWhere("*"), (std::vector<std::string>{"Adams", "Bye"}));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Saves, ADeleteRereadsItsRecordByPositionNeverANeighbour)
{
    // Teams without an abbreviation are outside the abbreviation key.
    FileUse team(app, app.Team);
    for (const char* name : {"Alpha", "Blank one", "Gamma"}) {
        app.Team.clearBuffer();
        app.Team.rec.NAME = name;
        // The others get "Alp" and "Gam"; the blank one has no entry in the abbreviation key, so a
        // lookup through that key could not find it again.
        app.Team.rec.ABBRV = std::string(name) == "Blank one" ? "" : std::string(name).substr(0, 3);
        ASSERT_EQ(app.Team.add(), kf::Ok);
    }
    app.Team.clearBuffer();
    app.Team.rec.NAME = "x";
    // Alpha stands at position 2, so the blank one is at 3. The buffer was cleared and given
    // another name before, so the values used by the delete come from this read.
    ASSERT_EQ(app.Team.getAt(3), kf::Ok);  // "Blank one"
    EXPECT_EQ(DeleteTeamRecord(app), RecordDeleted);
    std::vector<std::string> left;
    EXPECT_EQ(app.Team.set(), kf::Ok);
    while (app.Team.next() == kf::Ok) left.push_back(app.Team.rec.NAME.str());
    // Both neighbours must survive: a delete that searched by the empty abbreviation could have
    // ended on one of them.
    EXPECT_EQ(left, (std::vector<std::string>{"Alpha", "Gamma"}));
}

TEST_F(Saves, APreEntryTeamWhoseWrestlersCannotAllBeDeletedStays)
{
    FileUse importTeams(app, app.Imp_Team);
    FileUse importWrestlers(app, app.Imp_Wrs);
    app.Imp_Team.rec.ABBRV = "NOR";
    ASSERT_EQ(app.Imp_Team.add(), kf::Ok);
    for (const char* name : {"One", "Two", "Three"}) {
        app.Imp_Wrs.clearBuffer();
        app.Imp_Wrs.rec.NAME = name;
        app.Imp_Wrs.rec.TEAM = "NOR";
        ASSERT_EQ(app.Imp_Wrs.add(), kf::Ok);
    }
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(app.Imp_Wrs.name().c_str(), &db), SQLITE_OK);
        // Three is the last of the team's wrestlers to be added, so One and Two can be gone by the
        // time the trigger refuses it.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER injected BEFORE DELETE ON Imp_Wrs WHEN OLD.NAME = 'Three' "
                               "BEGIN SELECT RAISE(ABORT, 'injected'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // The team is looked up by its key, which needs the abbreviation in the cleared buffer and
    // fills in the rest of the record.
    app.Imp_Team.clearBuffer();
    app.Imp_Team.rec.ABBRV = "NOR";
    ASSERT_EQ(app.Imp_Team.get(records::IMT_TMABBRVKEY), kf::Ok);
    ui.message("Delete Operation Error").answer(ui::Ok);
    EXPECT_EQ(DeleteImportTeamRecord(app), DeleteFailed);
    EXPECT_EQ(app.Imp_Team.records(), 1);
    // A count of three means that the deletes made before the failure were rolled back together
    // with the team's own.
    EXPECT_EQ(app.Imp_Wrs.records(), 3);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(Saves, AConflictWithAnotherStationRereadsItsVersion)
{
    // The two cases differ in the last argument of the save, 1 for the photo and 0 for the
    // wrestler, and in the caption and text that the user gets for the same conflict.
    struct Case {
        bool photo;
        const char* caption;
        const char* text;
    };
    const Case cases[] = {
        {true, "Record Was Not Updated", "This record was changed by another station. Those changes"},
        {false, "Update Operation Error", "This record was changed by another station."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The cast gives both branches the common base type; without it the conditional would have
        // two unrelated file types.
        kf::FileBase& mine = c.photo ? static_cast<kf::FileBase&>(app.Photos) : app.wrestlers;
        // The fixture's hold on the wrestlers file is dropped so that it can be opened as shared
        // below. In the second case it is already empty and the reset does nothing.
        wrestlersUse.reset();
        if (c.photo) {
            // The photo file is created, closed and opened again as shared, the mode another
            // station needs to work on it. The wrestlers file exists already from SetUp.
            CreateDataFile(app, app.Photos);
            app.Photos.close();
        }
        ASSERT_EQ(mine.open(kf::Shared), kf::Ok);
        if (c.photo) {
            app.Photos.rec.CAPTION = "mine";
            ASSERT_EQ(app.Photos.add(), kf::Ok);
        }
        // Position 2 is Adams, the first wrestler added.
        kf::FileBase::Position position = c.photo ? app.Photos.position() : 2;
        // The watch has to be set before the read it applies to. The record as read here is what
        // the later save is compared with, and without it the other station's change would be
        // overwritten unnoticed.
        mine.watch();
        ASSERT_EQ(mine.getAt(position), kf::Ok);

        // A session of its own stands in for the other station, working on the same file under the
        // same name.
        kf::Session otherStation;
        kf::KeyedFile<records::Photos> otherPhotos(otherStation, records::PhotosFile);
        kf::KeyedFile<records::WrestlerLayout> otherWrestlers(otherStation, records::WrestlersFile);
        kf::FileBase& theirs = c.photo ? static_cast<kf::FileBase&>(otherPhotos) : otherWrestlers;
        theirs.setName(mine.name());
        ASSERT_EQ(theirs.open(kf::Shared), kf::Ok);
        ASSERT_EQ(theirs.getAt(position), kf::Ok);
        if (c.photo) {
            otherPhotos.rec.CAPTION = "theirs";
        } else {
            otherWrestlers.rec.NAME = "Theirs";
        }
        // Their write falls between our read and our save, which is what makes it a conflict.
        ASSERT_EQ(theirs.put(), kf::Ok);

        if (c.photo) {
            app.Photos.rec.CAPTION = "mine again";
        } else {
            app.wrestlers.rec.NAME = "Mine";
        }
        ui.message(c.caption).answer(ui::Ok);
        kf::Byte result = c.photo ? UpdatePhotoRecord(app, 1) : UpdateWrestlerRecord(app, 0);
        EXPECT_EQ(result, SaveConflict);
        // Searching backwards from position 0 can match just the start of the text, so this checks
        // how the message begins.
        EXPECT_EQ(ui.messages().back().box.text.rfind(c.text, 0), 0u);
        if (c.photo) {
            // The user's own edit is gone from the buffer and the stored version has taken its
            // place.
            EXPECT_EQ(app.Photos.rec.CAPTION.str(), "theirs");
        } else {
            EXPECT_EQ(app.wrestlers.rec.NAME, "Theirs");
        }
        // The record is watched again: saving now works.
        kf::Byte again = c.photo ? UpdatePhotoRecord(app, 1) : UpdateWrestlerRecord(app, 0);
        EXPECT_EQ(again, RecordSaved);
        mine.close();
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(Saves, ATransactionThatCannotStartIsReportedAndWritesNothing)
{
    CreateDataFile(app, app.BoutCard);
    app.BoutCard.close();
    ASSERT_EQ(app.BoutCard.open(kf::Shared), kf::Ok);
    app.BoutCard.rec = records::DefaultBoutCard();
    ASSERT_EQ(app.BoutCard.add(), kf::Ok);
    kf::Session otherStation;
    kf::KeyedFile<records::BoutCard> other(otherStation, records::BoutCardFile);
    other.setName(app.BoutCard.name());
    ASSERT_EQ(other.open(kf::Shared), kf::Ok);
    // SQLite allows one writer at a time per database, so while this lock is held the save below
    // cannot begin its transaction.
    ASSERT_EQ(other.stream(), kf::Ok);  // holds the write lock

    // The stored value is 0, so a 1 read back at the end would mean that the save had written
    // something after all.
    app.BoutCard.rec.NAMEONLY = 1;
    ui.message("Transaction Framing Error").answer(ui::Ok);
    EXPECT_EQ(UpdateBoutCardRecord(app, 0), SaveFailed);
    EXPECT_NE(ui.messages().back().box.text.find("update transaction on BoutCard"), std::string::npos);
    // The lock is let go before the record is read again at position 2, the first and sole record
    // of the file.
    ASSERT_EQ(other.flush(), kf::Ok);
    ASSERT_EQ(app.BoutCard.getAt(2), kf::Ok);
    EXPECT_EQ(app.BoutCard.rec.NAMEONLY, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(Saves, ATeamOrWeightClassWhoseWrestlersCannotAllBeDeletedStaysWithThemAll)
{
    // Davis is the last wrestler of team EAS (after Clark) and of class 112 (after Brown), so
    // each cascade has deleted one wrestler when it fails.
    wrestlersUse.reset();
    // One trigger serves both cases, as Davis is reached through the team and through the weight
    // class.
    plantFailure(app.wrestlers.name(), "BEFORE DELETE ON wrestlers WHEN OLD.NAME = 'Davis'");
    wrestlersUse.emplace(app, app.wrestlers);
    const std::vector<std::string> everyone{"Adams", "Bye", "Brown", "Clark", "Davis"};
    FileUse team(app, app.Team);
    FileUse weights(app, app.Weights);
    app.Team.rec.ABBRV = "EAS";
    ASSERT_EQ(app.Team.add(), kf::Ok);
    addWeight("112", 2);

    struct Case {
        const char* what;
        kf::Byte (*remove)(App&);
        kf::FileBase& file;
    };
    // Both removals run on the same data; that works because the first has to leave all five
    // wrestlers in place for the second.
    const Case cases[] = {{"team", DeleteTeamRecord, app.Team}, {"weight class", DeleteWeightRecord, app.Weights}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each file holds one record, at position 2, and it is read afresh so that the delete has
        // a current record.
        ASSERT_EQ(c.file.getAt(2), kf::Ok);
        ui.message("Delete Operation Error").answer(ui::Ok);
        EXPECT_EQ(c.remove(app), DeleteFailed);
        EXPECT_NE(ui.messages().back().box.text.find("wrestlers"), std::string::npos);
        EXPECT_EQ(wrestlersWhere("*"), everyone);
        EXPECT_EQ(c.file.records(), 1);
        // The failed delete must also have ended its transaction; the lists alone would look right
        // from inside one that is still open.
        EXPECT_FALSE(app.session.inTransaction());
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(Saves, AFailedSaveOrDeleteLeavesNoTransactionOpenForTheNextSave)
{
    wrestlersUse.reset();
    // The list holds pointers, so the loops work on the app's own file objects.
    const std::initializer_list<kf::FileBase*> files{&app.Photos, &app.Misc, &app.Imp_Team, &app.Imp_Wrs};
    for (kf::FileBase* f : files) {
        // The files must exist before triggers can be planted in their tables, and they are closed
        // again so that they can later be opened as shared.
        CreateDataFile(app, *f);
        f->close();
    }
    plantFailure(app.Imp_Wrs.name(), "BEFORE UPDATE ON Imp_Wrs WHEN OLD.NAME = 'Blocked'");
    plantFailure(app.Misc.name(), "BEFORE DELETE ON Misc WHEN OLD.NAME = 'Undeletable'");
    // Shared, so that another station can change and delete records under this one.
    for (kf::FileBase* f : files) ASSERT_EQ(f->open(kf::Shared), kf::Ok);
    // The photo at position 2 is the one fought over, and the one at 3 is kept for the save that
    // follows each failure.
    for (const char* name : {"watched", "second"}) {
        app.Photos.clearBuffer();
        app.Photos.rec.FILENAMEWOPATH = name;
        app.Photos.rec.CAPTION = name;
        ASSERT_EQ(app.Photos.add(), kf::Ok);
    }
    // Undeletable gets position 2 and Vanishing 3; the delete cases below address them by these
    // numbers.
    for (const char* name : {"Undeletable", "Vanishing"}) {
        app.Misc.clearBuffer();
        app.Misc.rec.NAME = name;
        ASSERT_EQ(app.Misc.add(), kf::Ok);
    }
    app.Imp_Team.rec.ABBRV = "NOR";
    ASSERT_EQ(app.Imp_Team.add(), kf::Ok);
    app.Imp_Wrs.rec.NAME = "Blocked";
    app.Imp_Wrs.rec.TEAM = "NOR";
    ASSERT_EQ(app.Imp_Wrs.add(), kf::Ok);

    kf::Session otherStation;
    kf::KeyedFile<records::Photos> otherPhotos(otherStation, records::PhotosFile);
    kf::KeyedFile<records::Misc> otherMisc(otherStation, records::MiscFile);
    otherPhotos.setName(app.Photos.name());
    otherMisc.setName(app.Misc.name());
    ASSERT_EQ(otherPhotos.open(kf::Shared), kf::Ok);
    ASSERT_EQ(otherMisc.open(kf::Shared), kf::Ok);

    // run prepares the failure and returns what the save or delete answered. The preparation sits
    // inside it because it has to happen just before the call, with the records as the earlier
    // cases left them.
    struct Case {
        const char* failure;
        const char* caption;
        std::function<kf::Byte()> run;
        kf::Byte result;
    };
    const Case cases[] = {
        {"a put refused: another station changed the record", "Record Was Not Updated",
         [&] {
             // Watch, read, then the other station's write: in this order the save has an older
             // version to compare and refuses to put.
             app.Photos.watch();
             EXPECT_EQ(app.Photos.getAt(2), kf::Ok);
             EXPECT_EQ(otherPhotos.getAt(2), kf::Ok);
             otherPhotos.rec.CAPTION = "theirs";
             EXPECT_EQ(otherPhotos.put(), kf::Ok);
             app.Photos.rec.CAPTION = "mine";
             return UpdatePhotoRecord(app, 1);
         },
         SaveConflict},
        {"a put that fails", "Update Operation Error",
         [&] {
             // The edit touches no key; it is the trigger on the old name that refuses the update.
             EXPECT_EQ(app.Imp_Wrs.getAt(2), kf::Ok);
             app.Imp_Wrs.rec.COMMENT = "new comment";
             return UpdateImportWrestlerRecord(app, 0);
         },
         SaveFailed},
        {"a rename carried into a wrestler that cannot be saved", "Update Operation Error",
         [&] {
             EXPECT_EQ(app.Imp_Team.getAt(2), kf::Ok);
             // The team itself could be saved, but the rename from NOR to NTH has to reach the
             // wrestler Blocked, whose update fails, and so the team's change must be undone as
             // well.
             SnapImportTeamKey(app);
             app.Imp_Team.rec.ABBRV = "NTH";
             return UpdateImportTeamRecord(app, 0);
         },
         SaveFailed},
        {"a delete that fails", "Delete Operation Error",
         [&] {
             EXPECT_EQ(app.Misc.getAt(2), kf::Ok);
             return DeleteMiscRecord(app);
         },
         DeleteFailed},
        {"a record another station deleted", "Record Retrieval Error",
         [&] {
             // This station reads the record while it still exists. The delete then looks for it
             // again, finds it gone, and reports a retrieval error where the case before reported
             // a failed delete.
             EXPECT_EQ(app.Misc.getAt(3), kf::Ok);
             EXPECT_EQ(otherMisc.getAt(3), kf::Ok);
             EXPECT_EQ(otherMisc.erase(), kf::Ok);
             return DeleteMiscRecord(app);
         },
         DeleteFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        ui.message(c.caption).answer(ui::Ok);
        EXPECT_EQ(c.run(), c.result);
        ASSERT_EQ(ui.messages().back().box.caption, c.caption);

        // The next save frames its own transaction, and what it writes is stored for good.
        ASSERT_EQ(app.Photos.getAt(3), kf::Ok);
        // The text differs from case to case, so a value left from an earlier round cannot pass
        // for this one.
        app.Photos.rec.CAPTION = c.failure;
        EXPECT_EQ(UpdatePhotoRecord(app, 1), RecordSaved);
        EXPECT_FALSE(app.session.inTransaction());
        // The other session sees just what has been committed. If the failure had left a
        // transaction open, this save could look fine here and still be missing there.
        ASSERT_EQ(otherPhotos.getAt(3), kf::Ok);
        EXPECT_EQ(otherPhotos.rec.CAPTION.str(), c.failure);
    }
    EXPECT_EQ(app.Imp_Team.records(records::IMT_TMABBRVKEY), 1);
    // The buffer still held the refused NTH, so the old abbreviation is put back before the
    // lookup. Finding the team under NOR shows that the failed rename left its stored key alone.
    app.Imp_Team.rec.ABBRV = "NOR";
    EXPECT_EQ(app.Imp_Team.get(records::IMT_TMABBRVKEY), kf::Ok);
    EXPECT_EQ(ui.leftovers(), "");
}
