// Transactions over several files, stream mode, and what a killed program leaves behind.
#include "folder_sync_fault.h"
#include "item_file.h"

#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

using namespace testing_support;

namespace {

class TwoFiles : public InTempFolder {
protected:
    void SetUp() override
    {
        for (ItemFileT* f : {&a, &b}) {
            f->setName(temp / (f == &a ? "a.TPS" : "b.TPS"));
            ASSERT_EQ(f->create(), kf::Ok);
        }
    }
    void openBoth()
    {
        ASSERT_EQ(a.open(), kf::Ok);
        ASSERT_EQ(b.open(), kf::Ok);
    }
    kf::Session session;
    ItemFileT a{session, ItemFile};
    ItemFileT b{session, ItemFile};
};

long long countOf(const std::filesystem::path& name)
{
    kf::Session s;
    ItemFileT f(s, ItemFile);
    f.setName(name);
    if (f.open() != kf::Ok) return -1000 - s.errorCode();
    return f.records();
}

}  // namespace

TEST_F(TwoFiles, ATransactionCommitsOrRollsBackBothFiles)
{
    openBoth();
    ASSERT_EQ(session.beginTransaction({&a, &b}), kf::Ok) << session.error().text;
    a.rec = makeItem("A1", "in a");
    ASSERT_EQ(a.add(), kf::Ok);
    b.rec = makeItem("B1", "in b");
    ASSERT_EQ(b.add(), kf::Ok);
    EXPECT_EQ(b.records(), 1);  // the transaction sees its own writes
    ASSERT_EQ(session.rollback(), kf::Ok);
    EXPECT_EQ(a.records(), 0);
    EXPECT_EQ(b.records(), 0);

    ASSERT_EQ(session.beginTransaction({&a, &b}), kf::Ok);
    a.rec = makeItem("A2", "in a");
    ASSERT_EQ(a.add(), kf::Ok);
    b.rec = makeItem("B2", "in b");
    ASSERT_EQ(b.add(), kf::Ok);
    EXPECT_EQ(session.beginTransaction({&a}), kf::TxActive);
    ASSERT_EQ(session.commit(), kf::Ok);
    EXPECT_EQ(a.records(), 1);
    EXPECT_EQ(b.records(), 1);
    // After the transaction each file works on its own again.
    b.clearBuffer();
    b.rec.CODE = "B2";
    ASSERT_EQ(b.get(ITM_CODEKEY), kf::Ok);
    b.rec.NAME = "changed";
    ASSERT_EQ(b.put(), kf::Ok);
    ASSERT_EQ(b.close(), kf::Ok);
    EXPECT_EQ(countOf(temp / "b.TPS"), 1);
}

TEST_F(TwoFiles, AFailedWriteInsideATransactionCanBeRolledBackWhole)
{
    openBoth();
    b.rec = makeItem("DUP", "already there");
    ASSERT_EQ(b.add(), kf::Ok);
    ASSERT_EQ(session.beginTransaction({&a, &b}), kf::Ok);
    a.rec = makeItem("A1", "first");
    ASSERT_EQ(a.add(), kf::Ok);
    b.rec = makeItem("dup", "clash");
    ASSERT_EQ(b.add(), kf::DupKey);
    ASSERT_EQ(session.rollback(), kf::Ok);
    EXPECT_EQ(a.records(), 0);
    EXPECT_EQ(b.records(), 1);
}

