// The staged copy's commit seen from another station: whether a commit is under way or cut off,
// what finishing one does while another program holds its files, and the put-back of a commit
// that was given up.
#include "app_fixture.h"
#include "core/staged_copy/staged_copy.h"
#include "folder_sync_fault.h"

#include <fstream>
#include <regex>
#include <sstream>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

class StagedCopyTest : public AppTest {
protected:
    fs::path folder() const { return app.dataFolder(); }
    fs::path staging() const { return folder() / ".krv7-staging"; }

    void write(const fs::path& file, const std::string& text)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // A copy the commit moves in, written where it waits.
    void stage(core::StagedCopy& staged, const std::string& name, const std::string& text)
    {
        write(staged.staged(name), text);
        staged.adopt(name);
    }
    static std::string read(const fs::path& file)
    {
        std::ostringstream s;
        s << std::ifstream(file).rdbuf();
        return s.str();
    }
};

}  // namespace

TEST_F(StagedCopyTest, ACommitIsNoneUnderWayOrCutOffAsItsListAndItsHolderSay)
{
    EXPECT_EQ(core::CommitStateOf(folder()), core::CommitState::None);
    // A staging folder without a list: a copy that has moved nothing.
    fs::create_directories(staging());
    EXPECT_EQ(core::CommitStateOf(folder()), core::CommitState::None);
    write(staging() / "committing", "task Clear Data\ndrop impteam.TPS\n");
    EXPECT_EQ(core::CommitStateOf(folder()), core::CommitState::CutOff);
    EXPECT_EQ(core::CommitTaskOf(folder()), "Clear Data");
    {
        core::FolderLock holder;
        bool busy = false;
        int osError = 0;
        ASSERT_TRUE(holder.acquire(staging(), core::FolderLock::Exclusive, busy, osError));
        EXPECT_EQ(core::CommitStateOf(folder()), core::CommitState::UnderWay);
        // Nobody else finishes a commit its program is still making.
        core::CopyFailure failure;
        EXPECT_FALSE(core::FinishInterruptedCopy(app.session, folder(), failure));
        EXPECT_TRUE(fs::exists(staging() / "committing"));
    }
    EXPECT_EQ(core::CommitStateOf(folder()), core::CommitState::CutOff);
}

// A cut-off commit moves nothing while another program has open a file it would move; once that
// program lets go it is finished whole, and the start is told what it was.
TEST_F(StagedCopyTest, ACutOffCommitWaitsForTheFilesItMovesAndIsThenFinishedWhole)
{
    {
        core::FileUse misc(app, app.Misc);  // a real data file, closed again
    }
    write(folder() / "boutcard.TPS", "old cards");
    write(staging() / "boutcard.TPS", "new cards");
    fs::copy_file(app.Misc.name(), staging() / "misc.TPS");
    write(staging() / "committing", "task restore\ncopy boutcard.TPS\ncopy misc.TPS\n");
    core::CopyFailure failure;
    core::InterruptedCommit found;
    {
        kf::KeyedFile<records::Misc> other(app.session, records::MiscFile);
        other.setName(app.Misc.name());
        ASSERT_EQ(other.open(kf::ReadOnly | kf::DenyNone), kf::Ok);
        EXPECT_FALSE(core::FinishInterruptedCopy(app.session, folder(), failure, &found));
        EXPECT_EQ(failure.error.fileText, "Another program has misc.TPS open");
        EXPECT_EQ(read(folder() / "boutcard.TPS"), "old cards");
        EXPECT_FALSE(found.found);
    }
    EXPECT_TRUE(core::FinishInterruptedCopy(app.session, folder(), failure, &found))
        << failure.error.text << " " << failure.error.fileText << " " << failure.file;
    EXPECT_EQ(read(folder() / "boutcard.TPS"), "new cards");
    EXPECT_FALSE(fs::exists(staging()));
    EXPECT_TRUE(found.found);
    EXPECT_FALSE(found.undone);
    EXPECT_EQ(found.task, "restore");
}

