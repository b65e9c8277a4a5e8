// A commit over several files killed at each of its file steps, its folder then moved or copied
// whole before it is opened again (a laptop that died, its folder carried to another one, a USB
// stick mounted under another path). The journals name the commit's super-journal by its old
// full name; at the new place the commit must still be undone all together, never taken as
// done, and a copy must be undone from its own super-journal without touching the old folder.
#include "item_file.h"
#include "keyedfile/leftovers.h"

#include <sqlite3.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

using namespace testing_support;

namespace {

constexpr int movedCommitRecords = 40;

// SQLite's own file system, counting the steps that change a file (every write, truncation,
// sync and removal); at the chosen step the program kills itself before taking it. Only in a
// child process: it stands in for the default from then on.
class KillAtStep {
public:
    static void install()
    {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "kill-at-step";
        vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &open;
        vfs_.xDelete = &remove;
        sqlite3_vfs_register(&vfs_, 1);
    }
    static void arm(long killAt)
    {
        killAt_ = killAt;
        armed_ = true;
    }
    static long steps() { return steps_; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static void step()
    {
        if (armed_ && ++steps_ == killAt_) ::raise(SIGKILL);
    }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
    {
        File* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        const int rc = real_->xOpen(real_, name, file->real, flags, outFlags);
        file->base.pMethods = file->real->pMethods ? &methods_ : nullptr;
        return rc;
    }
    static int remove(sqlite3_vfs*, const char* name, int syncDir)
    {
        step();
        return real_->xDelete(real_, name, syncDir);
    }
    static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
    static int read(sqlite3_file* f, void* to, int n, sqlite3_int64 at)
    {
        return real(f)->pMethods->xRead(real(f), to, n, at);
    }
    static int write(sqlite3_file* f, const void* from, int n, sqlite3_int64 at)
    {
        step();
        return real(f)->pMethods->xWrite(real(f), from, n, at);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size)
    {
        step();
        return real(f)->pMethods->xTruncate(real(f), size);
    }
    static int sync(sqlite3_file* f, int flags)
    {
        step();
        return real(f)->pMethods->xSync(real(f), flags);
    }
    static int size(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
    static int lock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
    static int unlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
    static int reserved(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
    static int control(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
    static int sector(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int device(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

    static inline long killAt_ = 0, steps_ = 0;
    static inline bool armed_ = false;
    static inline sqlite3_vfs* real_ = nullptr;
    static inline sqlite3_vfs vfs_{};
    static inline const sqlite3_io_methods methods_{1,       &close,  &read,     &write,   &truncate, &sync,   &size,
                                                    &lock,   &unlock, &reserved, &control, &sector,   &device, nullptr,
                                                    nullptr, nullptr, nullptr,   nullptr,  nullptr};
};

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

// In a child process: one transaction rewrites every record of the first `count` files of
// the folder, killed at step `killAt` (none when 0). Gives the steps the commit took, or -1
// when it was killed.
long commitKilledAt(const std::filesystem::path& data, int count, long killAt)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return -2;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        KillAtStep::install();
        kf::Session s;
        std::vector<std::unique_ptr<ItemFileT>> files;
        std::vector<kf::FileBase*> taking;
        for (int i = 0; i < count; ++i) {
            files.push_back(std::make_unique<ItemFileT>(s, ItemFile));
            files.back()->setName(data / commitFiles[i]);
            if (files.back()->open() != kf::Ok) ::_exit(2);
            taking.push_back(files.back().get());
        }
        KillAtStep::arm(killAt);
        if (s.beginTransaction(taking) != kf::Ok) ::_exit(3);
        for (auto& f : files)
            for (int i = 0; i < movedCommitRecords; ++i) {
                f->clearBuffer();
                f->rec.CODE = "C" + std::to_string(i);
                if (f->get(ITM_CODEKEY) != kf::Ok) ::_exit(4);
                f->rec.NAME = "after";
                f->rec.NOTES = std::string(300, 'a');
                if (f->put() != kf::Ok) ::_exit(5);
            }
        if (s.commit() != kf::Ok) ::_exit(6);
        const long steps = KillAtStep::steps();
        if (::write(pipeFds[1], &steps, sizeof steps) != sizeof steps) ::_exit(7);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    long steps = -1;
    if (::read(pipeFds[0], &steps, sizeof steps) != sizeof steps) steps = -1;
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) return -3 - WEXITSTATUS(status);
    return steps;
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
    for (long k = 1; k <= steps; ++k) {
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
