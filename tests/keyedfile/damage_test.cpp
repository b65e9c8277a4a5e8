// Files that are not what they should be give an error code, never a crash and never an
// empty file in their place.
#include "item_file.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string_view>
#include <unistd.h>
#include <vector>

using namespace testing_support;

namespace {

struct Other {
    kf::Str<10> CODE;
    kf::Long COUNT = 0;
    template <class V>
    void fields(V& v)
    {
        v("CODE", CODE);
        v("COUNT", COUNT);
    }
};
const kf::FileDecl OtherFile{"Items", "OTH", {}};

void fill(const std::filesystem::path& name, int n)
{
    kf::Session s;
    ItemFileT f(s, ItemFile);
    f.setName(name);
    ASSERT_EQ(f.create(), kf::Ok);
    ASSERT_EQ(f.open(), kf::Ok);
    ASSERT_EQ(f.stream(), kf::Ok);
    for (int i = 0; i < n; ++i) {
        f.rec = makeItem("C" + std::to_string(i), "a name long enough to fill pages " + std::to_string(i));
        f.rec.NOTES = std::string(300, 'x');
        ASSERT_EQ(f.add(), kf::Ok);
    }
    ASSERT_EQ(f.flush(), kf::Ok);
    ASSERT_EQ(f.close(), kf::Ok);
}

void sql(const std::filesystem::path& name, const char* statement)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(name.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

}  // namespace

TEST_F(InTempFolder, DamagedFilesAreReportedNotReplaced)
{
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
        int expected;
    };
    const Case cases[] = {
        {"missing", [](auto& p) { std::filesystem::remove(p); }, kf::NoFile},
        {"not a database", [](auto& p) { std::ofstream(p) << "TOPSPEED? no, just text\n"; }, kf::BadLayout},
        {"empty", [](auto& p) { std::ofstream(p, std::ios::trunc); }, kf::BadLayout},
        {"truncated", [](auto& p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2); }, kf::BadLayout},
        {"key dropped", [](auto& p) { sql(p, "DROP INDEX NAMEKEY"); }, kf::BadKeys},
        {"key changed", [](auto& p) { sql(p, "DROP INDEX NAMEKEY; CREATE INDEX NAMEKEY ON Items(NAME)"); }, kf::BadKeys},
        {"other layout", [](auto& p) { sql(p, "UPDATE _layout SET signature = 'Items|CODE:S10'"); }, kf::BadLayout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::path name = temp / "items.TPS";
        fill(name, 200);
        c.damage(name);
        auto sizeBefore = std::filesystem::exists(name) ? std::filesystem::file_size(name) : 0;
        kf::Session s;
        ItemFileT f(s, ItemFile);
        f.setName(name);
        EXPECT_EQ(f.open(), c.expected);
        EXPECT_FALSE(f.isOpen());
        EXPECT_FALSE(s.error().text.empty());
        EXPECT_EQ(std::filesystem::exists(name) ? std::filesystem::file_size(name) : 0, sizeBefore);
        std::filesystem::remove(name);
    }
}

TEST_F(InTempFolder, RebuildingKeysMendsAFileWhoseKeysAreDamaged)
{
    std::filesystem::path name = temp / "items.TPS";
    fill(name, 30);
    sql(name, "DROP INDEX CODEKEY; DROP INDEX GROUPKEY");
    kf::Session s;
    ItemFileT f(s, ItemFile);
    f.setName(name);
    ASSERT_EQ(f.open(), kf::BadKeys);
    ASSERT_EQ(f.buildKeys(), kf::Ok) << s.error().text;
    ASSERT_EQ(f.open(), kf::Ok);
    EXPECT_EQ(f.records(ITM_CODEKEY), 30);
    // A rebuild that meets duplicates of a unique key fails and says which key.
    ASSERT_EQ(f.close(), kf::Ok);
    sql(name, "DROP INDEX CODEKEY; UPDATE Items SET CODE = 'same'");
    EXPECT_EQ(f.buildKeys(), kf::DupKey);
    EXPECT_EQ(s.error().keyName, "ITM:CODEKEY");
}