TEST_F(TwoFiles, ARollbackPutsBackWhatEachFileRememberedWhenItBegan)
{
    openBoth();
    std::vector<kf::FileBase::Position> at;
    for (const char* code : {"A1", "A2", "A3"}) {
        a.rec = makeItem(code, "stored");
        ASSERT_EQ(a.add(), kf::Ok);
        at.push_back(a.position());
    }
    ASSERT_EQ(a.set(ITM_CODEKEY), kf::Ok);
    ASSERT_EQ(a.next(), kf::Ok);
    a.watch();
    ASSERT_EQ(a.getAt(at[1]), kf::Ok);  // A2, watched, and the walk goes on after it

    ASSERT_EQ(session.beginTransaction({&a, &b}), kf::Ok);
    a.rec.NAME = "first try";
    ASSERT_EQ(a.put(), kf::Ok);
    ASSERT_EQ(a.erase(), kf::Ok);
    b.rec = makeItem("B1", "added");
    ASSERT_EQ(b.add(), kf::Ok);
    ASSERT_EQ(session.rollback(), kf::Ok);

    EXPECT_EQ(a.position(), at[1]);
    EXPECT_EQ(b.position(), 0);
    EXPECT_EQ(b.put(), kf::NoRecord);
    a.rec.NAME = "second try";
    EXPECT_EQ(a.put(), kf::Ok) << session.error().text;  // the watched revision is the stored one again
    ASSERT_EQ(a.next(), kf::Ok);
    EXPECT_EQ(a.rec.CODE, "A3");

    // A file that only read in the transaction keeps the record it read.
    ASSERT_EQ(session.beginTransaction({&a, &b}), kf::Ok);
    a.watch();
    ASSERT_EQ(a.getAt(at[0]), kf::Ok);
    ASSERT_EQ(session.rollback(), kf::Ok);
    EXPECT_EQ(a.position(), at[0]);
    a.rec.NAME = "after a reread";
    EXPECT_EQ(a.put(), kf::Ok);
}

TEST_F(TwoFiles, ATransactionThatCannotStartInTimeWritesNothing)
{
    ASSERT_EQ(a.open(kf::Shared), kf::Ok);
    kf::Session other;
    ItemFileT otherA(other, ItemFile);
    otherA.setName(temp / "a.TPS");
    ASSERT_EQ(otherA.open(kf::Shared), kf::Ok);
    ASSERT_EQ(otherA.stream(), kf::Ok);  // holds the write lock
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(session.beginTransaction({&a}, std::chrono::milliseconds(300)), kf::Locked);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    EXPECT_FALSE(session.inTransaction());
    ASSERT_EQ(otherA.flush(), kf::Ok);
    EXPECT_EQ(session.beginTransaction({&a}), kf::Ok);
    EXPECT_EQ(session.commit(), kf::Ok);
}

TEST_F(TwoFiles, AStreamIsOneTransactionThatOnlyFlushCommits)
{
    openBoth();
    ASSERT_EQ(a.stream(), kf::Ok);
    for (int i = 0; i < 100; ++i) {
        a.rec = makeItem("S" + std::to_string(i), "streamed");
        ASSERT_EQ(a.add(), kf::Ok);
    }
    EXPECT_EQ(countOf(temp / "a.TPS"), -1000 - kf::Locked);  // still ours alone
    ASSERT_EQ(a.flush(), kf::Ok);
    ASSERT_EQ(a.close(), kf::Ok);
    EXPECT_EQ(countOf(temp / "a.TPS"), 100);

    // A batch cut short, by an early return or a halt that unwinds past the file, keeps nothing.
    ASSERT_EQ(a.open(), kf::Ok);
    ASSERT_EQ(a.stream(), kf::Ok);
    for (int i = 0; i < 50; ++i) {
        a.rec = makeItem("H" + std::to_string(i), "half a batch");
        ASSERT_EQ(a.add(), kf::Ok);
    }
    EXPECT_EQ(a.close(), kf::Locked);
    EXPECT_NE(session.error().text.find("rolled back"), std::string::npos);
    EXPECT_EQ(countOf(temp / "a.TPS"), 100);
    {
        ItemFileT cut(session, ItemFile);
        cut.setName(temp / "a.TPS");
        ASSERT_EQ(cut.open(), kf::Ok);
        ASSERT_EQ(cut.stream(), kf::Ok);
        cut.rec = makeItem("D1", "destroyed with its file object");
        ASSERT_EQ(cut.add(), kf::Ok);
    }
    EXPECT_EQ(countOf(temp / "a.TPS"), 100);
    // The positions the lost batches took are handed out again: nothing of them was stored.
    ASSERT_EQ(a.open(), kf::Ok);
    a.rec = makeItem("N1", "next");
    ASSERT_EQ(a.add(), kf::Ok);
    EXPECT_EQ(a.position(), 102);
}

// Another program's write to a file, straight through SQLite, with no wait for a lock.
int writeByOther(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open(file.c_str(), &db);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "UPDATE _next SET pos = pos", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc;
}

