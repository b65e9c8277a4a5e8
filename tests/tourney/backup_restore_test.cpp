// Backing the data folder up to a chosen folder and restoring it: the files a backup holds,
// the questions, and that a failure leaves both folders as they were.
#include "app_fixture.h"
#include "folder_sync_fault.h"

#include "core/app/open_data_file.h"
#include "core/staged_copy/folder_lock.h"
#include "tourney/backup/backup_tourney.h"
#include "tourney/backup/restore_tourney.h"
#include "ui/progress_window.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

using namespace testing_support;
using namespace core;
using namespace tourney;
namespace fs = std::filesystem;

namespace {

using Bytes = std::map<std::string, std::string>;

class BackupRestoreTest : public AppTest {
protected:
    BackupRestoreTest()
    {
        fs::create_directories(backup);
        makeFile(app.Formats, [&] { app.Formats.rec.NAME = "04:WB 3rd"; });
        makeFile(app.BoutCard, [] {});
        addTourney(1, "First Open");
        addTourney(2, "Second Duals");
    }

    // One more record in a data file (created when missing), filled by `fill`.
    template <class F>
    void makeFile(F& file, const std::function<void()>& fill)
    {
        FileUse use(app, file);
        file.clearBuffer();
        fill();
        ASSERT_EQ(file.add(), kf::Ok);
    }

    // A Misc record and the tournament's five files; its Team file holds one team named
    // after the tournament.
    void addTourney(short number, const std::string& name)
    {
        makeFile(app.Misc, [&] {
            app.Misc.rec.NAME = name;
            app.Misc.rec.TOURNEYNUM = number;
        });
        SetTourneyFileNames(app, number);
        for (kf::FileBase* f : {static_cast<kf::FileBase*>(&app.Weights), static_cast<kf::FileBase*>(&app.Results),
                                static_cast<kf::FileBase*>(&app.xRef), static_cast<kf::FileBase*>(&app.wrestlers)}) {
            CreateDataFile(app, *f);
            f->close();
        }
        makeFile(app.Team, [&] { app.Team.rec.NAME = name; });
    }

    void addPreEntryFiles()
    {
        makeFile(app.Imp_Team, [&] { app.Imp_Team.rec.NAME = "Pre Team"; });
        makeFile(app.Imp_Wrs, [&] { app.Imp_Wrs.rec.NAME = "Pre Wrestler"; });
    }

    // Tournament 1 open, as after Open Tourney.
    void openFirstTourney()
    {
        FileUse misc(app, app.Misc);
        EXPECT_EQ(app.Misc.set(), kf::Ok);
        ASSERT_EQ(app.Misc.next(), kf::Ok);
        app.OpenTourneyPointer = long(app.Misc.position());
        app.Misc.rec.STATUS = records::TourneyStatus::OpenNotFullySetup;
        app.ShownTourneyName = app.Misc.rec.NAME.str();
        SetTourneyFileNames(app, 1);
    }

    void expectNoTourneyOpen()
    {
        EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::UnOpened);
        EXPECT_EQ(app.Misc.rec.NAME, "Untitled");
        EXPECT_EQ(app.OpenTourneyPointer, 0);
        EXPECT_EQ(app.ShownTourneyName, "x");
        EXPECT_EQ(app.Misc.name(), app.dataFolder() / "misc.TPS");
        EXPECT_EQ(app.Formats.name(), app.dataFolder() / "formats.tps");
        EXPECT_FALSE(app.Misc.isOpen());
        EXPECT_EQ(app.Misc.useCount, 0);
    }

    void expectTourneyStillOpen()
    {
        EXPECT_EQ(app.Misc.rec.NAME, "First Open");
        EXPECT_NE(app.OpenTourneyPointer, 0);
        EXPECT_EQ(app.ShownTourneyName, "First Open");
    }

    static std::set<std::string> filesIn(const fs::path& folder)
    {
        std::set<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
        return names;
    }