// A commit given up writes its put-back list before it moves anything back: a kill at any step
// of the put-back is finished from it, old files back over the copies that took their places and
// new files without an old one gone. A start never stops for ever on what it left.
TEST_F(StagedCopyTest, APutBackCutOffIsFinishedFromItsList)
{
    struct Case {
        const char* when;
        bool formatsBack, cardsInstalled, newInstalled;
    };
    for (const Case& c : {Case{"before anything came back", false, true, true}, Case{"half way", true, false, true},
                          Case{"at its end", true, false, false}}) {
        SCOPED_TRACE(c.when);
        fs::remove_all(folder());
        write(c.formatsBack ? folder() / "formats.tps" : staging() / "replaced" / "formats.tps", "old formats");
        write(c.cardsInstalled ? folder() / "boutcard.TPS" : folder() / "boutcard.TPS",
              c.cardsInstalled ? "new cards" : "old cards");
        if (c.cardsInstalled) write(staging() / "replaced" / "boutcard.TPS", "old cards");
        if (c.newInstalled) write(folder() / "rtl009.TPS", "new tournament");
        write(staging() / "committing", "task restore\nback formats.tps\nback boutcard.TPS\ngone rtl009.TPS\n");
        core::CopyFailure failure;
        core::InterruptedCommit found;
        ASSERT_TRUE(core::FinishInterruptedCopy(app.session, folder(), failure, &found));
        EXPECT_EQ(read(folder() / "formats.tps"), "old formats");
        EXPECT_EQ(read(folder() / "boutcard.TPS"), "old cards");
        EXPECT_FALSE(fs::exists(folder() / "rtl009.TPS"));
        EXPECT_FALSE(fs::exists(staging()));
        EXPECT_TRUE(found.found);
        EXPECT_TRUE(found.undone);
    }
}

// A disk that fills while a put-back copies an old file back (a write that takes part of its
// bytes, then none, naming no error): the failure is told as a full disk, never as whatever an
// earlier call left in errno, and nothing half-copied takes the old file's name.
TEST_F(StagedCopyTest, ADiskThatFillsDuringAPutBacksCopyIsToldAsAFullDisk)
{
    fs::remove_all(folder());
    const std::string old(200000, 'o');
    write(staging() / "replaced" / "formats.tps", old);
    write(staging() / "committing", "task restore\nback formats.tps\n");
    core::CopyFailure failure;
    {
        FullDiskFault full(folder(), 70000);
        errno = ENOENT;  // what an earlier look for a missing file leaves behind
        ASSERT_FALSE(core::FinishInterruptedCopy(app.session, folder(), failure));
    }
    EXPECT_EQ(failure.error.code, kf::FileSystem);
    EXPECT_EQ(failure.error.fileCode, ENOSPC) << failure.error.fileText;
    EXPECT_EQ(failure.error.fileText.find("No such file"), std::string::npos) << failure.error.fileText;
    EXPECT_FALSE(fs::exists(folder() / "formats.tps")) << "a half copy took the old file's name";
    EXPECT_EQ(read(staging() / "replaced" / "formats.tps"), old);
    // With room again, the next finish puts it back whole.
    ASSERT_TRUE(core::FinishInterruptedCopy(app.session, folder(), failure));
    EXPECT_EQ(read(folder() / "formats.tps"), old);
}

// A staging folder no program holds and no list names is what a copy killed before its commit
// left: it goes. One another station holds is its own.
TEST_F(StagedCopyTest, AStagingFolderLeftBeforeItsCommitGoesUnlessItsCopyIsAlive)
{
    write(staging() / "misc.TPS", "a copy never committed");
    core::CopyFailure failure;
    {
        core::FolderLock holder;
        bool busy = false;
        int osError = 0;
        ASSERT_TRUE(holder.acquire(staging(), core::FolderLock::Exclusive, busy, osError));
        EXPECT_TRUE(core::FinishInterruptedCopy(app.session, folder(), failure));
        EXPECT_TRUE(fs::exists(staging() / "misc.TPS"));
        // Nor does a second copy into the folder begin while the first lives.
        core::StagedCopy second(app.session, folder(), "restore");
        EXPECT_FALSE(second.begin());
        EXPECT_TRUE(fs::exists(staging() / "misc.TPS"));
    }
    EXPECT_TRUE(core::FinishInterruptedCopy(app.session, folder(), failure));
    EXPECT_FALSE(fs::exists(staging()));
}