TEST_F(InTempFolder, AFileOfAnotherLayoutIsRefused)
{
    std::filesystem::path name = temp / "items.TPS";
    fill(name, 3);
    kf::Session s;
    kf::KeyedFile<Other> f(s, OtherFile);
    f.setName(name);
    EXPECT_EQ(f.open(), kf::BadLayout);
}

TEST_F(InTempFolder, GarbageInsideAFileNeverCrashesAReader)
{
    std::filesystem::path name = temp / "items.TPS";
    fill(name, 300);
    {
        std::fstream io(name, std::ios::in | std::ios::out | std::ios::binary);
        auto size = std::filesystem::file_size(name);
        for (std::uintmax_t at = 8192; at + 64 < size; at += 4096 * 3) {
            io.seekp(std::streamoff(at));
            io << "garbage garbage garbage garbage garbage garbage garbage!!";
        }
    }
    kf::Session s;
    ItemFileT f(s, ItemFile);
    f.setName(name);
    int e = f.open();
    if (e == kf::Ok) {
        static_cast<void>(f.set(ITM_NAMEKEY));  // whatever it gives, the walk below must not crash
        int steps = 0;
        while ((e = f.next()) == kf::Ok && ++steps < 10000) {}
        EXPECT_TRUE(e == kf::NoRecord || e == kf::FileSystem || e == kf::BadKeys) << e;
        static_cast<void>(f.set());
        while ((e = f.next()) == kf::Ok && ++steps < 20000) {}
        EXPECT_TRUE(e == kf::NoRecord || e == kf::FileSystem) << e;
    } else {
        EXPECT_TRUE(e == kf::BadLayout || e == kf::FileSystem || e == kf::BadKeys) << e;
    }
}

TEST_F(InTempFolder, AStoredValueThatDoesNotFitItsFieldIsReportedNeverWrapped)
{
    std::filesystem::path name = temp / "items.TPS";
    fill(name, 3);
    struct Case {
        const char* column;
        const char* stored;  // as SQL
        bool fits;
    };
    const Case cases[] = {
        {"GROUPNUM", "70000", false},         {"GROUPNUM", "-32769", false},      {"GROUPNUM", "-32768", true},
        {"FLAG", "300", false},               {"FLAG", "-1", false},              {"FLAG", "255", true},
        {"BIG", "3000000000", false},         {"BIG", "-2147483648", true},       {"PCT", "1000.5", false},
        {"PCT", "-999.9999", true},
        {"AMOUNTS", "x'80969800000000000000000000000000'", false},  // 100000.00 in 7 digits
        {"AMOUNTS", "x'7F969800000000000000000000000000'", true},
        // A value of another kind reads as something it is not (text as 0, 1.5 as 1), and a blob
        // of another length is not the array: damage too. What converts without loss is stored
        // converted, and fits.
        {"GROUPNUM", "'abc'", false},         {"GROUPNUM", "1.5", false},         {"GROUPNUM", "'12'", true},
        {"GROUPNUM", "2.0", true},            {"FLAG", "x'01'", false},           {"PCT", "'x'", false},
        {"PCT", "3", true},                   {"NOTES", "x'41'", false},          {"NOTES", "CAST(x'41FF' AS TEXT)", false},
        {"NAME", "CAST(x'41C3' AS TEXT)", false},                                  {"NAME", "42", true},
        {"AMOUNTS", "x'7F96980000000000'", false},  // one element of two
        {"AMOUNTS", "'abc'", false},          {"GRID", "x'000000000000000000000000'", true},
        {"GRID", "x'0000000000000000000000000000'", false},                       {"TAGS", "x'00000000'", true},
        {"TAGS", "x'0100'", false},           {"TAGS", "x'010041'", false},       {"TAGS", "x'01004100C3'", false},
        // Text longer than its field: cut, it would read as another value. Trailing blanks are
        // not text.
        {"NAME", "'twenty-one characters'", false},                                {"NAME", "'twenty characters!!!   '", true},
        {"NAME", "'" "\xC3\xA9" "nineteen characters'", true},
        {"TAGS", "x'06006162636465660000'", false},                               {"TAGS", "x'050061626364650000'", true},
        {"NOTES", "printf('%.1001c', 'x')", false},                                {"NOTES", "printf('%.1000c', 'x')", true},
    };
    kf::Session s;
    ItemFileT f(s, ItemFile);
    f.setName(name);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.stored);
        sql(name, (std::string("UPDATE Items SET ") + c.column + " = " + c.stored + " WHERE CODE = 'C1'").c_str());
        ASSERT_EQ(f.open(), kf::Ok);
        const int expected = c.fits ? kf::Ok : kf::BadLayout;
        f.clearBuffer();
        f.rec.CODE = "C1";
        EXPECT_EQ(f.get(ITM_CODEKEY), expected);
        EXPECT_EQ(f.getAt(3), expected);
        if (!c.fits) {
            EXPECT_NE(s.error().text.find(c.column), std::string::npos) << s.error().text;
            EXPECT_EQ(f.position(), 0);
        }
        // A walk stops at the damaged record and reports it; the records before it are read.
        ASSERT_EQ(f.set(), kf::Ok);
        EXPECT_EQ(f.next(), kf::Ok);
        EXPECT_EQ(f.next(), expected);
        EXPECT_EQ(f.next(), c.fits ? kf::Ok : kf::BadLayout);
        f.close();
        // Back to what a sound record holds (C0's value), for the next case.
        sql(name, (std::string("UPDATE Items SET ") + c.column + " = (SELECT " + c.column +
                   " FROM Items WHERE CODE = 'C0') WHERE CODE = 'C1'")
                      .c_str());
    }
}