    static Bytes bytesIn(const fs::path& folder)
    {
        Bytes out;
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
            std::ostringstream s;
            if (e.is_regular_file()) s << std::ifstream(e.path(), std::ios::binary).rdbuf();
            out[e.path().filename().string()] = e.is_regular_file() ? s.str() : "<folder>";
        }
        return out;
    }

    // The names in a file's records, read as another program would.
    template <class R>
    std::string namesIn(const fs::path& file, const kf::FileDecl& decl)
    {
        kf::KeyedFile<R> f(app.session, decl);
        f.setName(file);
        if (f.open(kf::ReadOnly | kf::DenyNone) != kf::Ok) return "<" + app.session.error().text + ">";
        std::string out;
        EXPECT_EQ(f.set(), kf::Ok);
        while (f.next() == kf::Ok) out += (out.empty() ? "" : "|") + f.rec.NAME.str();
        return out;
    }
    std::string tourneysIn(const fs::path& misc) { return namesIn<records::Misc>(misc, records::MiscFile); }
    std::string teamsIn(const fs::path& team) { return namesIn<records::TeamLayout>(team, records::TeamFile); }

    // The data folder changes after a backup: a team added to tournament 1, its Misc record renamed.
    void changeData()
    {
        SetTourneyFileNames(app, 1);
        makeFile(app.Team, [&] { app.Team.rec.NAME = "Late Entry"; });
        FileUse misc(app, app.Misc);
        EXPECT_EQ(app.Misc.set(), kf::Ok);
        ASSERT_EQ(app.Misc.next(), kf::Ok);
        app.Misc.rec.NAME = "Renamed";
        ASSERT_EQ(app.Misc.put(), kf::Ok);
    }

    void backUp(const fs::path& folder)
    {
        ui.folderDialog("Select Backup Location").choose(folder);
        ui.window("Backing up files ...");
        ui.message("Backed Up").answer(ui::Ok);
        BackupTourney(app);
        ASSERT_EQ(ui.leftovers(), "");
    }

    void scriptRestore(const fs::path& folder)
    {
        ui.message("W A R N I N G").answer(ui::Ok);
        ui.folderDialog("Location of Backup Data").choose(folder);
        ui.window("Backing up files ...");
    }

    const ui::ShownMessage& lastMessage() const { return ui.messages().back(); }

    // `backup` as a backup killed inside its commit leaves it: the commit's list of every file of
    // the newer backup, the first `setAside` old files moved aside and the first `movedIn` new
    // files in their places (the commit moves every old file aside before the first new one
    // moves in), the other new files still staged.
    void plantCutOffBackup(const fs::path& newer, std::size_t setAside, std::size_t movedIn)
    {
        const fs::path staging = backup / ".krv7-staging", aside = staging / "replaced";
        fs::create_directories(aside);
        std::string list;
        std::size_t i = 0;
        for (const std::string& name : filesIn(newer)) {
            list += "copy " + name + "\n";
            if (i < setAside && fs::exists(backup / name)) fs::rename(backup / name, aside / name);
            fs::copy_file(newer / name, i < movedIn ? backup / name : staging / name);
            ++i;
        }
        std::ofstream(staging / "committing") << list;
    }

    // The data folder's files as `kept` holds them again, and no other.
    void putDataBack(const Bytes& kept)
    {
        for (const auto& [name, bytes] : bytesIn(app.dataFolder()))
            if (!kept.contains(name)) fs::remove_all(app.dataFolder() / name);
        for (const auto& [name, bytes] : kept)
            if (bytes != "<folder>") std::ofstream(app.dataFolder() / name, std::ios::binary) << bytes;
    }

    // The backup folder as `kept` holds it again.
    void putBackupBack(const fs::path& kept)
    {
        fs::remove_all(backup);
        fs::copy(kept, backup, fs::copy_options::recursive);
    }

    const fs::path backup = temp.path() / "backup" / "monday";
    const std::set<std::string> sharedFiles{"formats.TPS", "boutcard.TPS", "misc.TPS"};
    const std::set<std::string> preEntryFiles{"ImpTeam.TPS", "ImpWrs.TPS"};
    const std::set<std::string> tourneyFiles{"wt001.TPS", "tm001.TPS", "xr001.TPS", "rtl001.TPS", "wrs001.TPS",
                                             "wt002.TPS", "tm002.TPS", "xr002.TPS", "rtl002.TPS", "wrs002.TPS"};
};

std::set<std::string> operator+(std::set<std::string> a, const std::set<std::string>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

}  // namespace

TEST_F(BackupRestoreTest, BackupCopiesTheSharedFilesAndTheFiveFilesOfEveryTourneyAndClosesTheOpenOne)
{
    addPreEntryFiles();
    openFirstTourney();
    backUp(backup);

    EXPECT_EQ(filesIn(backup), sharedFiles + tourneyFiles + preEntryFiles);
    EXPECT_EQ(tourneysIn(backup / "misc.TPS"), "First Open|Second Duals");
    EXPECT_EQ(teamsIn(backup / "tm002.TPS"), "Second Duals");
    EXPECT_EQ(ui.seen("Backing up files ...").find(ui::ProgressWindow::kText)->shown, "Saving: Wrestlers-002");
    EXPECT_EQ(ui.folderDialogs().front().folder, temp.path() / "backup");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(lastMessage().box.text, "Tourney Backed up to " + backup.string());
    expectNoTourneyOpen();
}

TEST_F(BackupRestoreTest, WithoutPreEntryFilesNoneIsBackedUpAndRestoreKeepsTheDataFolders)
{
    backUp(backup);
    EXPECT_EQ(filesIn(backup), sharedFiles + tourneyFiles);

    addPreEntryFiles();
    changeData();
    scriptRestore(backup);
    ui.message("Restored").answer(ui::Ok);
    RestoreTourney(app);
    EXPECT_EQ(ui.leftovers(), "");

    EXPECT_EQ(tourneysIn(app.dataFolder() / "misc.TPS"), "First Open|Second Duals");
    EXPECT_EQ(teamsIn(app.dataFolder() / "tm001.TPS"), "First Open");
    EXPECT_EQ(namesIn<records::TeamLayout>(app.dataFolder() / "impteam.TPS", records::ImpTeamFile), "Pre Team");
    EXPECT_EQ(lastMessage().box.text, "Tourney Restored from " + backup.string());
    EXPECT_EQ(filesIn(app.dataFolder()).count(".krv7-staging"), 0u);
    expectNoTourneyOpen();
}

TEST_F(BackupRestoreTest, ADataFolderWithoutMiscBacksUpNoTourney)
{
    fs::remove(app.dataFolder() / "misc.TPS");
    backUp(backup);
    EXPECT_EQ(filesIn(backup), sharedFiles);
    EXPECT_EQ(tourneysIn(backup / "misc.TPS"), "");
}

