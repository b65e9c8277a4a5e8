// Opening data files: every outcome of OpenDataFile, and files shared by use counters.
#include "app_fixture.h"
#include "core/app/open_data_file.h"
#include "core/staged_copy/staged_copy.h"
#include "cut_off_commit.h"
#include "keyedfile/super_journals.h"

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
        {"locked twice, free on Retry", {kf::Locked, kf::Locked}, {}, {}, {{"File In Use", ui::Retry}}, std::nullopt, 1},
        {"locked twice, Cancel", {kf::Locked, kf::Locked}, {}, {}, {{"File In Use", ui::Cancel}}, "File In Use!", 1},
        {"locked, Retry, locked again, then free", {kf::Locked, kf::Locked, kf::Locked}, {}, {},
         {{"File In Use", ui::Retry}, {"File In Use", ui::Retry}}, std::nullopt, 1},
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

namespace {

// A result's commit on a laptop (Results and xRef rewritten, Misc in it as it was) killed at its
// last step that leaves it to be undone in both files, the laptop's data folder then carried
// to `data`: what a station finds that mounts the shared folder at its own path when another
// lost its power mid-save. False when no step left that.
bool carryCutOffResult(const std::filesystem::path& laptop, const std::filesystem::path& data)
{
    const std::filesystem::path pristine = laptop.parent_path() / "pristine";
    const auto makePristine = [&] {
        std::filesystem::create_directories(pristine);
        kf::Session s;
        kf::KeyedFile<records::Results> results(s, records::ResultsFile);
        kf::KeyedFile<records::XRef> slots(s, records::XRefFile);
        kf::KeyedFile<records::Misc> misc(s, records::MiscFile);
        results.setName(pristine / "rtl001.TPS");
        slots.setName(pristine / "xr001.TPS");
        misc.setName(pristine / "misc.TPS");
        for (kf::FileBase* f : std::initializer_list<kf::FileBase*>{&results, &slots, &misc})
            if (f->create() != kf::Ok || f->open() != kf::Ok) return false;
        if (s.beginTransaction({&results, &slots, &misc}) != kf::Ok) return false;
        for (short m = 1; m <= 40; ++m) {
            results.clearBuffer();
            results.rec.MCH = m;
            results.rec.WTCLASS = "103";
            results.rec.ENDMSG = "before";
            slots.clearBuffer();
            slots.rec.MCH = kf::Byte(m);
            slots.rec.WTCLASS = "103";
            slots.rec.TEAM = "BEFORE";
            if (results.add() != kf::Ok || slots.add() != kf::Ok) return false;
        }
        return misc.add() == kf::Ok && s.commit() == kf::Ok;
    };
    const auto fresh = [&] {
        std::filesystem::remove_all(laptop);
        std::filesystem::copy(pristine, laptop);
    };
    const auto commitKilledAt = [&](long k) {
        return CommitInChild([&] {
            kf::Session s;
            kf::KeyedFile<records::Results> results(s, records::ResultsFile);
            kf::KeyedFile<records::XRef> slots(s, records::XRefFile);
            kf::KeyedFile<records::Misc> misc(s, records::MiscFile);
            results.setName(laptop / "rtl001.TPS");
            slots.setName(laptop / "xr001.TPS");
            misc.setName(laptop / "misc.TPS");
            for (kf::FileBase* f : std::initializer_list<kf::FileBase*>{&results, &slots, &misc})
                if (f->open() != kf::Ok) return 2;
            KillAtStep::arm(k);
            if (s.beginTransaction({&results, &slots, &misc}) != kf::Ok) return 3;
            int e = results.set();
            while (e == kf::Ok && (e = results.next()) == kf::Ok) {
                results.rec.ENDMSG = "after";
                if (results.put() != kf::Ok) return 4;
            }
            if (e != kf::NoRecord) return 5;
            e = slots.set();
            while (e == kf::Ok && (e = slots.next()) == kf::Ok) {
                slots.rec.TEAM = "AFTER";
                if (slots.put() != kf::Ok) return 6;
            }
            if (e != kf::NoRecord) return 7;
            return s.commit() == kf::Ok ? 0 : 8;
        });
    };
    const auto toUndo = [&] {
        const std::string super = kf::SuperJournalNamedBy(laptop / "rtl001.TPS-journal");
        return !super.empty() && kf::Session::exists(super) && !kf::Session::exists(laptop / "misc.TPS-journal") &&
               kf::JournalWouldRollBack(laptop / "rtl001.TPS-journal") &&
               kf::JournalWouldRollBack(laptop / "xr001.TPS-journal") &&
               kf::SuperJournalNamedBy(laptop / "xr001.TPS-journal") == super;
    };
    if (!makePristine()) return false;
    fresh();
    const long steps = commitKilledAt(0);
    // From the end: the commit's last steps come after its commit point, the ones before them
    // leave it to be undone.
    for (long k = steps - 1; k >= 1; --k) {
        fresh();
        if (commitKilledAt(k) != -1 || !toUndo()) continue;
        std::filesystem::remove_all(data);
        std::filesystem::rename(laptop, data);
        return true;
    }
    return false;
}

}  // namespace