// The files of a transaction stay attached to its leader between transactions: nothing of that
// may lock them for others, nor change what each file does on its own or in the next transaction.
TEST_F(TwoFiles, FilesKeptForTheNextTransactionAreFreeBetweenTransactions)
{
    openBoth();
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(session.beginTransaction({&a, &b}), kf::Ok) << session.error().text;
        a.rec = makeItem("A" + std::to_string(round), "in a");
        ASSERT_EQ(a.add(), kf::Ok);
        b.rec = makeItem("B" + std::to_string(round), "in b");
        ASSERT_EQ(b.add(), kf::Ok);
        ASSERT_EQ(session.commit(), kf::Ok) << session.error().text;
        EXPECT_EQ(writeByOther(temp / "b.TPS"), SQLITE_OK);
        EXPECT_EQ(writeByOther(temp / "a.TPS"), SQLITE_OK);
    }
    // Each file alone, between transactions.
    b.rec = makeItem("B-alone", "own");
    ASSERT_EQ(b.add(), kf::Ok);
    EXPECT_EQ(b.position(), 5);
    // A stream on the leader holds its own file only.
    ASSERT_EQ(a.stream(), kf::Ok);
    a.rec = makeItem("A-streamed", "streamed");
    ASSERT_EQ(a.add(), kf::Ok);
    EXPECT_EQ(writeByOther(temp / "b.TPS"), SQLITE_OK);
    EXPECT_EQ(writeByOther(temp / "a.TPS"), SQLITE_BUSY);
    ASSERT_EQ(a.flush(), kf::Ok);
    // Other leaders and other sets of files, and a file closed and opened again in between.
    ASSERT_EQ(session.beginTransaction({&b, &a}), kf::Ok) << session.error().text;
    a.rec = makeItem("A-led-by-b", "in a");
    ASSERT_EQ(a.add(), kf::Ok);
    ASSERT_EQ(session.commit(), kf::Ok);
    ASSERT_EQ(b.close(), kf::Ok);
    ASSERT_EQ(b.open(), kf::Ok);
    ASSERT_EQ(session.beginTransaction({&a, &b}), kf::Ok) << session.error().text;
    b.rec = makeItem("B-again", "in b");
    ASSERT_EQ(b.add(), kf::Ok);
    ASSERT_EQ(session.rollback(), kf::Ok);
    ASSERT_EQ(session.beginTransaction({&a}), kf::Ok);
    EXPECT_EQ(writeByOther(temp / "b.TPS"), SQLITE_OK);
    ASSERT_EQ(session.commit(), kf::Ok);
    ASSERT_EQ(a.close(), kf::Ok);
    ASSERT_EQ(b.close(), kf::Ok);
    EXPECT_EQ(countOf(temp / "a.TPS"), 5);
    EXPECT_EQ(countOf(temp / "b.TPS"), 4);
}

// Adds inside a transaction keep the next record position in memory until the commit: what a
// rollback or a refused add took is handed out again, what a commit took never is.
TEST_F(TwoFiles, PositionsTakenInATransactionAreStoredWithItsCommit)
{
    openBoth();
    ASSERT_EQ(session.beginTransaction({&a, &b}), kf::Ok);
    for (const char* code : {"P1", "P2"}) {
        a.rec = makeItem(code, "committed");
        ASSERT_EQ(a.add(), kf::Ok);
    }
    EXPECT_EQ(a.position(), 3);
    a.rec = makeItem("P1", "refused");
    EXPECT_EQ(a.add(), kf::DupKey);
    ASSERT_EQ(session.commit(), kf::Ok);

    ASSERT_EQ(session.beginTransaction({&b, &a}), kf::Ok);
    a.rec = makeItem("R1", "rolled back");
    ASSERT_EQ(a.add(), kf::Ok);
    EXPECT_EQ(a.position(), 4);
    ASSERT_EQ(session.rollback(), kf::Ok);

    a.rec = makeItem("N1", "alone");
    ASSERT_EQ(a.add(), kf::Ok);
    EXPECT_EQ(a.position(), 4);
    ASSERT_EQ(session.beginTransaction({&a}), kf::Ok);
    a.rec = makeItem("N2", "led");
    ASSERT_EQ(a.add(), kf::Ok);
    EXPECT_EQ(a.position(), 5);
    ASSERT_EQ(session.commit(), kf::Ok);
    ASSERT_EQ(a.close(), kf::Ok);
    ASSERT_EQ(a.open(), kf::Ok);
    a.rec = makeItem("N3", "after opening again");
    ASSERT_EQ(a.add(), kf::Ok);
    EXPECT_EQ(a.position(), 6);
}

