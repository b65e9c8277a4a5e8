// A commit over several files killed at each of its file steps, its folder then moved or copied
// whole before it is opened again (a laptop that died, its folder carried to another one, a USB
// stick mounted under another path). The journals name the commit's super-journal by its old
// full name; at the new place the commit must still be undone all together, never taken as
// done, and a copy must be undone from its own super-journal without touching the old folder.
#include "cut_off_commit.h"
#include "item_file.h"
#include "kill_points.h"
#include "keyedfile/leftovers.h"
#include "keyedfile/sharing_locks.h"
#include "keyedfile/super_journals.h"

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

using namespace testing_support;

namespace {

constexpr int movedCommitRecords = 40;

const char* const commitFiles[] = {"rtl001.TPS", "xr001.TPS", "misc.TPS"};

void makeFile(const std::filesystem::path& name)
{
    kf::Session s;
    ItemFileT f(s, ItemFile);
    f.setName(name);
    ASSERT_EQ(f.create(), kf::Ok);
    ASSERT_EQ(f.open(), kf::Ok);
    ASSERT_EQ(f.stream(), kf::Ok);
    for (int i = 0; i < movedCommitRecords; ++i) {
        f.rec = makeItem("C" + std::to_string(i), "before");
        f.rec.NOTES = std::string(300, 'b');
        ASSERT_EQ(f.add(), kf::Ok);
    }
    ASSERT_EQ(f.flush(), kf::Ok);
}

// In a child process: one transaction over the first `count` files of the folder rewrites every
// record of the first `written` of them (all when -1), killed at step `killAt` (none when 0).
// Gives the steps the commit took, or -1 when it was killed.
long commitKilledAt(const std::filesystem::path& data, int count, long killAt, int written = -1)
{
    return CommitInChild([&] {
        kf::Session s;
        std::vector<std::unique_ptr<ItemFileT>> files;
        std::vector<kf::FileBase*> taking;
        for (int i = 0; i < count; ++i) {
            files.push_back(std::make_unique<ItemFileT>(s, ItemFile));
            files.back()->setName(data / commitFiles[i]);
            if (files.back()->open() != kf::Ok) return 2;
            taking.push_back(files.back().get());
        }
        KillAtStep::arm(killAt);
        if (s.beginTransaction(taking) != kf::Ok) return 3;
        for (int f = 0; f < (written < 0 ? count : written); ++f)
            for (int i = 0; i < movedCommitRecords; ++i) {
                files[f]->clearBuffer();
                files[f]->rec.CODE = "C" + std::to_string(i);
                if (files[f]->get(ITM_CODEKEY) != kf::Ok) return 4;
                files[f]->rec.NAME = "after";
                files[f]->rec.NOTES = std::string(300, 'a');
                if (files[f]->put() != kf::Ok) return 5;
            }
        return s.commit() == kf::Ok ? 0 : 6;
    });
}

std::string integrityOf(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    std::string verdict = "cannot be opened";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        verdict = "cannot be checked";
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return verdict;
}

// "before" or "after" when every record of the file is so, read through the layer; otherwise
// what is wrong.
std::string stateOf(const std::filesystem::path& file)
{
    kf::Session s;
    ItemFileT f(s, ItemFile);
    f.setName(file);
    if (f.open() != kf::Ok) return "not opened: " + s.error().text + " " + s.error().fileText;
    std::map<std::string, int> names;
    int e = f.set();
    while (e == kf::Ok && (e = f.next()) == kf::Ok) {
        const bool whole = f.rec.NOTES.str() == std::string(300, f.rec.NAME.str() == "after" ? 'a' : 'b');
        ++names[whole ? f.rec.NAME.str() : "torn"];
    }
    if (e != kf::NoRecord) return "not read: " + s.error().text;
    if (names.size() == 1 && names.begin()->second == movedCommitRecords) return names.begin()->first;
    std::string mixed = "mixed:";
    for (const auto& [name, n] : names) mixed += " " + std::to_string(n) + " " + name;
    return mixed;
}

std::map<std::string, std::string> bytesOf(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

enum class Carried { Moved, MovedOpenedOnly, CopiedOldFirst, CopiedNewFirst };

struct MovedCommitCase {
    const char* name;  // the test's
    const char* what;
    int files;
    Carried carried;
};

void PrintTo(const MovedCommitCase& c, std::ostream* os) { *os << c.what; }

// The folder's files all whole, and all as before the commit or all as after it; nothing of the
// commit left beside them.
void expectWhole(const std::filesystem::path& data, int count, const char* where)
{
    SCOPED_TRACE(where);
    std::string first;
    for (int i = 0; i < count; ++i) {
        const std::filesystem::path file = data / commitFiles[i];
        EXPECT_EQ(integrityOf(file), "ok") << file;
        const std::string state = stateOf(file);
        EXPECT_TRUE(state == "before" || state == "after") << file << ": " << state;
        if (i == 0) first = state;
        EXPECT_EQ(state, first) << file << " against " << commitFiles[0];
    }
    std::vector<std::string> expected(commitFiles, commitFiles + count);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(data), expected);
}

// One case a test, so that ctest runs them side by side.
class MovedCommitTest : public InTempFolder, public ::testing::WithParamInterface<MovedCommitCase> {};

const MovedCommitCase movedCommitCases[] = {
    {"TwoFilesMoved", "two files (a result's save), the folder moved", 2, Carried::Moved},
    {"TwoFilesMovedOpenedOnly", "two files, the folder moved, its files opened with no start's clean-up", 2,
     Carried::MovedOpenedOnly},
    {"TwoFilesCopiedOldOpenedFirst", "two files, the folder copied, the old one opened first", 2,
     Carried::CopiedOldFirst},
    {"TwoFilesCopiedCopyOpenedFirst", "two files, the folder copied, the copy opened first", 2,
     Carried::CopiedNewFirst},
    {"ThreeFilesMoved", "three files (a result with the tournament's record), the folder moved", 3, Carried::Moved},
    {"ThreeFilesCopiedOldOpenedFirst", "three files, the folder copied, the old one opened first", 3,
     Carried::CopiedOldFirst},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Carried, MovedCommitTest, ::testing::ValuesIn(movedCommitCases),
                         [](const ::testing::TestParamInfo<MovedCommitCase>& info) { return info.param.name; });

TEST_P(MovedCommitTest, ACommitKilledAtAnyStepIsUndoneWhereverItsFolderWasCarried)
{
    const MovedCommitCase& c = GetParam();
    const std::filesystem::path pristine = temp / "pristine";
    std::filesystem::create_directories(pristine);
    for (const char* name : commitFiles) makeFile(pristine / name);

    const std::filesystem::path old = temp / "laptop" / "data", carried = temp / "stick" / "data";
    std::filesystem::remove_all(temp / "laptop");
    std::filesystem::create_directories(old);
    for (int i = 0; i < c.files; ++i) std::filesystem::copy_file(pristine / commitFiles[i], old / commitFiles[i]);
    const long steps = commitKilledAt(old, c.files, 0);
    ASSERT_GT(steps, 10) << "the commit did not go through";
    int undone = 0, done = 0;
    for (long k : KillPoints(steps)) {
        SCOPED_TRACE("killed at step " + std::to_string(k) + " of " + std::to_string(steps));
        std::filesystem::remove_all(temp / "laptop");
        std::filesystem::remove_all(temp / "stick");
        std::filesystem::create_directories(old);
        std::filesystem::create_directories(carried.parent_path());
        for (int i = 0; i < c.files; ++i) std::filesystem::copy_file(pristine / commitFiles[i], old / commitFiles[i]);
        ASSERT_EQ(commitKilledAt(old, c.files, k), -1) << "not killed";
        kf::Session s;
        switch (c.carried) {
        case Carried::Moved:
            std::filesystem::rename(old.parent_path(), carried.parent_path());
            kf::RemoveLeftovers(s, carried);
            break;
        case Carried::MovedOpenedOnly:
            // Each file's open undoes the whole commit; only journals that were never made
            // active are left for the next start's clean-up.
            std::filesystem::rename(old.parent_path(), carried.parent_path());
            for (int i = 0; i < c.files; ++i) static_cast<void>(stateOf(carried / commitFiles[i]));
            kf::RemoveLeftovers(s, carried);
            break;
        case Carried::CopiedOldFirst:
            std::filesystem::copy(old, carried, std::filesystem::copy_options::recursive);
            kf::RemoveLeftovers(s, old);
            expectWhole(old, c.files, "the old folder");
            kf::RemoveLeftovers(s, carried);
            break;
        case Carried::CopiedNewFirst: {
            std::filesystem::copy(old, carried, std::filesystem::copy_options::recursive);
            const auto left = bytesOf(old);
            kf::RemoveLeftovers(s, carried);
            EXPECT_TRUE(bytesOf(old) == left) << "the old folder was touched";
            kf::RemoveLeftovers(s, old);
            expectWhole(old, c.files, "the old folder");
            break;
        }
        }
        expectWhole(carried, c.files, "the carried folder");
        (stateOf(carried / commitFiles[0]) == "after" ? done : undone)++;
        if (HasFailure()) return;
    }
    // The kills spread over the whole commit: some undone, and the last ones after it went through.
    EXPECT_GT(undone, 0);
    EXPECT_GT(done, 0);
    std::printf("%s: %ld kill points, %d undone, %d done\n", c.what, steps, undone, done);
}

namespace {

// The journal's record of its super-journal rewritten to name `super`, as a mend that points it
// at a moved folder writes it: lock-page number, name, length, checksum, magic.
void pointJournalAt(const std::filesystem::path& journal, const std::string& super)
{
    std::string bytes;
    {
        std::ifstream in(journal, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 20u);
    auto be = [](const char* at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(at[i]);
        return v;
    };
    auto toBe = [](std::uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    const std::size_t length = be(bytes.data() + bytes.size() - 16);
    const std::size_t start = bytes.size() - 20 - length;
    std::uint32_t sum = 0;
    for (char c : super) sum += std::uint32_t(c);
    bytes = bytes.substr(0, start + 4) + super + toBe(std::uint32_t(super.size())) + toBe(sum) +
            bytes.substr(bytes.size() - 8);
    std::ofstream(journal, std::ios::binary | std::ios::trunc) << bytes;
}

// The super-journal a hot journal of the folder names, when every journal of the first `count`
// files is hot and names it and it is there; empty otherwise.
std::filesystem::path commonSuperJournal(const std::filesystem::path& data, int count)
{
    std::string named;
    for (int i = 0; i < count; ++i) {
        const std::filesystem::path journal = data / (std::string(commitFiles[i]) + "-journal");
        if (!std::filesystem::exists(journal) || !kf::JournalWouldRollBack(journal)) return {};
        const std::string super = kf::SuperJournalNamedBy(journal);
        if (super.empty() || (i > 0 && super != named)) return {};
        named = super;
    }
    return std::filesystem::exists(named) ? std::filesystem::path(named) : std::filesystem::path();
}

}  // namespace

// A start at the new place cut off while it pointed the commit's journals at the moved folder:
// its list and the first journal point here, the other still names the old folder. The next
// start points every journal here before it rolls any file back, whichever file it meets first.
namespace {

// A moved folder holding a commit of rtl001 and xr001 cut off while both journals were hot and
// named its super-journal, with misc.TPS in the commit too when `withMisc`, unwritten (a result
// that leaves the tournament's record as it was): it has no journal. False when the kill at
// step k left no such state.
bool plantMovedCommit(const std::filesystem::path& temp, long k, std::filesystem::path& carried, bool withMisc = false)
{
    const std::filesystem::path pristine = temp / "pristine", old = temp / "laptop" / "data";
    const int count = withMisc ? 3 : 2;
    carried = temp / "stick" / "data";
    if (!std::filesystem::exists(pristine)) {
        std::filesystem::create_directories(pristine);
        for (const char* name : commitFiles) makeFile(pristine / name);
    }
    std::filesystem::remove_all(temp / "laptop");
    std::filesystem::remove_all(temp / "stick");
    std::filesystem::create_directories(old);
    std::filesystem::create_directories(carried.parent_path());
    for (int i = 0; i < count; ++i) std::filesystem::copy_file(pristine / commitFiles[i], old / commitFiles[i]);
    if (commitKilledAt(old, count, k, 2) != -1 || commonSuperJournal(old, 2).empty()) return false;
    std::filesystem::rename(old.parent_path(), carried.parent_path());
    return true;
}

// The steps at which a kill leaves the commit hot in rtl001 and xr001.
std::vector<long> hotSteps(const std::filesystem::path& temp, bool withMisc = false)
{
    std::filesystem::path carried;
    plantMovedCommit(temp, 0, carried, withMisc);
    const int count = withMisc ? 3 : 2;
    std::filesystem::remove_all(temp / "count");
    std::filesystem::create_directories(temp / "count");
    for (int i = 0; i < count; ++i)
        std::filesystem::copy_file(temp / "pristine" / commitFiles[i], temp / "count" / commitFiles[i]);
    const long steps = commitKilledAt(temp / "count", count, 0, 2);
    std::vector<long> hot;
    for (long k : KillPoints(steps))
        if (plantMovedCommit(temp, k, carried, withMisc)) hot.push_back(k);
    return hot;
}

}  // namespace

class MovedCommitMendTest : public InTempFolder {};

// A start at the new place cut off while it pointed the commit's journals at the moved folder:
// its list and the first journal point here, the other still names the old folder. The next
// start points every journal here before it rolls any file back, whichever file it meets first.
TEST_F(MovedCommitMendTest, AMendCutBetweenItsRepointsIsFinishedWholeWhicheverFileComesFirst)
{
    const std::vector<long> hot = hotSteps(temp.path());
    ASSERT_FALSE(hot.empty());
    for (long k : {hot.front(), hot[hot.size() / 2], hot.back()})
        for (int pointedFirst = 0; pointedFirst < 2; ++pointedFirst)
            for (int metFirst = 0; metFirst < 2; ++metFirst) {
                SCOPED_TRACE("killed at step " + std::to_string(k) + ", " + commitFiles[pointedFirst] +
                             " pointed here, " + commitFiles[metFirst] + " met first");
                std::filesystem::path carried;
                ASSERT_TRUE(plantMovedCommit(temp.path(), k, carried));
                const std::filesystem::path here =
                    carried / std::filesystem::path(kf::SuperJournalNamedBy(carried / "rtl001.TPS-journal")).filename();
                ASSERT_TRUE(std::filesystem::exists(here));
                // What the first mend did before it was cut off.
                std::string list;
                for (int i = 0; i < 2; ++i) list += (carried / commitFiles[i]).string() + "-journal" + '\0';
                std::ofstream(here, std::ios::binary | std::ios::trunc) << list;
                pointJournalAt(carried / (std::string(commitFiles[pointedFirst]) + "-journal"), here.string());
                // The second start.
                static_cast<void>(stateOf(carried / commitFiles[metFirst]));
                kf::Session s;
                kf::RemoveLeftovers(s, carried);
                expectWhole(carried, 2, "the carried folder");
                EXPECT_EQ(stateOf(carried / commitFiles[0]), "before");
                if (HasFailure()) return;
            }
}

// Another station (or a viewer, a backup tool) holds one file of a moved commit while this one
// opens the other or starts: nothing of the commit goes through SQLite, which would take it as
// done; the open names the file in use, and once it is let go the commit is undone whole.
TEST_F(MovedCommitMendTest, ACommitWhoseFileAnotherProgramHoldsIsNeverOpenedAndTheFileIsNamed)
{
    const std::vector<long> hot = hotSteps(temp.path());
    ASSERT_FALSE(hot.empty());
    for (long k : {hot.front(), hot.back()})
        for (bool start : {false, true}) {
            SCOPED_TRACE("killed at step " + std::to_string(k) + (start ? ", the start's clean-up" : ", an open"));
            std::filesystem::path carried;
            ASSERT_TRUE(plantMovedCommit(temp.path(), k, carried));
            FileHolder holder(carried / "xr001.TPS");
            ASSERT_TRUE(holder.holding());
            kf::Session s;
            if (start) {
                kf::RemoveLeftovers(s, carried);
            } else {
                ItemFileT f(s, ItemFile);
                f.setName(carried / "rtl001.TPS");
                EXPECT_EQ(f.open(), kf::Locked);
                EXPECT_NE(s.error().text.find("xr001.TPS"), std::string::npos) << s.error().text;
            }
            for (const char* name : {"rtl001.TPS-journal", "xr001.TPS-journal"})
                EXPECT_TRUE(std::filesystem::exists(carried / name)) << name;
            holder.letGo();
            kf::RemoveLeftovers(s, carried);
            expectWhole(carried, 2, "after the holder let go");
            EXPECT_EQ(stateOf(carried / commitFiles[0]), "before");
            if (HasFailure()) return;
        }
}

// A file of the commit that this program has open itself (the tournament's record, which a
// result cut off on another station left as it was) is its own, not another program's: the
// mend leaves it be, waits only for what others hold and names that; once it is let go, the
// next open undoes the commit whole. A file to be rolled back that this program holds (read as
// a copy reads, while another station wrote it) is named as this program's.
TEST_F(MovedCommitMendTest, AFileThisProgramHasOpenIsItsOwnAndTheFileAnotherHoldsIsNamed)
{
    const std::vector<long> hot = hotSteps(temp.path(), true);
    ASSERT_FALSE(hot.empty());
    struct Case {
        const char* what;
        const char* openHere;       // opened by this program; nullptr: none
        const char* readHere;       // held by this program as a copy's read holds it; nullptr: none
        const char* heldElsewhere;  // by another program; nullptr: none
        const char* opened;
        const char* refusal;  // what the refusal says; nullptr: the open goes through
    };
    const Case cases[] = {
        {"misc.TPS open here, xr001.TPS held elsewhere", "misc.TPS", nullptr, "xr001.TPS", "rtl001.TPS",
         "Another program has xr001.TPS open: a write to it was interrupted and must be undone first"},
        {"misc.TPS open here, nothing held elsewhere", "misc.TPS", nullptr, nullptr, "rtl001.TPS", nullptr},
        {"rtl001.TPS, to be rolled back, read here", nullptr, "rtl001.TPS", nullptr, "xr001.TPS",
         "This program has rtl001.TPS open: a write to it was interrupted and must be undone first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::path carried;
        ASSERT_TRUE(plantMovedCommit(temp.path(), hot[hot.size() / 2], carried, true));
        ASSERT_FALSE(std::filesystem::exists(carried / "misc.TPS-journal"));
        kf::Session s;
        ItemFileT own(s, ItemFile);
        if (c.openHere) {
            own.setName(carried / c.openHere);
            ASSERT_EQ(own.open(), kf::Ok);
        }
        kf::SharingClaim read;
        kf::Error err;
        if (c.readHere) {
            ASSERT_EQ(read.acquire(carried / c.readHere, kf::ReadOnly | kf::DenyNone, {}, err), kf::Ok);
        }
        std::optional<FileHolder> elsewhere;
        if (c.heldElsewhere) {
            ASSERT_TRUE(elsewhere.emplace(carried / c.heldElsewhere).holding());
        }

        ItemFileT f(s, ItemFile);
        f.setName(carried / c.opened);
        if (c.refusal) {
            EXPECT_EQ(f.open(), kf::Locked);
            EXPECT_EQ(s.error().text, c.refusal);
            for (const char* name : {"rtl001.TPS-journal", "xr001.TPS-journal"})
                EXPECT_TRUE(std::filesystem::exists(carried / name)) << name;
            if (elsewhere) elsewhere->letGo();
            read.release();
        }
        EXPECT_EQ(f.open(), kf::Ok) << s.error().text;
        f.close();
        own.close();
        read.release();
        elsewhere.reset();
        expectWhole(carried, 3, "after the open");
        EXPECT_EQ(stateOf(carried / commitFiles[0]), "before");
        if (HasFailure()) return;
    }
}

// The mend waits for a file another program holds as long as the open was told to wait for a
// lock ("Recover"), never less than a moment: a retry told to wait longer waits longer.
TEST_F(MovedCommitMendTest, AMendWaitsForAHeldFileAsLongAsTheOpenIsToldTo)
{
    const std::vector<long> hot = hotSteps(temp.path());
    ASSERT_FALSE(hot.empty());
    std::filesystem::path carried;
    ASSERT_TRUE(plantMovedCommit(temp.path(), hot.back(), carried));
    FileHolder holder(carried / "xr001.TPS");
    ASSERT_TRUE(holder.holding());
    kf::Session s;
    ItemFileT f(s, ItemFile);
    f.setName(carried / "rtl001.TPS");
    ASSERT_EQ(f.send("Recover=3"), kf::Ok);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(f.open(), kf::Locked);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2900));
    EXPECT_NE(s.error().text.find("xr001.TPS"), std::string::npos) << s.error().text;
}

// Two stations started together on the moved folder: one mends the commit, the other waits for
// it and finds it done; neither hands a journal to SQLite half pointed.
TEST_F(MovedCommitMendTest, TwoStartsRacingOnAMovedCommitUndoItWhole)
{
    const std::vector<long> hot = hotSteps(temp.path());
    ASSERT_FALSE(hot.empty());
    for (int round = 0; round < 10; ++round) {
        const long k = hot[std::size_t(round) % hot.size()];
        SCOPED_TRACE("round " + std::to_string(round) + ", killed at step " + std::to_string(k));
        std::filesystem::path carried;
        ASSERT_TRUE(plantMovedCommit(temp.path(), k, carried));
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        pid_t starts[2];
        for (pid_t& p : starts) {
            p = ::fork();
            if (p == 0) {
                ::close(go[1]);
                char c;
                static_cast<void>(::read(go[0], &c, 1));  // both wait for the same moment
                kf::Session s;
                kf::RemoveLeftovers(s, carried);
                ::_exit(0);
            }
        }
        ::close(go[0]);
        ::close(go[1]);  // both go
        for (pid_t p : starts) ::waitpid(p, nullptr, 0);
        expectWhole(carried, 2, "after both starts");
        EXPECT_EQ(stateOf(carried / commitFiles[0]), "before");
        if (HasFailure()) return;
    }
}
