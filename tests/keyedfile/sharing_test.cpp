// Sharing between programs: locks, the wait of "Recover", watched records, whole-file work.
#include "item_file.h"

#include <csignal>
#include <fstream>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace testing_support;

namespace {

// Pits two users of one file against each other: two sessions in this process, or forked children
// with sessions of their own. The fixture stores one record, keeps its position and closes the
// file, so each test opens it in the mode it needs. Tests that fork use pipes instead of sleeps to
// order the steps between processes. The test of simultaneous creation builds its own session and
// needs only an empty folder.
class Sharing : public ItemFileTest {
protected:
    void SetUp() override
    {
        ItemFileTest::SetUp();
        position = add(makeItem("W1", "Watched", 1, 0.5));
        ASSERT_EQ(file.close(), kf::Ok);
    }
    ItemFileT second() { return ItemFileT(otherSession, ItemFile); }

    kf::FileBase::Position position = 0;
    kf::Session otherSession;
};

}  // namespace

TEST_F(Sharing, ModesGrantAndDenyAsDeclared)
{
    struct Case {
        int first, then, expected;
    };
    // DenyAll turns away even a reader, as the last row shows, while a DenyNone reader gets on
    // with a Standard writer in either order.
    const Case cases[] = {
        {kf::Standard, kf::Standard, kf::Locked},                       // both write, both deny writing
        {kf::Standard, kf::ReadOnly | kf::DenyNone, kf::Ok},            // others may read
        {kf::ReadOnly | kf::DenyNone, kf::Standard, kf::Ok},
        {kf::Shared, kf::Shared, kf::Ok},
        {kf::Shared, kf::Standard, kf::Locked},                         // can't deny a writer
        {kf::ReadWrite | kf::DenyAll, kf::ReadOnly | kf::DenyNone, kf::Locked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.then));
        ASSERT_EQ(file.open(c.first), kf::Ok);
        ItemFileT other(otherSession, ItemFile);
        other.setName(file.name());
        EXPECT_EQ(other.open(c.then), c.expected);
        // Harmless after a refused open: closing a file that is not open answers Ok.
        other.close();
        file.close();
    }
    // A locked file fails at once by default and waits as long as "Recover" asks.
    ASSERT_EQ(file.open(), kf::Ok);
    ItemFileT other(otherSession, ItemFile);
    other.setName(file.name());
    ASSERT_EQ(other.send("Recover=1"), kf::Ok);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(other.open(), kf::Locked);
    // file never lets go, so the open still fails, but only after the second asked for; 900 ms
    // leaves room for timer rounding.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_EQ(file.open(), kf::AlreadyOpen);
    EXPECT_EQ(other.send("QUICKSCAN=on"), kf::Ok);
    EXPECT_NE(other.send("Frobnicate=3"), kf::Ok);
}

TEST_F(Sharing, AnotherProgramHoldingTheFileLocksItUntilItCloses)
{
    // The child sends 'o' once it holds the file, waits for a byte, closes, then sends 'c'; the
    // parent makes its checks between those signals.
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        kf::Session s;
        ItemFileT f(s, ItemFile);
        f.setName(file.name());
        char c = f.open() == kf::Ok ? 'o' : 'x';
        // _exit skips destructors, so the child does not tear down the fixture it inherited; each
        // code tells which step failed.
        if (::write(toParent[1], &c, 1) != 1) ::_exit(2);
        if (::read(toChild[0], &c, 1) != 1) ::_exit(3);
        f.close();
        c = 'c';
        if (::write(toParent[1], &c, 1) != 1) ::_exit(4);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    ASSERT_EQ(c, 'o');
    EXPECT_EQ(file.open(), kf::Locked);
    EXPECT_EQ(session.remove(file.name()), kf::Locked);
    EXPECT_EQ(file.open(kf::ReadOnly | kf::DenyNone), kf::Ok);  // reading stays possible
    file.close();
    ASSERT_EQ(::write(toChild[1], "g", 1), 1);
    // Waiting for 'c' makes sure the child has closed before the open below; otherwise the two
    // would race.
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(file.open(), kf::Ok);
}

TEST_F(Sharing, APutOfAWatchedRecordChangedElsewhereFailsAndCanBeReread)
{
    ASSERT_EQ(file.open(kf::Shared), kf::Ok);
    ItemFileT other(otherSession, ItemFile);
    other.setName(file.name());
    ASSERT_EQ(other.open(kf::Shared), kf::Ok);

    // watch() covers the next read alone, so it comes before getAt() and is called again before
    // the reread.
    file.watch();
    ASSERT_EQ(file.getAt(position), kf::Ok);
    ASSERT_EQ(other.getAt(position), kf::Ok);
    other.rec.NAME = "Changed there";
    ASSERT_EQ(other.put(), kf::Ok);

    file.rec.NAME = "Changed here";
    EXPECT_EQ(file.put(), kf::Changed);
    file.watch();
    ASSERT_EQ(file.getAt(position), kf::Ok);
    EXPECT_EQ(file.rec.NAME, "Changed there");
    file.rec.NAME = "Changed here";
    EXPECT_EQ(file.put(), kf::Ok);
    EXPECT_EQ(file.put(), kf::Ok);  // our own puts do not count as another's change

    // Unwatched reads overwrite, as before.
    ASSERT_EQ(other.getAt(position), kf::Ok);
    ASSERT_EQ(file.getAt(position), kf::Ok);
    // The same order as above, but with no watch() before the read: the put below overwrites this
    // change.
    other.rec.NAME = "again";
    ASSERT_EQ(other.put(), kf::Ok);
    EXPECT_EQ(file.put(), kf::Ok);
}