namespace {

// SQLite's own file system with one planted fault: the first look for a journal beside
// `file` fails, as a disk error would. It stands in for the default while it lives.
class JournalLookFails {
public:
    explicit JournalLookFails(const std::filesystem::path& file) : journal_("/" + file.filename().string() + "-journal")
    {
        real_ = sqlite3_vfs_find(nullptr);
        planted_ = *real_;
        planted_.zName = "journal-look-fails";
        planted_.xAccess = &access;
        active_ = this;
        sqlite3_vfs_register(&planted_, 1);
    }
    ~JournalLookFails()
    {
        sqlite3_vfs_unregister(&planted_);
        sqlite3_vfs_register(real_, 1);
        active_ = nullptr;
    }
    JournalLookFails(const JournalLookFails&) = delete;
    JournalLookFails& operator=(const JournalLookFails&) = delete;

    bool failed() const { return failed_; }

private:
    static int access(sqlite3_vfs*, const char* name, int flags, int* result)
    {
        JournalLookFails& self = *active_;
        if (!self.failed_ && std::string_view(name).ends_with(self.journal_)) {
            self.failed_ = true;
            return SQLITE_IOERR_ACCESS;
        }
        return self.real_->xAccess(self.real_, name, flags, result);
    }

    static inline JournalLookFails* active_ = nullptr;
    std::string journal_;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs planted_{};
    bool failed_ = false;
};

}  // namespace

TEST_F(InTempFolder, AnOpenWhoseFullSynchronousWritesCannotBeSetFails)
{
    const std::filesystem::path name = temp / "items.TPS";
    fill(name, 1);
    kf::Session s;
    ItemFileT f(s, ItemFile);
    f.setName(name);
    {
        JournalLookFails planted(name);
        EXPECT_EQ(f.open(), kf::FileSystem);
        EXPECT_TRUE(planted.failed());
    }
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(s.errorCode(), kf::FileSystem);
    EXPECT_NE(s.error().fileText.find("disk I/O error"), std::string::npos) << s.error().fileText;
    // Nothing stays damaged: the next open works.
    EXPECT_EQ(f.open(), kf::Ok);
    EXPECT_EQ(f.records(), 1);
}