// A move whose two halves reach the disk apart (FAT, exFAT) leaves a file under neither name, or
// under both. A finish never takes a copy neither staged nor in place as moved in: the old files
// come back when they all can, else the folder stays as it lies, naming what is missing, with
// nothing set aside removed.
TEST_F(StagedCopyTest, ACopyLostBetweenItsNamesIsNeverTakenAsMovedIn)
{
    struct Case {
        const char* what;
        const char* list;
        std::vector<std::pair<const char*, const char*>> files;  // path under the folder, text
        bool finished;
        std::vector<std::pair<const char*, const char*>> after;  // nullptr text: absent
        std::vector<std::string> lost;
        const char* refusal;
    };
    const std::vector<Case> cases{
        {"a backup cut while it moved wt001.TPS in: the old backup comes back",
         "task backup\ncopy formats.tps\ncopy wt001.TPS\nfill tm001.TPS\ndrop xr001.TPS\n",
         {{"formats.tps", "new formats"},
          {".krv7-staging/replaced/formats.tps", "old formats"},
          {".krv7-staging/replaced/wt001.TPS", "old weights"},
          {"tm001.TPS", "new teams"},
          {".krv7-staging/replaced/xr001.TPS", "old slots"}},
         true,
         {{"formats.tps", "old formats"},
          {"wt001.TPS", "old weights"},
          {"tm001.TPS", nullptr},
          {"xr001.TPS", "old slots"}},
         {"wt001.TPS"},
         nullptr},
        {"an older program's list: every copy had an old file",
         "task restore\ncopy formats.tps\ncopy wt001.TPS\n",
         {{".krv7-staging/formats.tps", "new formats"},
          {".krv7-staging/replaced/formats.tps", "old formats"},
          {".krv7-staging/replaced/wt001.TPS", "old weights"}},
         true,
         {{"formats.tps", "old formats"}, {"wt001.TPS", "old weights"}},
         {"wt001.TPS"},
         nullptr},
        {"a copy under both names: it is in place, the commit goes on",
         "task restore\ncopy formats.tps\ncopy wt001.TPS\n",
         {{"formats.tps", "new formats"},
          {".krv7-staging/replaced/formats.tps", "old formats"},
          {".krv7-staging/replaced/wt001.TPS", "old weights"},
          {".krv7-staging/wt001.TPS", "new weights"},
          {"wt001.TPS", "new weights"}},
         true,
         {{"formats.tps", "new formats"}, {"wt001.TPS", "new weights"}},
         {},
         nullptr},
        {"the new file and the old one both lost: nothing more goes",
         "task backup\ncopy formats.tps\ncopy wt001.TPS\n",
         {{"formats.tps", "new formats"}, {".krv7-staging/replaced/formats.tps", "old formats"}},
         false,
         {{"formats.tps", "new formats"}, {".krv7-staging/replaced/formats.tps", "old formats"}},
         {},
         "These files it was putting in place are missing: wt001.TPS; and these files it replaced: wt001.TPS"},
        {"a put-back that lost an old file between its names",
         "task restore\nback formats.tps\nback wt001.TPS\n",
         {{".krv7-staging/replaced/formats.tps", "old formats"}},
         false,
         {{".krv7-staging/replaced/formats.tps", "old formats"}, {"formats.tps", nullptr}},
         {},
         "These files it was putting back are missing: wt001.TPS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder());
        for (const auto& [path, text] : c.files) write(folder() / path, text);
        write(staging() / "committing", c.list);
        core::CopyFailure failure;
        core::InterruptedCommit found;
        EXPECT_EQ(core::FinishInterruptedCopy(app.session, folder(), failure, &found), c.finished);
        for (const auto& [path, text] : c.after) {
            SCOPED_TRACE(path);
            if (text)
                EXPECT_EQ(read(folder() / path), text);
            else
                EXPECT_FALSE(fs::exists(folder() / path));
        }
        if (c.finished) {
            EXPECT_FALSE(fs::exists(staging()));
            EXPECT_TRUE(found.found);
            EXPECT_EQ(found.undone, !c.lost.empty());
            EXPECT_EQ(found.lost, c.lost);
        } else {
            EXPECT_EQ(failure.error.fileText, c.refusal);
            EXPECT_EQ(failure.file, folder() / "wt001.TPS");
            EXPECT_EQ(core::CommitStateOf(folder()), core::CommitState::CutOff);
        }
    }
}

// A copy that matches the old file byte for byte (a restore of a file the day never changed)
// stays in place at a finish, and keeps its staged name until the old files have gone: cut again
// while the finish moves another copy in, and that copy lost between its names, the next start
// still finds every old file to put back, that one among them.
TEST_F(StagedCopyTest, AFinishCutAgainStillPutsBackTheOldFileACopyMatched)
{
    write(folder() / "rtl001.TPS", "the same results");
    write(staging() / "rtl001.TPS", "the same results");
    write(folder() / "tm001.TPS", "old teams");
    write(staging() / "tm001.TPS", "new teams");
    fs::create_directories(staging() / "replaced");
    write(staging() / "committing", "task restore\ncopy rtl001.TPS\ncopy tm001.TPS\n");
    {
        // The first finish cut off as it moves tm001.TPS in...
        MoveFault fault(folder() / "tm001.TPS");
        core::CopyFailure failure;
        ASSERT_FALSE(core::FinishInterruptedCopy(app.session, folder(), failure));
    }
    // ...with only the move's removal of the staged name on the disk.
    ASSERT_TRUE(fs::remove(staging() / "tm001.TPS"));
    core::CopyFailure failure;
    core::InterruptedCommit found;
    ASSERT_TRUE(core::FinishInterruptedCopy(app.session, folder(), failure, &found)) << failure.error.fileText;
    EXPECT_TRUE(found.undone);
    EXPECT_EQ(found.lost, std::vector<std::string>{"tm001.TPS"});
    EXPECT_EQ(read(folder() / "rtl001.TPS"), "the same results");
    EXPECT_EQ(read(folder() / "tm001.TPS"), "old teams");
    EXPECT_FALSE(fs::exists(staging()));
}

// Every file moved into place and only the folder's sync after the moves failed: the failure
// says the files are in place and where the files they replaced wait, never that files could
// not be put back; the next start finishes the commit.
TEST_F(StagedCopyTest, AFolderSyncThatFailsAfterTheMovesTellsEveryFileIsInPlace)
{
    write(folder() / "boutcard.TPS", "old cards");
    {
        core::StagedCopy staged(app.session, folder(), "restore");
        ASSERT_TRUE(staged.begin());
        stage(staged, "boutcard.TPS", "new cards");
        stage(staged, "tm001.TPS", "new teams");
        {
            // Only the syncs once the copies are in: tm001.TPS is new to the folder.
            FolderSyncFault fault(folder(), "tm001.TPS");
            EXPECT_FALSE(staged.commit());
        }
        EXPECT_TRUE(staged.failure().inPlace);
        EXPECT_EQ(staged.failure().file, folder());
        EXPECT_EQ(core::KeptFilesText(staged.failure()),
                  "Every file is in place, but the folder could not be synced; the files they replaced are kept in " +
                      staging().string() + " until the next start");
    }
    EXPECT_EQ(read(folder() / "boutcard.TPS"), "new cards");
    core::CopyFailure failure;
    core::InterruptedCommit found;
    EXPECT_TRUE(core::FinishInterruptedCopy(app.session, folder(), failure, &found));
    EXPECT_TRUE(found.found);
    EXPECT_FALSE(found.undone);
    EXPECT_EQ(read(folder() / "boutcard.TPS"), "new cards");
    EXPECT_FALSE(fs::exists(staging()));
}

// What stands in a file's place leaves it durably before anything moves in: a move's two halves
// can reach the disk apart (FAT), and an old file still in place while its copy's name left
// staging would be taken as the copy moved in, leaving the old file among the new. So the old
// files are set aside and both folders synced before the first copy moves in; putting back, the
// copies go and the folder is synced before the first old file comes back. The same in a commit,
// in the finish of one cut off, and in a put-back.
TEST_F(StagedCopyTest, WhatStandsInAPlaceLeavesItDurablyBeforeAnythingMovesIn)
{
    const std::vector<std::string> forward{
        "rename formats.tps > .krv7-staging/replaced/formats.tps",
        "rename xr001.TPS > .krv7-staging/replaced/xr001.TPS",
        "sync .krv7-staging/replaced",
        "sync .",
        "rename .krv7-staging/formats.tps > formats.tps",
        "rename .krv7-staging/tm001.TPS > tm001.TPS",
        "sync .",
    };
    auto moves = [](const std::vector<std::string>& calls) {
        // The moves of the data files and the syncs of the two folders they go between.
        std::vector<std::string> kept;
        static const std::regex temporary(R"(\.copying-[A-Za-z0-9]{6})");
        for (const std::string& c : calls)
            if ((c.find(".TPS") != std::string::npos || c.find(".tps") != std::string::npos || c == "sync ." ||
                 c == "sync .krv7-staging/replaced") &&
                c.find("committing") == std::string::npos)
                kept.push_back(std::regex_replace(c, temporary, ".copying-*"));
        return kept;
    };
    auto oldFiles = [&] {
        fs::remove_all(folder());
        write(folder() / "formats.tps", "old formats");
        write(folder() / "xr001.TPS", "old slots");
    };
    {
        SCOPED_TRACE("a commit");
        oldFiles();
        core::StagedCopy staged(app.session, folder(), "backup");
        ASSERT_TRUE(staged.begin());
        stage(staged, "formats.tps", "new formats");
        stage(staged, "tm001.TPS", "new teams");
        staged.leaveOut("xr001.TPS");
        FileCallLog log(folder());
        ASSERT_TRUE(staged.commit());
        EXPECT_EQ(moves(log.calls()), forward);
    }
    {
        SCOPED_TRACE("the finish of a commit cut off before it moved anything");
        oldFiles();
        write(staging() / "formats.tps", "new formats");
        write(staging() / "tm001.TPS", "new teams");
        fs::create_directories(staging() / "replaced");
        write(staging() / "committing", "task backup\ncopy formats.tps\nfill tm001.TPS\ndrop xr001.TPS\n");
        FileCallLog log(folder());
        core::CopyFailure failure;
        ASSERT_TRUE(core::FinishInterruptedCopy(app.session, folder(), failure));
        EXPECT_EQ(moves(log.calls()), forward);
        EXPECT_EQ(read(folder() / "formats.tps"), "new formats");
        EXPECT_FALSE(fs::exists(folder() / "xr001.TPS"));
    }
    {
        SCOPED_TRACE("the finish of a commit whose copy stands under both names: it stays in place");
        oldFiles();
        fs::remove(folder() / "xr001.TPS");
        write(folder() / "formats.tps", "new formats");
        write(staging() / "formats.tps", "new formats");
        write(staging() / "replaced/formats.tps", "old formats");
        write(staging() / "replaced/xr001.TPS", "old slots");
        write(staging() / "committing", "task backup\ncopy formats.tps\ndrop xr001.TPS\n");
        FileCallLog log(folder());
        core::CopyFailure failure;
        ASSERT_TRUE(core::FinishInterruptedCopy(app.session, folder(), failure));
        EXPECT_EQ(moves(log.calls()),
                  (std::vector<std::string>{"sync .krv7-staging/replaced", "sync .", "sync ."}));
        EXPECT_EQ(read(folder() / "formats.tps"), "new formats");
    }
    {
        SCOPED_TRACE("the finish of a commit that lost an old file: its copies are copied in, never moved");
        fs::remove_all(folder());
        write(staging() / "formats.tps", "new formats");
        write(staging() / "wt001.TPS", "new weights");
        write(staging() / "replaced/wt001.TPS", "old weights");
        write(staging() / "committing", "task restore\ncopy formats.tps\ncopy wt001.TPS\n");
        FileCallLog log(folder());
        core::CopyFailure failure;
        ASSERT_TRUE(core::FinishInterruptedCopy(app.session, folder(), failure));
        for (const std::string& call : log.calls())
            EXPECT_NE(call.rfind("rename .krv7-staging/", 0), 0u) << call;
        EXPECT_EQ(read(folder() / "formats.tps"), "new formats");
        EXPECT_EQ(read(folder() / "wt001.TPS"), "new weights");
        EXPECT_FALSE(fs::exists(staging()));
    }
    {
        SCOPED_TRACE("a put-back");
        fs::remove_all(folder());
        write(folder() / "formats.tps", "new formats");
        write(folder() / "tm001.TPS", "new teams");
        write(staging() / "replaced/formats.tps", "old formats");
        write(staging() / "replaced/xr001.TPS", "old slots");
        write(staging() / "committing", "task backup\nback formats.tps\ngone tm001.TPS\nback xr001.TPS\n");
        FileCallLog log(folder());
        core::CopyFailure failure;
        ASSERT_TRUE(core::FinishInterruptedCopy(app.session, folder(), failure));
        EXPECT_EQ(moves(log.calls()), (std::vector<std::string>{
                                          "remove formats.tps",
                                          "remove tm001.TPS",
                                          "sync .",
                                          "rename formats.tps.copying-* > formats.tps",
                                          "rename xr001.TPS.copying-* > xr001.TPS",
                                          "sync .",
                                      }));
        EXPECT_EQ(read(folder() / "formats.tps"), "old formats");
        EXPECT_EQ(read(folder() / "xr001.TPS"), "old slots");
        EXPECT_FALSE(fs::exists(folder() / "tm001.TPS"));
    }
}