TEST_F(Sharing, WholeFileWorkRefusesOpenFilesAndCopiesConsistently)
{
    std::filesystem::path copy = temp / "copy.TPS";
    std::filesystem::path moved = temp / "moved.TPS";
    ASSERT_EQ(file.open(), kf::Ok);
    // Being opened by the same session makes no difference: the file counts as in use.
    EXPECT_EQ(session.remove(file.name()), kf::Locked);
    EXPECT_EQ(session.rename(file.name(), moved), kf::Locked);
    ASSERT_EQ(session.copy(file.name(), copy), kf::Ok) << session.error().text;  // open files copy fine
    file.close();

    ItemFileT c(otherSession, ItemFile);
    c.setName(copy);
    ASSERT_EQ(c.open(), kf::Ok);
    EXPECT_EQ(c.records(), 1);
    EXPECT_EQ(session.copy(file.name(), copy), kf::Locked);  // the target is open
    c.close();

    ASSERT_EQ(session.rename(file.name(), moved), kf::Ok);
    EXPECT_FALSE(kf::Session::exists(file.name()));
    EXPECT_TRUE(kf::Session::exists(moved));
    ASSERT_EQ(session.remove(moved), kf::Ok);
    EXPECT_EQ(session.remove(moved), kf::NoFile);
    EXPECT_EQ(session.copy(moved, copy), kf::NoFile);
}

// The names in a folder, for what whole-file work leaves beside its files.
std::set<std::string> namesIn(const std::filesystem::path& folder)
{
    // A set, so comparisons do not depend on the order the directory is walked in.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST_F(InTempFolder, ProgramsCreatingOrCopyingTheSameFileAtOnceNeverShareATemporaryFile)
{
    // Another program's file in the making, under the names a creation or a copy once used.
    const auto shared = temp / "misc.TPS", copy = temp / "copy.TPS";
    // The planted text shows whether a creation or copy wrote over these names; the folder listing
    // further down shows that neither left a temporary file of its own.
    for (const char* name : {"misc.TPS.creating", "copy.TPS.copying"}) std::ofstream(temp / name) << "in the making";
    kf::Session session;
    ItemFileT f(session, ItemFile);
    f.setName(shared);
    ASSERT_EQ(f.create(), kf::Ok) << session.error().text;
    ASSERT_EQ(session.copy(shared, copy), kf::Ok) << session.error().text;
    for (const char* name : {"misc.TPS.creating", "copy.TPS.copying"}) {
        std::ifstream in(temp / name);
        std::string text;
        std::getline(in, text);
        EXPECT_EQ(text, "in the making") << name;
    }
    EXPECT_EQ(namesIn(temp.path()), (std::set<std::string>{"misc.TPS", "copy.TPS", "misc.TPS.creating", "copy.TPS.copying"}));

    // Several programs create the same missing file at the same moment: every one succeeds,
    // and what is left is one whole file.
    std::filesystem::remove_all(temp.path());
    // f is not open at this point; it is opened on the new file once the children are done.
    std::filesystem::create_directory(temp.path());
    // A read on this pipe ends with 0 only when no process has its write end open. So each child
    // closes its own copy first, and the parent closes the last one after forking all six.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < 6; ++i) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(go[1]);
            char c;
            if (::read(go[0], &c, 1) != 0) ::_exit(9);  // all start when the pipe closes
            kf::Session s;
            ItemFileT mine(s, ItemFile);
            mine.setName(shared);
            ::_exit(mine.create());
        }
        children.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        // The result of create() comes back as the exit status; a child ended by a signal fails
        // here too.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kf::Ok) << "a creation ended with " << status;
    }
    EXPECT_EQ(namesIn(temp.path()), std::set<std::string>{"misc.TPS"});
    ASSERT_EQ(f.open(), kf::Ok) << session.error().text;
    f.rec = makeItem("ONE", "whole");
    EXPECT_EQ(f.add(), kf::Ok);
    // One record after one add: the file the six left behind was empty and usable.
    EXPECT_EQ(f.records(), 1);
}

TEST_F(Sharing, OperationsOnAClosedFileSayItIsNotOpen)
{
    EXPECT_EQ(file.next(), kf::NotOpen);
    EXPECT_EQ(file.add(), kf::NotOpen);
    // A count cannot carry an error code, so records() answers -1 and the session keeps the
    // reason.
    EXPECT_EQ(file.records(), -1);
    EXPECT_EQ(session.errorCode(), kf::NotOpen);
    EXPECT_EQ(file.close(), kf::Ok);  // closing twice is harmless
    ASSERT_EQ(file.open(kf::ReadOnly | kf::DenyNone), kf::Ok);
    file.rec = makeItem("R", "read only");
    EXPECT_EQ(file.add(), kf::AccessDenied);
}