// A program killed while it writes leaves files that open with every committed record, and
// a transaction over two files is in both or in neither.
TEST_F(TwoFiles, AKilledWriterLosesOnlyWhatWasNotCommitted)
{
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        kf::Session s;
        ItemFileT ca(s, ItemFile), cb(s, ItemFile);
        ca.setName(temp / "a.TPS");
        cb.setName(temp / "b.TPS");
        if (ca.open() != kf::Ok || cb.open() != kf::Ok) ::_exit(2);
        for (int batch = 0;; ++batch) {
            if (ca.stream() != kf::Ok) ::_exit(3);
            for (int i = 0; i < 20; ++i) {
                ca.rec = makeItem("S" + std::to_string(batch * 20 + i), "streamed");
                if (ca.add() != kf::Ok) ::_exit(4);
            }
            if (ca.flush() != kf::Ok) ::_exit(5);
            if (s.beginTransaction({&ca, &cb}) != kf::Ok) ::_exit(6);
            ca.rec = makeItem("T" + std::to_string(batch), "pair");
            cb.rec = makeItem("T" + std::to_string(batch), "pair");
            if (ca.add() != kf::Ok || cb.add() != kf::Ok || s.commit() != kf::Ok) ::_exit(7);
            int done = batch + 1;
            if (::write(pipeFds[1], &done, sizeof done) != sizeof done) ::_exit(8);
        }
    }
    ::close(pipeFds[1]);
    int done = 0;
    while (done < 15) ASSERT_EQ(::read(pipeFds[0], &done, sizeof done), (ssize_t)sizeof done);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    while (::read(pipeFds[0], &done, sizeof done) == sizeof done) {}
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with " << WEXITSTATUS(status);

    openBoth();
    long long pairs = b.records();
    EXPECT_GE(pairs, done);
    // Every committed batch is whole: 20 streamed records and one pair record each.
    // (The kill may fall between a batch's flush and its pair.)
    long long extra = a.records() - pairs * 21;
    EXPECT_TRUE(extra == 0 || extra == 20) << extra;
    for (long long t = 0; t < pairs; ++t) {
        a.clearBuffer();
        a.rec.CODE = "T" + std::to_string(t);
        EXPECT_EQ(a.get(ITM_CODEKEY), kf::Ok) << t;
    }
}

