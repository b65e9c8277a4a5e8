// Opening data files: every outcome of OpenDataFile, and files shared by use counters.
#include "app_fixture.h"
#include "core/app/open_data_file.h"
#include "core/staged_copy/staged_copy.h"

#include <algorithm>
#include <deque>
#include <fstream>

using namespace testing_support;

namespace {

// A photo file whose open, create and key rebuild give scripted codes before behaving.
class FaultyFile : public core::DataFile<records::Photos> {
public:
    using DataFile::DataFile;
    std::deque<int> opens, creates, builds;
    std::vector<std::string> sent;

    int open(int mode) override { return next(opens, [&] { return DataFile::open(mode); }); }
    int create() override { return next(creates, [&] { return DataFile::create(); }); }
    int buildKeys() override { return next(builds, [&] { return DataFile::buildKeys(); }); }
    int send(std::string_view command) override
    {
        sent.emplace_back(command);
        return DataFile::send(command);
    }

private:
    template <class Real>
    int next(std::deque<int>& codes, Real real)
    {
        if (codes.empty() || codes.front() == kf::Ok) {
            if (!codes.empty()) codes.pop_front();
            return real();
        }
        int code = codes.front();
        codes.pop_front();
        return session().fail(code);
    }
};

}  // namespace

TEST_F(AppTest, OpenDataFileMendsWhatItCanAndEndsTheProgramOtherwise)
{
    struct Case {
        const char* what;
        std::vector<int> opens, creates, builds;
        std::vector<std::pair<std::string, ui::Button>> answers;
        std::optional<std::string> halt;
        int recoverSends;
    };
    const Case cases[] = {
        {"opens", {}, {}, {}, {}, std::nullopt, 0},
        {"already open", {kf::AlreadyOpen}, {}, {}, {}, std::nullopt, 0},
        {"missing: created", {kf::NoFile}, {}, {}, {}, std::nullopt, 0},
        {"missing, create fails", {kf::NoFile}, {kf::FileSystem}, {}, {{"File Creation Error", ui::Ok}}, "File Creation Error!", 0},
        {"missing, created, open fails", {kf::NoFile, kf::FileSystem}, {}, {}, {{"File Creation Error", ui::Ok}},
         "File Creation Error!", 0},
        {"locked, then free", {kf::Locked}, {}, {}, {}, std::nullopt, 1},
        {"locked twice", {kf::Locked, kf::Locked}, {}, {}, {{"File Access Error", ui::Ok}}, "Disk Error", 1},
        {"bad keys, rebuilt", {kf::BadKeys}, {}, {}, {{"Invalid Key", ui::Yes}}, std::nullopt, 0},
        {"bad keys, rebuild fails", {kf::BadKeys}, {}, {kf::FileSystem}, {{"Invalid Key", ui::Yes}, {"Key Rebuild Error", ui::Ok}},
         "Error Rebuilding Key!", 0},
        {"bad keys, not rebuilt", {kf::BadKeys}, {}, {}, {{"Invalid Key", ui::No}}, "Invalid Key!", 0},
        {"invalid file", {kf::BadLayout}, {}, {}, {{"Invalid File", ui::Ok}}, "Invalid File!", 0},
        {"disk error", {kf::FileSystem}, {}, {}, {{"File Access Error", ui::Ok}}, "Disk Error", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::path name = app.dataFolder() / "photos.TPS";
        std::filesystem::remove(name);
        FaultyFile file(app.session, records::PhotosFile);
        file.setName(name);
        bool missing = !c.opens.empty() && c.opens.front() == kf::NoFile;
        if (!missing) {
            ASSERT_EQ(file.DataFile::create(), kf::Ok);
        }
        file.opens.assign(c.opens.begin(), c.opens.end());
        file.creates.assign(c.creates.begin(), c.creates.end());
        file.builds.assign(c.builds.begin(), c.builds.end());
        for (auto& [caption, answer] : c.answers) ui.message(caption).answer(answer);
        std::size_t shown = ui.messages().size();

        auto halted = ui.runUntilHalt([&] { core::OpenDataFile(app, file); });
        EXPECT_EQ(halted, c.halt);
        EXPECT_EQ(ui.messages().size() - shown, c.answers.size());
        EXPECT_EQ(std::count(file.sent.begin(), file.sent.end(), "Recover=10"), c.recoverSends);
        if (!c.halt && std::string(c.what) != "already open") {
            EXPECT_TRUE(file.isOpen());
        }
        EXPECT_EQ(ui.leftovers(), "");
    }
}

TEST_F(AppTest, UseCountersShareOneOpenFileAndReleaseOnEveryRoadOut)
{
    {
        core::FileUse outer(app, app.Photos);
        EXPECT_TRUE(app.Photos.isOpen());  // created on first use, without a question
        {
            core::FileUse inner(app, app.Photos);
            EXPECT_EQ(app.Photos.useCount, 2);
        }
        EXPECT_EQ(app.Photos.useCount, 1);
        EXPECT_TRUE(app.Photos.isOpen());
    }
    EXPECT_EQ(app.Photos.useCount, 0);
    EXPECT_FALSE(app.Photos.isOpen());
    EXPECT_TRUE(ui.messages().empty());

    // A procedure left by a halt gives its files back on the way out.
    core::SetTourneyFileNames(app, 1);
    std::ofstream(app.Team.name()) << "not a data file";
    ui.message("Invalid File").answer(ui::Ok);
    auto halted = ui.runUntilHalt([&] {
        core::FileUse photos(app, app.Photos);
        core::FileUse team(app, app.Team);
    });
    EXPECT_EQ(halted, "Invalid File!");
    EXPECT_EQ(app.Photos.useCount, 0);
    EXPECT_FALSE(app.Photos.isOpen());
    EXPECT_EQ(app.Team.useCount, 0);

    // A small lookup opens directly and reports nothing when that fails.
    {
        core::FileUse lookup(app, app.Team, core::FileUse::Directly);
        EXPECT_FALSE(app.Team.isOpen());
        EXPECT_EQ(app.Team.useCount, 1);
    }
    EXPECT_EQ(app.Team.useCount, 0);
}

TEST_F(AppTest, TournamentNumbersNameFilesAndTheFirstGapIsFree)
{
    core::SetTourneyFileNames(app, 1);
    EXPECT_EQ(app.Results.name(), app.dataFolder() / "rtl001.TPS");
    EXPECT_EQ(app.xRef.name().filename(), "xr001.TPS");
    EXPECT_EQ(app.Seeds.name(), app.dataFolder() / "SEEDS.TPS");
    EXPECT_EQ(core::NextFreeTourneyNumber(app), 1);
    for (const char* n : {"xr001.TPS", "xr002.TPS", "xr004.TPS"}) std::ofstream(app.dataFolder() / n) << "";
    EXPECT_EQ(core::NextFreeTourneyNumber(app), 3);

    for (int n = 1; n <= 999; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "xr%03d.TPS", n);
        std::ofstream(app.dataFolder() / name) << "";
    }
    ui.message("N O T I C E").answer(ui::Ok);
    EXPECT_EQ(core::NextFreeTourneyNumber(app), 0);
    EXPECT_EQ(ui.leftovers(), "");
}

