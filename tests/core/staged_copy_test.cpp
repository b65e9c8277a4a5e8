// The staged copy's commit seen from another station: whether a commit is under way or cut off,
// what finishing one does while another program holds its files, and the put-back of a commit
// that was given up.
#include "app_fixture.h"
#include "core/staged_copy/staged_copy.h"

#include <fstream>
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