// A tournament's file missing from the data folder is left out of the backup and named in the
// closing notice; an earlier backup's copy of it goes, so the backup never mixes old with new.
// The backup records what it left out, and a later backup with nothing left out records nothing.
TEST_F(BackupRestoreTest, AMissingTourneyFileIsLeftOutAndNamedAndTheRestIsBackedUp)
{
    backUp(backup);
    changeData();
    for (const char* name : {"xr002.TPS", "wt002.TPS"}) fs::rename(app.dataFolder() / name, temp.path() / name);
    backUp(backup);

    const std::set<std::string> left{"wt001.TPS", "tm001.TPS", "xr001.TPS", "rtl001.TPS", "wrs001.TPS",
                                     "tm002.TPS", "rtl002.TPS", "wrs002.TPS"};
    EXPECT_EQ(filesIn(backup), sharedFiles + left + std::set<std::string>{"krv7-missing.txt"});
    std::set<std::string> recorded;
    std::ifstream record(backup / "krv7-missing.txt");
    for (std::string line; std::getline(record, line);)
        if (line.ends_with(".TPS")) recorded.insert(line);
    EXPECT_EQ(recorded, (std::set<std::string>{"wt002.TPS", "xr002.TPS"}));
    EXPECT_EQ(tourneysIn(backup / "misc.TPS"), "Renamed|Second Duals");
    EXPECT_EQ(teamsIn(backup / "tm001.TPS"), "First Open|Late Entry");
    EXPECT_EQ(lastMessage().box.caption, "Backed Up");
    EXPECT_EQ(lastMessage().box.text, "Tourney Backed up to " + backup.string() +
                                          "|These files are missing from the data folder and are not in the "
                                          "backup:|wt002.TPS, xr002.TPS");
    expectNoTourneyOpen();

    for (const char* name : {"xr002.TPS", "wt002.TPS"}) fs::rename(temp.path() / name, app.dataFolder() / name);
    backUp(backup);
    EXPECT_EQ(filesIn(backup), sharedFiles + tourneyFiles);
}