// A data file is never opened in a folder that another station was putting files in place in:
// the action stops saying what happened and what to do, never "could not be opened".
TEST_F(AppTest, ADataFileInAFolderWithACutOffOrRunningCommitIsNotOpened)
{
    const std::filesystem::path staging = app.dataFolder() / ".krv7-staging";
    std::filesystem::create_directories(staging);
    std::ofstream(staging / "committing") << "task restore\ncopy misc.TPS\n";
    const std::string folder = app.dataFolder().string();
    struct Case {
        const char* what;
        bool held;
        std::string said;
    };
    for (const Case& c : {Case{"cut off", false,
                               "A restore into " + folder +
                                   " was interrupted.|Start the program again: its start "
                                   "finishes it."},
                          Case{"under way", true,
                               "A restore into " + folder +
                                   " is under way on another station.|Start the program "
                                   "again when it has finished."}}) {
        SCOPED_TRACE(c.what);
        core::FolderLock other;
        bool busy = false;
        int osError = 0;
        if (c.held) {
            ASSERT_TRUE(other.acquire(staging, core::FolderLock::Exclusive, busy, osError));
        }
        auto halted = ui.runUntilHalt([&] { core::FileUse misc(app, app.Misc); });
        EXPECT_EQ(halted, c.said);
        EXPECT_FALSE(app.Misc.isOpen());
        EXPECT_FALSE(kf::Session::exists(app.Misc.name()));
    }
}

// A file opened before another station's restore was cut off is never written after: a save
// would be lost to the restore's finish at the next start. The program stops before the write,
// alone or in a transaction, and the file is as it was.
TEST_F(AppTest, AWriteAfterAnotherStationsCommitWasCutOffStopsBeforeAnythingChanges)
{
    core::FileUse misc(app, app.Misc);
    app.Misc.clearBuffer();
    app.Misc.rec.NAME = "Kept";
    ASSERT_EQ(app.Misc.add(), kf::Ok);
    const std::filesystem::path staging = app.dataFolder() / ".krv7-staging";
    std::filesystem::create_directories(staging);
    std::ofstream(staging / "committing") << "task restore\ncopy misc.TPS\n";
    const std::string said =
        "A restore into " + app.dataFolder().string() + " was interrupted.|Start the program again: its start finishes it.";
    app.Misc.rec.NAME = "Lost";
    EXPECT_EQ(ui.runUntilHalt([&] { static_cast<void>(app.Misc.add()); }), said);
    EXPECT_EQ(ui.runUntilHalt([&] { static_cast<void>(app.Misc.put()); }), said);
    EXPECT_EQ(ui.runUntilHalt([&] { static_cast<void>(app.session.beginTransaction({&app.Misc})); }), said);
    EXPECT_FALSE(app.session.inTransaction());
    std::filesystem::remove_all(staging);
    EXPECT_EQ(app.Misc.records(), 1);
    ASSERT_EQ(app.Misc.set(), kf::Ok);
    ASSERT_EQ(app.Misc.next(), kf::Ok);
    EXPECT_EQ(app.Misc.rec.NAME, "Kept");
}