// Reading together: each file read keeps its read lock until the reading ends, so other
// programs wait to write it; a write of this program's lets the reads go first and is stored
// at once; after the reading nothing is held.
TEST_F(TwoFiles, ReadingTogetherHoldsTheFilesItReadUntilItEnds)
{
    openBoth();
    a.rec = makeItem("A1", "in a");
    ASSERT_EQ(a.add(), kf::Ok);
    b.rec = makeItem("B1", "in b");
    ASSERT_EQ(b.add(), kf::Ok);

    {
        kf::ReadingTogether reading(session);
        a.rec.CODE = "A1";
        ASSERT_EQ(a.get(ITM_CODEKEY), kf::Ok);
        EXPECT_EQ(writeByOther(temp / "a.TPS"), SQLITE_BUSY);
        EXPECT_EQ(writeByOther(temp / "b.TPS"), SQLITE_OK);  // not read yet
        ASSERT_EQ(b.getAt(b.position()), kf::Ok);
        EXPECT_EQ(writeByOther(temp / "b.TPS"), SQLITE_BUSY);
        {
            kf::ReadingTogether inner(session);  // nested: the outer one still holds them after it
            ASSERT_EQ(a.set(ITM_CODEKEY), kf::Ok);
            EXPECT_EQ(a.next(), kf::Ok);
        }
        EXPECT_EQ(writeByOther(temp / "a.TPS"), SQLITE_BUSY);
        // A write in between lets every read go, and is stored by itself.
        a.rec = makeItem("A2", "written while reading");
        ASSERT_EQ(a.add(), kf::Ok) << session.error().text;
        EXPECT_EQ(writeByOther(temp / "a.TPS"), SQLITE_OK);
        EXPECT_EQ(writeByOther(temp / "b.TPS"), SQLITE_OK);
        // A transaction begun while reading holds what it writes, as always.
        ASSERT_EQ(b.getAt(b.position()), kf::Ok);
        ASSERT_EQ(session.beginTransaction({&a, &b}), kf::Ok) << session.error().text;
        b.rec.NAME = "changed in a transaction";
        ASSERT_EQ(b.put(), kf::Ok) << session.error().text;
        ASSERT_EQ(session.commit(), kf::Ok) << session.error().text;
        EXPECT_EQ(writeByOther(temp / "b.TPS"), SQLITE_OK);
        ASSERT_EQ(a.getAt(a.position()), kf::Ok);
        EXPECT_EQ(writeByOther(temp / "a.TPS"), SQLITE_BUSY);
    }
    EXPECT_EQ(writeByOther(temp / "a.TPS"), SQLITE_OK);
    EXPECT_EQ(writeByOther(temp / "b.TPS"), SQLITE_OK);

    // Closing a file lets its read go; the other reads go on.
    session.beginReading();
    ASSERT_EQ(a.getAt(a.position()), kf::Ok);
    ASSERT_EQ(a.close(), kf::Ok);
    EXPECT_EQ(writeByOther(temp / "a.TPS"), SQLITE_OK);
    ASSERT_EQ(b.getAt(b.position()), kf::Ok);
    EXPECT_EQ(writeByOther(temp / "b.TPS"), SQLITE_BUSY);
    session.endReading();
    EXPECT_EQ(writeByOther(temp / "b.TPS"), SQLITE_OK);
}

