// Which tournament numbers are free, the pending files of a tournament being made, and a copy
// into a folder whose commit was interrupted.
#include "app_fixture.h"
#include "core/app/tourney_deletion.h"
#include "core/app/tourney_numbers.h"
#include "core/staged_copy/staged_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace testing_support;

namespace {

class TourneyNumbersTest : public AppTest {
protected:
    void addMisc(short number)
    {
        if (!kf::Session::exists(app.Misc.name())) { ASSERT_EQ(app.Misc.create(), kf::Ok); }
        ASSERT_EQ(app.Misc.open(kf::Standard), kf::Ok);
        app.Misc.clearBuffer();
        app.Misc.rec.NAME = "Tourney " + std::to_string(number);
        app.Misc.rec.TOURNEYNUM = number;
        ASSERT_EQ(app.Misc.add(), kf::Ok);
        app.Misc.close();
    }
    // An empty file is an empty database, which the pending files' copies into place can read.
    void touch(const std::string& name) { std::ofstream(app.dataFolder() / name); }
    std::vector<std::string> dataFiles() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(app.dataFolder()))
            if (e.is_regular_file()) names.push_back(std::filesystem::relative(e.path(), app.dataFolder()).string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// A Misc record whose files are gone, a file that belongs to no record and a file still being
// built each keep their number from the next tournament; the Misc buffer stays as it was.
TEST_F(TourneyNumbersTest, ANumberThatMiscHoldsOrAnyFileUsesIsNotFree)
{
    addMisc(1);
    app.Misc.rec.NAME = "In the form";
    EXPECT_EQ(core::NextFreeTourneyNumber(app), 2);
    touch("wrs002.TPS");
    EXPECT_EQ(core::NextFreeTourneyNumber(app), 3);
    touch("xr003.TPS.new003");
    EXPECT_EQ(core::NextFreeTourneyNumber(app), 4);
    touch("RTL004.tps-journal");
    EXPECT_EQ(core::NextFreeTourneyNumber(app), 5);
    EXPECT_EQ(app.Misc.rec.NAME.str(), "In the form");
    EXPECT_FALSE(app.Misc.isOpen());
    EXPECT_EQ(ui.leftovers(), "");
}

// Pending files move into place when their tournament's Misc record is there, and go when it
// is not: the add of the record is the moment the tournament exists.
TEST_F(TourneyNumbersTest, AtStartPendingFilesOfAMadeTournamentMoveInAndTheOthersGo)
{
    addMisc(2);
    for (const char* f : {"wt002.TPS.new002", "xr002.TPS.new002", "impwrs.TPS.new002", "wt003.TPS.new003",
                          "rtl003.TPS.new003"})
        touch(f);
    touch("rtl002.TPS");  // moved in before the kill
    core::FinishPendingTourneys(app);
    EXPECT_EQ(dataFiles(), (std::vector<std::string>{"impwrs.TPS", "misc.TPS", "rtl002.TPS", "wt002.TPS", "xr002.TPS"}));
}

// A file already in place is whole, as copies are made under a temporary name: the start only
// removes its pending file and never writes the pending one over it (a power cut can leave both
// names after the copy, and the program may have saved into the one in place since).
TEST_F(TourneyNumbersTest, AtStartAPendingFileBesideItsCopyInPlaceGoesAndTheCopyStays)
{
    addMisc(2);
    touch("wt002.TPS.new002");
    touch("xr002.TPS.new002");
    std::ofstream(app.dataFolder() / "wt002.TPS") << "saved since";
    core::FinishPendingTourneys(app);
    EXPECT_EQ(dataFiles(), (std::vector<std::string>{"misc.TPS", "wt002.TPS", "xr002.TPS"}));
    std::ifstream in(app.dataFolder() / "wt002.TPS");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "saved since");
}

// At start, a deletion marked on the disk is finished: the tournament's files go when its Misc
// record is gone (also when it was the only one), and only the mark when the record is still
// there. Files without a mark stay, whatever Misc lists: a lost Misc is no deletion.
TEST_F(TourneyNumbersTest, AtStartAMarkedDeletionIsFinishedAndUnmarkedFilesStay)
{
    struct Case {
        const char* what;
        std::vector<short> listed;
        std::vector<short> marked;
        std::vector<short> filesLeft;
    };
    const Case cases[] = {
        {"2 deleted, 1 kept", {1}, {2}, {1}},
        {"the only tournament deleted", {}, {1}, {2}},
        {"the record still there: the deletion never happened", {1, 2}, {1}, {1, 2}},
        {"no mark, Misc lists none", {}, {}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(app.dataFolder());
        std::filesystem::create_directories(app.dataFolder());
        ASSERT_EQ(app.Misc.create(), kf::Ok);
        for (short n : c.listed) addMisc(n);
        std::vector<std::string> expected{"misc.TPS"};
        for (short n : {short(1), short(2)})
            for (const char* kind : {"rtl", "tm", "wrs", "wt", "xr"}) {
                const std::string name = core::TourneyFilePath(app, kind, n).filename().string();
                touch(name);
                if (std::count(c.filesLeft.begin(), c.filesLeft.end(), n)) expected.push_back(name);
            }
        for (short n : c.marked) ASSERT_EQ(core::MarkDeletion(app, n), 0);
        core::FinishMarkedDeletions(app);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(dataFiles(), expected) << "every mark is gone, and only the deleted tournaments' files";
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TourneyNumbersTest, PendingNamesAndTheirInstallingAndRemoving)
{
    core::SetPendingTourneyFileNames(app, 7);
    EXPECT_EQ(app.xRef.name(), app.dataFolder() / "xr007.TPS.new007");
    EXPECT_EQ(app.Weights.name(), app.dataFolder() / "wt007.TPS.new007");
    touch("xr007.TPS.new007");
    touch("wt007.TPS.new007");
    touch("wt008.TPS.new008");
    std::filesystem::path failed;
    EXPECT_EQ(core::InstallPendingFiles(app, 7, failed), kf::Ok);
    EXPECT_EQ(dataFiles(), (std::vector<std::string>{"wt007.TPS", "wt008.TPS.new008", "xr007.TPS"}));
    core::RemovePendingFiles(app, 8);
    EXPECT_EQ(dataFiles(), (std::vector<std::string>{"wt007.TPS", "xr007.TPS"}));
}

// A copy killed while it moved its files into place is finished, whichever file it reached:
// the folder then holds every new file and none of the old ones, and another copy can begin.
TEST_F(TourneyNumbersTest, ACommitKilledWhileItMovedTheFilesIsFinished)
{
    const std::filesystem::path staging = app.dataFolder() / ".krv7-staging";
    std::filesystem::create_directories(staging / "replaced");
    auto write = [](const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; };
    // a.TPS was moved in already (its old one aside), b.TPS still waits, c.TPS is left out.
    write(app.dataFolder() / "a.TPS", "new a");
    write(staging / "replaced" / "a.TPS", "old a");
    write(app.dataFolder() / "b.TPS", "old b");
    write(staging / "b.TPS", "new b");
    write(app.dataFolder() / "c.TPS", "old c");
    write(staging / "committing", "copy a.TPS\ncopy b.TPS\ndrop c.TPS\n");
    core::CopyFailure failure;
    ASSERT_TRUE(core::FinishInterruptedCopy(app.session, app.dataFolder(), failure));
    EXPECT_EQ(dataFiles(), (std::vector<std::string>{"a.TPS", "b.TPS"}));
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(app.dataFolder() / "a.TPS"), "new a");
    EXPECT_EQ(read(app.dataFolder() / "b.TPS"), "new b");

    // Without a commit list nothing had moved: the staged copies are thrown away by begin().
    std::filesystem::create_directories(staging / "replaced");
    write(staging / "b.TPS", "newer b");
    core::StagedCopy again(app.session, app.dataFolder());
    EXPECT_TRUE(again.begin());
    EXPECT_EQ(read(app.dataFolder() / "b.TPS"), "new b");
}

}  // namespace