namespace {

// SQLite's own file system with its writes failing as on a full disk (ENOSPC), through the
// system calls it lets a test replace. The default ones come back when it goes.
class DiskFull {
public:
    DiskFull() : vfs_(sqlite3_vfs_find("unix"))
    {
        const std::pair<const char*, sqlite3_syscall_ptr> calls[] = {
            {"pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&fullAt)},
            {"pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&fullAt64)},
            {"write", reinterpret_cast<sqlite3_syscall_ptr>(&full)},
        };
        for (const auto& [call, failing] : calls) {
            if (!vfs_->xGetSystemCall(vfs_, call)) continue;
            replaced_.push_back(call);
            vfs_->xSetSystemCall(vfs_, call, failing);
        }
    }
    ~DiskFull()
    {
        for (const char* call : replaced_) vfs_->xSetSystemCall(vfs_, call, nullptr);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    static ssize_t full(int, const void*, size_t)
    {
        errno = ENOSPC;
        return -1;
    }
    static ssize_t fullAt(int fd, const void* from, size_t n, off_t) { return full(fd, from, n); }
    static ssize_t fullAt64(int fd, const void* from, size_t n, off64_t) { return full(fd, from, n); }
    sqlite3_vfs* vfs_;
    std::vector<const char*> replaced_;
};

}  // namespace

// A file that cannot be made for want of space says so, never another system error that
// SQLite happened to read back afterwards.
TEST_F(InTempFolder, ACreateOnAFullDiskSaysTheDiskIsFull)
{
    kf::Session s;
    ItemFileT f(s, ItemFile);
    f.setName(temp / "items.TPS");
    {
        DiskFull full;
        EXPECT_EQ(f.create(), kf::FileSystem);
    }
    EXPECT_EQ(s.error().fileCode, ENOSPC) << s.error().fileText;
    EXPECT_NE(s.error().fileText.find(std::strerror(ENOSPC)), std::string::npos) << s.error().fileText;
    EXPECT_EQ(s.error().fileText.find(std::strerror(ENOENT)), std::string::npos) << s.error().fileText;
    EXPECT_FALSE(std::filesystem::exists(temp / "items.TPS"));
    EXPECT_EQ(f.create(), kf::Ok);
}

namespace {

// SQLite's own file system refusing to make a journal (a full or failing disk), through the open
// it lets a test replace; every other open goes on as usual.
class JournalRefused {
public:
    explicit JournalRefused(int error) : vfs_(sqlite3_vfs_find("unix"))
    {
        error_ = error;
        vfs_->xSetSystemCall(vfs_, "open", reinterpret_cast<sqlite3_syscall_ptr>(&refusing));
    }
    ~JournalRefused() { vfs_->xSetSystemCall(vfs_, "open", nullptr); }
    JournalRefused(const JournalRefused&) = delete;
    JournalRefused& operator=(const JournalRefused&) = delete;

private:
    static int refusing(const char* path, int flags, int mode)
    {
        const std::string_view name(path);
        if ((flags & O_CREAT) && name.size() > 8 && name.substr(name.size() - 8) == "-journal") {
            errno = error_;
            return -1;
        }
        return ::open(path, flags, mode);
    }
    static inline int error_ = 0;
    sqlite3_vfs* vfs_;
};

}  // namespace

// A save whose journal cannot be made never names the "No such file or directory" of SQLite's
// read-only retry of it: the file is there. The save is refused and can be made again.
TEST_F(ItemFileTest, ASaveWhoseJournalCannotBeMadeNamesNoMissingFile)
{
    for (int error : {EIO, ENOSPC}) {
        SCOPED_TRACE(std::strerror(error));
        {
            JournalRefused refused(error);
            file.rec = makeItem("J1", "journalled");
            EXPECT_EQ(file.add(), kf::FileSystem);
        }
        EXPECT_NE(session.error().fileCode, ENOENT) << session.error().fileText;
        EXPECT_EQ(session.error().fileText.find(std::strerror(ENOENT)), std::string::npos) << session.error().fileText;
        EXPECT_EQ(file.records(), 0);
    }
    file.rec = makeItem("J1", "journalled");
    EXPECT_EQ(file.add(), kf::Ok) << session.error().text;
}