// A file another station holds is never a disk error: the open waits as "Recover" asks, then
// names the file held (for a carried commit, the one another station holds, never one this
// station has open itself) and tries again on Retry; once the file is let go the open goes
// through, undoing what the cut-off commit left, and the work goes on.
TEST_F(AppTest, AFileAnotherStationHoldsIsNamedAndARetryOnceItIsFreeOpensIt)
{
    struct Case {
        const char* what;
        bool carried;       // a result cut off on another station's mount of the folder
        const char* held;   // by another station
        std::string error;  // what the message says of it
    };
    const Case cases[] = {
        {"a carried commit, xr001.TPS held", true, "xr001.TPS",
         "Another program has xr001.TPS open: a write to it was interrupted and must be undone first (32)"},
        {"rtl001.TPS itself held", false, "rtl001.TPS", "File Is Locked (32)"},
    };
    core::SetTourneyFileNames(app, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.carried) {
            ASSERT_TRUE(carryCutOffResult(temp.path() / "laptop", app.dataFolder()));
        } else {
            std::filesystem::remove_all(app.dataFolder());
            std::filesystem::create_directories(app.dataFolder());
            ASSERT_EQ(app.Results.create(), kf::Ok);
        }
        ASSERT_EQ(app.Results.send("Recover=0"), kf::Ok);  // as a file no lock was met on yet
        // This station holds the tournament's record, as the result entry does.
        core::FileUse misc(app, app.Misc);
        FileHolder other(app.dataFolder() / c.held, kf::Standard);
        ASSERT_TRUE(other.holding());
        ui.keepTranscript();
        ui.streamTranscript([&](const std::string& line) {
            if (line.starts_with("message \"File In Use\"")) other.letGo();
        });
        ui.message("File In Use").answer(ui::Retry);
        const std::size_t shown = ui.messages().size();

        EXPECT_EQ(ui.runUntilHalt([&] { core::OpenDataFile(app, app.Results); }), std::nullopt);
        ui.streamTranscript({});
        EXPECT_TRUE(app.Results.isOpen());
        ASSERT_EQ(ui.messages().size(), shown + 1);
        EXPECT_EQ(ui.messages().back().box.text,
                  "File (" + app.Results.name().string() + ") could not be opened.  Error: " + c.error +
                      ".|Press Retry when the station or program that holds it has let it go, or Cancel to end "
                      "this application.");
        EXPECT_EQ(ui.leftovers(), "");
        if (c.carried) {
            // Undone whole: both files as before the result, nothing of the commit left.
            int e = app.Results.set();
            while (e == kf::Ok && (e = app.Results.next()) == kf::Ok) EXPECT_EQ(app.Results.rec.ENDMSG, "before");
            EXPECT_EQ(e, kf::NoRecord);
            core::FileUse slots(app, app.xRef);
            e = app.xRef.set();
            while (e == kf::Ok && (e = app.xRef.next()) == kf::Ok) EXPECT_EQ(app.xRef.rec.TEAM, "BEFORE");
            EXPECT_EQ(e, kf::NoRecord);
            for (const auto& f : std::filesystem::directory_iterator(app.dataFolder()))
                EXPECT_EQ(f.path().extension(), ".TPS") << f.path();
        }
        app.Results.close();
        if (HasFailure()) return;
    }
}