// A backup told done restores though the data folder lacked files of a tournament when it was
// backed up (a crash of an older version, a deletion by hand): every file the backup holds comes
// back, that tournament as the folder had it, without those files (whatever the data folder
// holds under their names now goes with the rest of the old data), and the notice names it.
TEST_F(BackupRestoreTest, ABackupWithoutATourneysMissingFilesRestoresTheRestAndNamesThatTourney)
{
    const Bytes before = bytesIn(app.dataFolder());
    struct Case {
        const char* what;
        std::vector<std::string> removed;
        const char* named;  // in the closing notice
    };
    const Case cases[] = {
        {"every file of tournament 2",
         {"wt002.TPS", "tm002.TPS", "xr002.TPS", "rtl002.TPS", "wrs002.TPS"},
         "Second Duals: rtl002.TPS, wrs002.TPS, wt002.TPS, tm002.TPS, xr002.TPS"},
        {"two of its files", {"xr002.TPS", "wt002.TPS"}, "Second Duals: wt002.TPS, xr002.TPS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : c.removed) fs::remove(app.dataFolder() / name);
        const fs::path folder = temp.path() / "backup" / c.what;
        backUp(folder);
        EXPECT_EQ(lastMessage().box.caption, "Backed Up");
        const Bytes backedUp = bytesIn(folder);
        // After the backup: the missing files come back by hand, tournament 1 changes and a
        // third tournament is made.
        for (const std::string& name : c.removed)
            std::ofstream(app.dataFolder() / name, std::ios::binary) << before.at(name);
        changeData();
        addTourney(3, "Third Open");

        scriptRestore(folder);
        ui.message("Restored").answer(ui::Ok);
        RestoreTourney(app);
        EXPECT_EQ(ui.leftovers(), "");
        EXPECT_EQ(lastMessage().box.text, "Tourney Restored from " + folder.string() +
                                              "|These tournaments were backed up without files that were "
                                              "missing from the data folder:|" +
                                              c.named);
        EXPECT_EQ(tourneysIn(app.dataFolder() / "misc.TPS"), "First Open|Second Duals");
        std::set<std::string> expected = tourneyFiles;
        for (const std::string& name : c.removed) expected.erase(name);
        const Bytes data = bytesIn(app.dataFolder());
        std::set<std::string> tourneyFilesLeft;
        for (const auto& [name, bytes] : data)
            if (name.find("00") != std::string::npos) {
                tourneyFilesLeft.insert(name);
                EXPECT_EQ(bytes, backedUp.count(name) ? backedUp.at(name) : "<not in the backup>") << name;
            }
        EXPECT_EQ(tourneyFilesLeft, expected);
        EXPECT_EQ(teamsIn(app.dataFolder() / "tm001.TPS"), "First Open");
        expectNoTourneyOpen();
        putDataBack(before);  // the next case starts from the fixture's data
    }
}

// The record of what a backup left out goes in with its copies or not at all: when it cannot be
// written or moved into place the backup fails, naming it, and the earlier backup stays whole.
TEST_F(BackupRestoreTest, ABackupWhoseRecordOfMissingFilesFailsKeepsTheEarlierBackupWhole)
{
    backUp(backup);
    const Bytes earlier = bytesIn(backup);
    fs::remove(app.dataFolder() / "wt002.TPS");
    for (const fs::path& onto : {backup / ".krv7-staging" / "krv7-missing.txt", backup / "krv7-missing.txt"}) {
        SCOPED_TRACE(onto.string());
        ui.folderDialog("Select Backup Location").choose(backup);
        ui.window("Backing up files ...");
        ui.message("E R R O R").answer(ui::Ok);
        {
            MoveFault fault(onto);
            BackupTourney(app);
        }
        EXPECT_EQ(ui.leftovers(), "");
        const std::string& text = lastMessage().box.text;
        EXPECT_EQ(text.substr(0, text.find('|')), "Input/output error (5)");
        EXPECT_EQ(text.substr(text.rfind('|') + 1), (backup / "krv7-missing.txt").string());
        EXPECT_FALSE(ui.wasSeen("Backed Up"));
        EXPECT_EQ(bytesIn(backup), earlier);
        expectNoTourneyOpen();
    }
}

// A backup that lacks a file it does not itself record as missing from the data folder (a copy
// cut off, a file taken out by hand, a backup of an older version that kept no such record) is
// never taken as whole: Restore refuses it, naming what it lacks, and the data folder stays as it was.
TEST_F(BackupRestoreTest, ABackupLackingAFileItDoesNotRecordAsMissingIsRefusedAndTheDataKept)
{
    const fs::path whole = temp.path() / "whole", lacking = temp.path() / "lacking";
    backUp(whole);
    fs::remove(app.dataFolder() / "xr002.TPS");
    fs::remove(app.dataFolder() / "wt002.TPS");
    backUp(lacking);
    std::set<std::string> recorded = filesIn(lacking);
    for (const std::string& name : sharedFiles + tourneyFiles) recorded.erase(name);
    ASSERT_EQ(recorded.size(), 1u);  // what Backup keeps of the files it could not find
    const fs::path record = *recorded.begin();
    changeData();
    const Bytes data = bytesIn(app.dataFolder());
    struct Case {
        const char* what;
        fs::path from;
        std::function<void()> spoil;
        const char* text;
    };
    const Case cases[] = {
        {"a whole backup short of a file", whole, [&] { fs::remove(backup / "tm001.TPS"); },
         "Backup files do not exist at selected location|tm001.TPS is missing"},
        {"a file short beside those it records", lacking, [&] { fs::remove(backup / "tm001.TPS"); },
         "Backup files do not exist at selected location|tm001.TPS is missing"},
        {"its record taken out", lacking, [&] { fs::remove(backup / record); },
         "Backup files do not exist at selected location|wt002.TPS, xr002.TPS are missing"},
        {"a record left by an earlier backup", lacking,
         [&] {
             for (const char* name : {"wt002.TPS", "xr002.TPS"}) fs::copy_file(whole / name, app.dataFolder() / name);
             backUp(backup);  // of a whole data folder, over the one that kept a record
             fs::remove(backup / "xr002.TPS");
         },
         "Backup files do not exist at selected location|xr002.TPS is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putBackupBack(c.from);
        c.spoil();
        putDataBack(data);
        scriptRestore(backup);
        ui.message("E R R O R").answer(ui::Ok);
        RestoreTourney(app);
        EXPECT_EQ(ui.leftovers(), "");
        EXPECT_EQ(lastMessage().box.text, c.text);
        EXPECT_FALSE(ui.wasSeen("Restored"));
        EXPECT_EQ(bytesIn(app.dataFolder()), data);
        expectNoTourneyOpen();
    }
}

TEST_F(BackupRestoreTest, FileNamesInTheChosenFolderAreMatchedWithoutRegardToCase)
{
    addPreEntryFiles();
    backUp(backup);
    // As a backup written by a system that keeps names in upper case would read.
    for (const std::string& name : filesIn(backup)) {
        std::string upper = name;
        for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
        fs::rename(backup / name, backup / upper);
    }
    changeData();

    // A new backup replaces those files under their own spelling...
    backUp(backup);
    EXPECT_EQ(filesIn(backup).count("misc.TPS"), 0u);
    EXPECT_EQ(filesIn(backup).size(), 15u);
    EXPECT_EQ(tourneysIn(backup / "MISC.TPS"), "Renamed|Second Duals");

    // ...and a restore finds them.
    fs::remove(app.dataFolder() / "tm002.TPS");
    scriptRestore(backup);
    ui.message("Restored").answer(ui::Ok);
    RestoreTourney(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_EQ(tourneysIn(app.dataFolder() / "misc.TPS"), "Renamed|Second Duals");
    EXPECT_EQ(teamsIn(app.dataFolder() / "tm002.TPS"), "Second Duals");
    const std::set<std::string> dataFiles{"formats.tps", "boutcard.TPS", "misc.TPS", "impteam.TPS", "impwrs.TPS"};
    EXPECT_EQ(filesIn(app.dataFolder()), tourneyFiles + dataFiles);
}

// A backup killed while its commit moved the files holds, at its top, some files of the new
// backup and some of none: Restore finishes the commit first, as the next Backup would, and
// restores the new backup whole.
TEST_F(BackupRestoreTest, ABackupCutOffInsideItsCommitIsFinishedAndRestoredWhole)
{
    const fs::path older = temp.path() / "older", newer = temp.path() / "newer";
    backUp(backup);
    fs::copy(backup, older);
    changeData();
    backUp(newer);
    const Bytes newest = bytesIn(newer);
    // The data move on after the backup that was cut off, so its restore shows.
    SetTourneyFileNames(app, 2);
    makeFile(app.Team, [&] { app.Team.rec.NAME = "After Both"; });
    const Bytes data = bytesIn(app.dataFolder());
    struct Case {
        const char* when;
        std::size_t setAside, movedIn;
    };
    for (const Case& c : {Case{"while the old files went aside", 5, 0}, Case{"while the new ones moved in", 99, 8}}) {
        SCOPED_TRACE(c.when);
        putBackupBack(older);
        plantCutOffBackup(newer, c.setAside, c.movedIn);
        scriptRestore(backup);
        ui.message("Restored").answer(ui::Ok);
        RestoreTourney(app);
        EXPECT_EQ(ui.leftovers(), "");
        EXPECT_EQ(lastMessage().box.text, "Tourney Restored from " + backup.string());
        EXPECT_EQ(bytesIn(backup), newest);
        EXPECT_EQ(tourneysIn(app.dataFolder() / "misc.TPS"), "Renamed|Second Duals");
        EXPECT_EQ(teamsIn(app.dataFolder() / "tm001.TPS"), "First Open|Late Entry");
        EXPECT_EQ(teamsIn(app.dataFolder() / "tm002.TPS"), "Second Duals");
        for (const std::string& name : tourneyFiles) EXPECT_TRUE(filesIn(app.dataFolder()).contains(name)) << name;
        expectNoTourneyOpen();
        for (const auto& [name, bytes] : data) std::ofstream(app.dataFolder() / name, std::ios::binary) << bytes;
    }
}

// A cut-off commit that cannot be finished is never read as it lies: Restore says which
// folder and what is wrong, and the data folder stays as it was.
TEST_F(BackupRestoreTest, ABackupCutOffThatCannotBeFinishedIsRefusedAndNothingIsRestored)
{
    const fs::path older = temp.path() / "older", newer = temp.path() / "newer";
    backUp(backup);
    fs::copy(backup, older);
    changeData();
    backUp(newer);
    SetTourneyFileNames(app, 2);
    makeFile(app.Team, [&] { app.Team.rec.NAME = "After Both"; });
    const Bytes data = bytesIn(app.dataFolder());
    struct Case {
        const char* what;
        std::function<void()> spoil;
        fs::path named;
    };
    const Case cases[] = {
        // The fourth file's place is taken by a folder: the first three moved in already.
        {"a folder in the way",
         [&] {
             plantCutOffBackup(newer, 99, 3);
             fs::create_directories(backup / "rtl001.TPS" / "in the way");
         },
         backup / "rtl001.TPS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putBackupBack(older);
        c.spoil();
        scriptRestore(backup);
        ui.message("E R R O R").answer(ui::Ok);
        RestoreTourney(app);
        EXPECT_EQ(ui.leftovers(), "");
        const std::string& text = lastMessage().box.text;
        const std::string opening = "A backup into " + backup.string() + " was interrupted and cannot be finished:|";
        EXPECT_EQ(text.substr(0, opening.size()), opening) << text;
        EXPECT_EQ(text.substr(text.rfind('|') + 1), c.named.string());
        EXPECT_FALSE(ui.wasSeen("Restored"));
        EXPECT_EQ(bytesIn(app.dataFolder()), data);
        expectNoTourneyOpen();
    }
}

// Backup reads the names of the earlier backup only once its cut-off commit is finished: the
// The earlier backup comes back whole and restores, never a folder refused for ever nor one
// missing a file: an older program gave its commit up and was killed putting the old files back
// (they wait set aside with no list, and each comes back over whatever took its place); or a
// backup was cut while it moved wt001.TPS in, the move's two halves reaching the disk apart, so
// the file is neither staged nor in place (never taken as moved in, the old one deleted).
TEST_F(BackupRestoreTest, AnUnfinishableBackupCommitIsPutBackAndTheEarlierBackupRestored)
{
    const fs::path older = temp.path() / "older", newer = temp.path() / "newer";
    backUp(backup);
    fs::copy(backup, older);
    const Bytes oldest = bytesIn(older);
    changeData();
    backUp(newer);
    struct Case {
        const char* what;
        std::size_t setAside, movedIn;
        const char* removed;  // from the staging folder
    };
    for (const Case& c : {Case{"set aside without a list", 5, 0, "committing"},
                          Case{"two moved in, without a list", 5, 2, "committing"},
                          Case{"wt001.TPS lost between its names", 99, 8, "wt001.TPS"}}) {
        SCOPED_TRACE(c.what);
        putBackupBack(older);
        plantCutOffBackup(newer, c.setAside, c.movedIn);  // in name order wt001.TPS is the tenth
        fs::remove(backup / ".krv7-staging" / c.removed);
        scriptRestore(backup);
        ui.message("Restored").answer(ui::Ok);
        RestoreTourney(app);
        EXPECT_EQ(ui.leftovers(), "");
        EXPECT_EQ(lastMessage().box.text, "Tourney Restored from " + backup.string());
        EXPECT_EQ(bytesIn(backup), oldest);
        EXPECT_EQ(tourneysIn(app.dataFolder() / "misc.TPS"), "First Open|Second Duals");
        EXPECT_EQ(teamsIn(app.dataFolder() / "tm001.TPS"), "First Open");
        for (const std::string& name : tourneyFiles) EXPECT_TRUE(filesIn(app.dataFolder()).contains(name)) << name;
    }
}

// files of the new backup then replace those of the earlier one under their own spelling.
TEST_F(BackupRestoreTest, ABackupIntoAFolderWhoseLastBackupWasCutOffFinishesItFirst)
{
    const fs::path newer = temp.path() / "newer";
    auto upperCaseNames = [](const fs::path& folder) {
        for (const std::string& name : filesIn(folder)) {
            std::string upper = name;
            for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
            fs::rename(folder / name, folder / upper);
        }
    };
    backUp(backup);
    upperCaseNames(backup);
    changeData();
    backUp(newer);
    upperCaseNames(newer);
    plantCutOffBackup(newer, 99, 4);

    SetTourneyFileNames(app, 2);
    makeFile(app.Team, [&] { app.Team.rec.NAME = "After Both"; });
    backUp(backup);
    EXPECT_EQ(filesIn(backup), filesIn(newer));
    EXPECT_EQ(teamsIn(backup / "TM002.TPS"), "Second Duals|After Both");
    EXPECT_EQ(tourneysIn(backup / "MISC.TPS"), "Renamed|Second Duals");
}

TEST_F(BackupRestoreTest, CancellingAQuestionCopiesNothing)
{
    openFirstTourney();
    const Bytes data = bytesIn(app.dataFolder());

    // The backup's folder dialog: nothing happens, the tournament stays open.
    ui.folderDialog("Select Backup Location").cancel();
    BackupTourney(app);
    expectTourneyStillOpen();

    // Restore's warning: the same.
    ui.message("W A R N I N G").answer(ui::Cancel);
    RestoreTourney(app);
    expectTourneyStillOpen();
    EXPECT_EQ(ui.folderDialogs().size(), 1u);

    // Restore's folder dialog: nothing copied, but no tournament is open afterwards.
    ui.message("W A R N I N G").answer(ui::Ok);
    ui.folderDialog("Location of Backup Data").cancel();
    RestoreTourney(app);
    expectNoTourneyOpen();

    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_FALSE(ui.wasSeen("Backing up files ..."));
    EXPECT_EQ(bytesIn(app.dataFolder()), data);
    EXPECT_TRUE(filesIn(backup).empty());
    const ui::MessageBox& warning = ui.messages().front().box;
    EXPECT_EQ(warning.text,
              "Restore will replace all current data|With data from a previous backup!|Do you wish to continue?");
    EXPECT_EQ(warning.buttons, ui::Ok | ui::Cancel);
    EXPECT_EQ(warning.defaultButton, ui::Cancel);
    EXPECT_EQ(ui.beeps(), 2);
}

TEST_F(BackupRestoreTest, RestoreRefusesABackupWithoutAFileItNeedsAndCopiesNothing)
{
    backUp(backup);
    changeData();
    const Bytes data = bytesIn(app.dataFolder());
    struct Case {
        const char* removed;
        const char* text;
    };
    for (const Case& c : {Case{"formats.TPS", "Backup files do not exist at selected location"},
                          Case{"misc.TPS", "Backup files do not exist at selected location|misc.TPS is missing"}}) {
        SCOPED_TRACE(c.removed);
        fs::rename(backup / c.removed, temp.path() / "aside");
        scriptRestore(backup);
        ui.message("E R R O R").answer(ui::Ok);
        RestoreTourney(app);
        EXPECT_EQ(ui.leftovers(), "");
        EXPECT_EQ(lastMessage().box.text, c.text);
        EXPECT_EQ(bytesIn(app.dataFolder()), data);
        expectNoTourneyOpen();
        fs::rename(temp.path() / "aside", backup / c.removed);
    }
}

TEST_F(BackupRestoreTest, ARestoreThatFailsHalfWayLeavesTheDataFolderAsItWas)
{
    backUp(backup);
    changeData();
    const fs::path wrs1 = backup / "wrs001.TPS", wt2 = app.dataFolder() / "wt002.TPS";
    // A damaged backup file fails its copy after the shared files and tournament 1's results
    // were copied; a folder where tournament 2's weights file belongs fails the last step,
    // after other data files were already put in place.
    struct Case {
        const char* what;
        std::function<void()> spoil, mend;
        fs::path named;
    };
    const Case cases[] = {
        {"a damaged backup file",
         [&] {
             fs::rename(wrs1, temp.path() / "kept");
             std::ofstream(wrs1) << "not a data file";
         },
         [&] { fs::rename(temp.path() / "kept", wrs1); }, wrs1},
        {"a folder in the way",
         [&] {
             fs::rename(wt2, temp.path() / "kept");
             fs::create_directories(wt2 / "in the way");
         },
         [&] {
             fs::remove_all(wt2);
             fs::rename(temp.path() / "kept", wt2);
         },
         wt2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        const Bytes data = bytesIn(app.dataFolder());
        scriptRestore(backup);
        ui.message("E R R O R").answer(ui::Ok);
        RestoreTourney(app);
        EXPECT_EQ(ui.leftovers(), "");
        const std::string& text = lastMessage().box.text;
        EXPECT_EQ(text.substr(text.find('|') + 1), c.named.string());
        EXPECT_FALSE(ui.wasSeen("Restored"));
        EXPECT_EQ(bytesIn(app.dataFolder()), data);
        expectNoTourneyOpen();
        c.mend();
    }
}

TEST_F(BackupRestoreTest, ABackupThatFailsReportsItAndKeepsTheEarlierBackupWhole)
{
    backUp(backup);
    const Bytes earlier = bytesIn(backup);
    changeData();
    std::ofstream(temp.path() / "a file") << "not a folder";
    struct Case {
        const char* what;
        std::function<void()> spoil, mend;
        fs::path chosen, named;
    };
    // (A tournament's missing file is left out of the backup; a missing shared file fails it.)
    const fs::path xr2 = app.dataFolder() / "xr002.TPS", formats = app.dataFolder() / "formats.tps";
    const Case cases[] = {
        {"a damaged file",
         [&] {
             fs::rename(xr2, temp.path() / "kept");
             std::ofstream(xr2) << "not a data file";
         },
         [&] { fs::rename(temp.path() / "kept", xr2); }, backup, xr2},
        {"a missing shared file", [&] { fs::rename(formats, temp.path() / "kept"); },
         [&] { fs::rename(temp.path() / "kept", formats); }, backup, formats},
        {"a folder that is a file", [] {}, [] {}, temp.path() / "a file", temp.path() / "a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        openFirstTourney();
        ui.folderDialog("Select Backup Location").choose(c.chosen);
        ui.window("Backing up files ...");
        ui.message("E R R O R").answer(ui::Ok);
        BackupTourney(app);
        EXPECT_EQ(ui.leftovers(), "");
        const std::string& text = lastMessage().box.text;
        EXPECT_EQ(text.substr(text.find('|') + 1), c.named.string());
        EXPECT_FALSE(ui.wasSeen("Backed Up"));
        EXPECT_EQ(bytesIn(backup), earlier);
        expectNoTourneyOpen();
        c.mend();
    }
    EXPECT_EQ(ui.messages()[2].box.text.substr(0, 18), "File Not Found (2)");
}

namespace {

// Another program with the data folder open: it opens the shared files and tournament 1's
// files in the standard mode and, when asked to, keeps adding teams to tournament 1, ten to a
// transaction, until it is told to stop.
class OtherProgram {
public:
    OtherProgram(const fs::path& data, bool writes)
    {
        int ready[2], stop[2];
        if (::pipe(ready) != 0 || ::pipe(stop) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(stop[1]);
            ::_exit(run(data, writes, ready[1], stop[0]));
        }
        ::close(ready[1]);
        ::close(stop[0]);
        stop_ = stop[1];
        char c = 0;
        ready_ = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    ~OtherProgram() { finish(); }
    bool ready() const { return ready_; }
    // Tells it to stop; its exit code (0: every write succeeded).
    int finish()
    {
        if (pid_ > 0) {
            [[maybe_unused]] ssize_t n = ::write(stop_, "s", 1);
            ::close(stop_);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 99;
            pid_ = -1;
        }
        return code_;
    }

private:
    static int run(const fs::path& data, bool writes, int ready, int stop)
    {
        kf::Session session;
        kf::KeyedFile<records::Misc> misc(session, records::MiscFile);
        kf::KeyedFile<records::FormatLayout> formats(session, records::FormatsFile);
        kf::KeyedFile<records::BoutCard> boutCard(session, records::BoutCardFile);
        kf::KeyedFile<records::Weights> weights(session, records::WeightsFile);
        kf::KeyedFile<records::TeamLayout> team(session, records::TeamFile);
        misc.setName(data / "misc.TPS");
        formats.setName(data / "formats.tps");
        boutCard.setName(data / "boutcard.TPS");
        weights.setName(data / "wt001.TPS");
        team.setName(data / "tm001.TPS");
        for (kf::FileBase* f : std::initializer_list<kf::FileBase*>{&misc, &formats, &boutCard, &weights, &team})
            if (f->open(kf::Standard) != kf::Ok) return 1;
        int batches = 0;
        auto batch = [&] {
            if (team.stream() != kf::Ok) return false;
            for (int i = 0; i < 10; ++i) {
                team.clearBuffer();
                team.rec.NAME = "Batch " + std::to_string(batches);
                if (team.add() != kf::Ok) return false;
            }
            ++batches;
            return team.flush() == kf::Ok;
        };
        if (writes && !batch()) return 2;
        if (::write(ready, "r", 1) != 1) return 3;
        pollfd p{stop, POLLIN, 0};
        while (::poll(&p, 1, writes ? 0 : -1) == 0) {
            if (batches < 400 && !batch()) return 4;
            // A pause as between a user's saves: a program that commits without pause keeps
            // the file locked and the copy gives up with "File Is Locked" after its wait.
            ::usleep(5000);
        }
        return 0;
    }

    pid_t pid_ = -1;
    int stop_ = -1;
    bool ready_ = false;
    int code_ = 0;
};

}  // namespace

TEST_F(BackupRestoreTest, ABackupTakenWhileAnotherProgramWritesIsAConsistentCopy)
{
    OtherProgram other(app.dataFolder(), true);
    ASSERT_TRUE(other.ready());
    backUp(backup);
    EXPECT_EQ(other.finish(), 0);

    EXPECT_EQ(lastMessage().box.caption, "Backed Up");
    EXPECT_EQ(filesIn(backup), sharedFiles + tourneyFiles);
    // Every copy opens whole, and holds whole transactions of the other program only.
    kf::KeyedFile<records::TeamLayout> team(app.session, records::TeamFile);
    team.setName(backup / "tm001.TPS");
    ASSERT_EQ(team.open(kf::ReadOnly), kf::Ok);
    const long long teams = team.records();
    EXPECT_GE(teams, 11);
    EXPECT_EQ((teams - 1) % 10, 0) << teams;
    team.close();
    EXPECT_EQ(tourneysIn(backup / "misc.TPS"), "First Open|Second Duals");
    EXPECT_EQ(namesIn<records::FormatLayout>(backup / "formats.TPS", records::FormatsFile), "04:WB 3rd");
}

TEST_F(BackupRestoreTest, ARestoreWhileAnotherProgramHasTheDataOpenIsRefusedWholly)
{
    backUp(backup);
    changeData();
    const Bytes data = bytesIn(app.dataFolder());
    OtherProgram other(app.dataFolder(), false);
    ASSERT_TRUE(other.ready());

    scriptRestore(backup);
    ui.message("E R R O R").answer(ui::Ok);
    RestoreTourney(app);
    EXPECT_EQ(other.finish(), 0);

    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_NE(lastMessage().box.text.find("File Is Locked (32)"), std::string::npos) << lastMessage().box.text;
    EXPECT_EQ(bytesIn(app.dataFolder()), data);
    expectNoTourneyOpen();
}

// Backup and Restore hold their folders for the whole run: while another station backs up into
// or restores from the backup folder (or restores into the data folder), neither reads nor
// writes anything, and the director is told why.
TEST_F(BackupRestoreTest, WhileAnotherStationHoldsTheFoldersBackupAndRestoreRefuseAndChangeNothing)
{
    backUp(backup);
    changeData();
    const Bytes data = bytesIn(app.dataFolder()), backedUp = bytesIn(backup);
    struct Case {
        const char* what;
        fs::path held;
        FolderLock::Mode mode;
        bool restore;
    };
    const fs::path dataFolder = app.dataFolder();
    for (const Case& c : {Case{"a backup into the folder, then Backup", backup, FolderLock::Exclusive, false},
                          Case{"a backup into the folder, then Restore", backup, FolderLock::Exclusive, true},
                          Case{"a restore from the folder, then Backup", backup, FolderLock::Shared, false},
                          Case{"a restore into the data, then Backup", dataFolder, FolderLock::Exclusive, false},
                          Case{"a backup elsewhere, then Restore", dataFolder, FolderLock::Shared, true}}) {
        SCOPED_TRACE(c.what);
        FolderLock other;
        bool busy = false;
        int osError = 0;
        ASSERT_TRUE(other.acquire(c.held, c.mode, busy, osError));
        if (c.restore) {
            scriptRestore(backup);
        } else {
            ui.folderDialog("Select Backup Location").choose(backup);
            ui.window("Backing up files ...");
        }
        ui.message("E R R O R").answer(ui::Ok);
        (c.restore ? RestoreTourney : BackupTourney)(app);
        EXPECT_EQ(ui.leftovers(), "");
        EXPECT_EQ(lastMessage().box.text, "Another station is backing up or restoring with " + c.held.string() +
                                              ".|Try again when it has finished.");
        EXPECT_EQ(bytesIn(app.dataFolder()), data);
        EXPECT_EQ(bytesIn(backup), backedUp);
        expectNoTourneyOpen();
    }
}

// A copy that cannot be written where it goes (the backup's disk full) is named by the file it
// was writing, never by the data file it read; the backup folder stays as it was.
TEST_F(BackupRestoreTest, ACopyThatCannotBeWrittenNamesTheBackupFile)
{
    rlimit was{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = was;
    small.rlim_cur = 2048;  // the data files are larger: no copy of one fits
    ui.folderDialog("Select Backup Location").choose(backup);
    ui.window("Backing up files ...");
    ui.message("E R R O R").answer(ui::Ok);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    BackupTourney(app);
    ::setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(ui.leftovers(), "");
    const std::string& text = lastMessage().box.text;
    EXPECT_EQ(text.substr(text.rfind('|') + 1), (backup / "formats.TPS").string()) << text;
    EXPECT_TRUE(filesIn(backup).empty());
    EXPECT_FALSE(ui.wasSeen("Backed Up"));
}

// Every file of the backup in place and only the folder's sync after the moves failed: the
// message says so, never that files could not be put back.
TEST_F(BackupRestoreTest, ABackupWhoseFolderSyncFailsTellsItsFilesAreInPlace)
{
    ui.folderDialog("Select Backup Location").choose(backup);
    ui.window("Backing up files ...");
    ui.message("E R R O R").answer(ui::Ok);
    {
        FolderSyncFault fault(backup, "misc.TPS");
        BackupTourney(app);
    }
    EXPECT_EQ(ui.leftovers(), "");
    const std::string& text = lastMessage().box.text;
    EXPECT_EQ(text.find("could not be put back"), std::string::npos) << text;
    EXPECT_NE(text.find("|" + backup.string() + "|Every file is in place, but the folder could not be synced"),
              std::string::npos)
        << text;
    EXPECT_EQ(filesIn(backup), sharedFiles + tourneyFiles + std::set<std::string>{".krv7-staging"});
}