namespace {

// Logs, in the file itself, each column an UPDATE sets (whether or not its value changes).
void logColumnsSet(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    std::string sql = "CREATE TABLE setlog (n INTEGER, col TEXT);";
    int n = 0;
    for (const char* col : {"CODE", "NAME", "GROUPNUM", "PCT", "FLAG", "GRID", "TAGS", "AMOUNTS", "BIG", "NOTES"})
        sql += std::string("CREATE TRIGGER set_") + col + " AFTER UPDATE OF " + col + " ON Items BEGIN INSERT INTO setlog VALUES (" +
               std::to_string(++n) + ", '" + col + "'); END;";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The columns set since the last call, in the layout's order, and the log emptied.
std::string columnsSet(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    std::string cols;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_exec(
            db, "SELECT col FROM setlog ORDER BY n",
            [](void* out, int, char** values, char**) {
                auto& s = *static_cast<std::string*>(out);
                s += (s.empty() ? "" : " ") + std::string(values[0]);
                return 0;
            },
            &cols, nullptr);
        sqlite3_exec(db, "DELETE FROM setlog", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    return cols;
}

}  // namespace

// While a transaction or a stream holds the file, a put sets only the columns whose values
// changed, so the indexes over the others are not rewritten; every kind of column is compared
// as stored. Outside them a put sets every column, as another program may have written the
// record since it was read.
TEST_F(TwoFiles, APutThatHoldsTheFileSetsOnlyTheColumnsItChanges)
{
    openBoth();
    Item item = makeItem("C1", "Original", 3, 0.25, 1);
    item.GRID(1, 2) = 7;
    item.TAGS(2) = "tag";
    item.AMOUNTS(1).set(12.5);
    item.BIG = 100000;
    item.NOTES = "notes";
    a.rec = item;
    ASSERT_EQ(a.add(), kf::Ok);
    const kf::FileBase::Position at = a.position();
    logColumnsSet(temp / "a.TPS");

    const std::string all = "CODE NAME GROUPNUM PCT FLAG GRID TAGS AMOUNTS BIG NOTES";
    struct Case {
        const char* what;
        std::function<void(Item&)> change;
        bool stream;
        std::string set;
    };
    const Case cases[] = {
        {"nothing changed", [](Item&) {}, false, ""},
        {"a text", [](Item& i) { i.NAME = "Renamed"; }, false, "NAME"},
        {"a text in letter case only", [](Item& i) { i.CODE = "c1"; }, false, "CODE"},
        {"a short and a byte", [](Item& i) { i.GROUPNUM = 4, i.FLAG = 0; }, false, "GROUPNUM FLAG"},
        {"a decimal", [](Item& i) { i.PCT.set(0.5); }, false, "PCT"},
        {"an element of a number array", [](Item& i) { i.GRID(3, 1) = 9; }, false, "GRID"},
        {"an element of a text array", [](Item& i) { i.TAGS(1) = "x"; }, false, "TAGS"},
        {"an element of a decimal array", [](Item& i) { i.AMOUNTS(2).set(1.25); }, false, "AMOUNTS"},
        {"a long and a memo, in a stream", [](Item& i) { i.BIG = -5, i.NOTES = "other\nnotes"; }, true, "BIG NOTES"},
        {"a group cleared", [](Item& i) { kf::clearGroup(i, "SCORING"); }, false, "GROUPNUM PCT FLAG"},
    };
    // Each case as the first put of its hold (the record is read again to compare), and after
    // one (the record's read kept what it read).
    for (bool afterAPut : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (afterAPut ? ", after a put" : ""));
        // Each case starts from the record as it was added.
        ASSERT_EQ(a.getAt(at), kf::Ok);
        a.rec = item;
        ASSERT_EQ(a.put(), kf::Ok);
        static_cast<void>(columnsSet(temp / "a.TPS"));
        ASSERT_EQ(c.stream ? a.stream() : session.beginTransaction({&a, &b}), kf::Ok) << session.error().text;
        if (afterAPut) {
            ASSERT_EQ(a.getAt(at), kf::Ok);
            ASSERT_EQ(a.put(), kf::Ok) << session.error().text;  // unchanged: sets nothing
        }
        ASSERT_EQ(a.getAt(at), kf::Ok);
        c.change(a.rec);
        const Item written = a.rec;
        ASSERT_EQ(a.put(), kf::Ok) << session.error().text;
        ASSERT_EQ(c.stream ? a.flush() : session.commit(), kf::Ok) << session.error().text;
        EXPECT_EQ(columnsSet(temp / "a.TPS"), c.set);
        a.clearBuffer();
        ASSERT_EQ(a.getAt(at), kf::Ok);
        EXPECT_EQ(a.rec, written);
    }

    // Alone: every column.
    ASSERT_EQ(a.getAt(at), kf::Ok);
    a.rec.NAME = "Alone";
    ASSERT_EQ(a.put(), kf::Ok);
    EXPECT_EQ(columnsSet(temp / "a.TPS"), all);

    // A watched put still meets another program's write, and a rolled-back one leaves the
    // record as stored.
    ASSERT_EQ(session.beginTransaction({&a}), kf::Ok);
    ASSERT_EQ(a.getAt(at), kf::Ok);
    a.rec.NAME = "Rolled back";
    ASSERT_EQ(a.put(), kf::Ok);
    ASSERT_EQ(session.rollback(), kf::Ok);
    a.clearBuffer();
    ASSERT_EQ(a.getAt(at), kf::Ok);
    EXPECT_EQ(a.rec.NAME.str(), "Alone");
    a.watch();
    ASSERT_EQ(a.getAt(at), kf::Ok);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((temp / "a.TPS").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "UPDATE Items SET _rev = _rev + 1", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_EQ(session.beginTransaction({&a}), kf::Ok);
    a.rec.NAME = "Too late";
    EXPECT_EQ(a.put(), kf::Changed);
    ASSERT_EQ(session.rollback(), kf::Ok);
}

// The folder's sync after the commit point fails (a failing disk): the files hold the commit,
// so it is answered Ok, never as a failed save to be made again, and the program is told that
// the folder could not be synced. Nothing of it is rolled back.
TEST_F(TwoFiles, ACommitWhoseFolderSyncFailsAfterItsCommitPointStandsAndIsTold)
{
    openBoth();
    std::vector<std::string> told;
    session.setAfterUnsyncedCommit([&](const kf::Error& e, const std::filesystem::path& folder) {
        told.push_back(folder.string() + ": " + e.text);
    });
    ASSERT_EQ(session.beginTransaction({&a, &b}), kf::Ok);
    a.rec = makeItem("A1", "in a");
    ASSERT_EQ(a.add(), kf::Ok);
    b.rec = makeItem("B1", "in b");
    ASSERT_EQ(b.add(), kf::Ok);
    {
        FolderSyncFault fault(temp.path());
        EXPECT_EQ(session.commit(), kf::Ok) << session.error().text << " " << session.error().fileText;
    }
    EXPECT_EQ(told, std::vector<std::string>{temp.path().string() + ": " + kf::codeText(kf::FileSystem)});
    EXPECT_FALSE(session.inTransaction());
    ASSERT_EQ(a.close(), kf::Ok);
    ASSERT_EQ(b.close(), kf::Ok);
    EXPECT_EQ(countOf(temp / "a.TPS"), 1);
    EXPECT_EQ(countOf(temp / "b.TPS"), 1);
}

// The same for a write that commits by itself (a single save, add, delete or rewrite, and a
// stream's flush): SQLite answers IOERR_DIR_FSYNC after removing the journal, so the file holds
// the write. It is answered Ok and told, never as a failed save that the director would make again.
TEST_F(TwoFiles, ASingleWriteWhoseFolderSyncFailsAfterItsCommitPointStandsAndIsTold)
{
    openBoth();
    a.rec = makeItem("KEEP", "kept", 1);
    ASSERT_EQ(a.add(), kf::Ok);
    a.rec = makeItem("GONE", "to delete", 1);
    ASSERT_EQ(a.add(), kf::Ok);
    std::vector<std::string> told;
    session.setAfterUnsyncedCommit([&](const kf::Error& e, const std::filesystem::path& folder) {
        told.push_back(folder.string() + ": " + e.text);
    });
    auto find = [&](const char* code) {
        a.clearBuffer();
        a.rec.CODE = code;
        return a.get(ITM_CODEKEY);
    };
    const std::vector<std::pair<const char*, std::function<int()>>> writes{
        {"add",
         [&] {
             a.rec = makeItem("NEW", "added", 1);
             return a.add();
         }},
        {"put",
         [&] {
             if (int e = find("KEEP"); e != kf::Ok) return e;
             a.rec.NAME = "rewritten";
             return a.put();
         }},
        {"erase",
         [&] {
             if (int e = find("GONE"); e != kf::Ok) return e;
             return a.erase();
         }},
        {"putEvery",
         [&] {
             a.clearBuffer();
             a.rec.GROUPNUM = 1;
             a.rec.FLAG = 7;
             return a.putEvery(ITM_GROUPKEY, 1, {"FLAG"});
         }},
        {"flush",
         [&] {
             if (int e = a.stream(); e != kf::Ok) return e;
             a.rec = makeItem("STREAMED", "streamed", 1);
             if (int e = a.add(); e != kf::Ok) return e;
             return a.flush();
         }},
    };
    for (const auto& [what, write] : writes) {
        told.clear();
        {
            FolderSyncFault fault(temp.path());
            EXPECT_EQ(write(), kf::Ok) << what << ": " << session.error().text << " " << session.error().fileText;
        }
        EXPECT_EQ(told, std::vector<std::string>{temp.path().string() + ": " + kf::codeText(kf::FileSystem)}) << what;
    }
    ASSERT_EQ(a.close(), kf::Ok);
    kf::Session s;
    ItemFileT check(s, ItemFile);
    check.setName(temp / "a.TPS");
    ASSERT_EQ(check.open(), kf::Ok);
    EXPECT_EQ(check.records(), 3);  // KEEP, NEW, STREAMED
    std::map<std::string, std::pair<std::string, int>> stored;
    ASSERT_EQ(check.set(ITM_CODEKEY), kf::Ok);
    while (check.next() == kf::Ok) stored[check.rec.CODE.str()] = {check.rec.NAME.str(), int(check.rec.FLAG)};
    EXPECT_EQ(stored, (std::map<std::string, std::pair<std::string, int>>{
                          {"KEEP", {"rewritten", 7}}, {"NEW", {"added", 7}}, {"STREAMED", {"streamed", 0}}}));
}
