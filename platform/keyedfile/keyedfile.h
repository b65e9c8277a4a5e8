// Keyed record files, each stored as one SQLite database file.
//
//     kf::Session session;                                   // one per program (errors, transactions)
//     kf::KeyedFile<records::TeamLayout> team(session, records::TeamFile);
//     team.setName(folder / "data/tm001.TPS");
//     if (int e = team.open(); e == kf::NoFile) e = team.create() ? : team.open();
//     team.rec.ABBRV = "CEN";
//     if (team.get(records::TM_TMABBRVKEY) == kf::Ok) ...   // exact match on the buffer's key values
//     team.set(records::TM_TMABBRVKEY);                       // walk in key order
//     while (team.next() == kf::Ok) ...                       // kf::NoRecord (33) at the end
//
// Every operation returns the system's error code and leaves it, with its text, as the
// session's current error (Session::error), which the message catalogue reads.
//
// Sequential reads: set() places a file on a key (or record order) and next()/previous() walk
// from there. A read (get, next, previous) makes its record the current one; the next walk
// continues from it in the order of the last set(). Writes never move that place: after a put
// or an erase of the current record, next() goes on from where the record stood when it was read.
#pragma once

#include "layout.h"

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kf {

// The error codes the system tests, and a few more the layer reports.
enum Code : int {
    Ok = 0,
    NoFile = 2,          // File Not Found
    AccessDenied = 5,    // Access Denied (for instance a write to a file opened read-only)
    Locked = 32,         // File Is Locked
    NoRecord = 33,       // Record Not Available (end of a walk)
    NotFound = 35,       // Record Not Found (get by key or position)
    NotOpen = 37,        // File Not Open
    DupKey = 40,         // Creates Duplicate Key
    BadKeys = 46,        // Key Files Must Be Rebuilt
    BadLayout = 47,      // Invalid Record Declaration
    AlreadyOpen = 52,    // File Already Open
    TxActive = 56,       // Transaction Already Active
    Changed = 89,        // Record Changed By Another Station
    FileSystem = 90,     // File System Error: see fileCode and fileText
};
std::string codeText(int code);

// Makes the renames and removals inside `folder` durable (fsync of the folder): after it a power
// cut cannot bring back a name the folder no longer holds. 0, or the OS error.
[[nodiscard]] int syncFolder(const std::filesystem::path& folder);

// Makes `folder` and every missing folder above it, each made durable (its parent synced) before
// the next: a file then saved in it cannot lose its folder to a power cut. 0, or the OS error.
[[nodiscard]] int makeFolders(const std::filesystem::path& folder);

// Writes all `size` bytes (at `offset`, or at the file's position when it is negative), going on
// after a short write. 0, or the OS error; a write that takes no byte and names no error is a full
// disk (ENOSPC), never whatever an earlier call left in errno.
[[nodiscard]] int writeFully(int fd, const char* data, std::size_t size, off_t offset = -1);

// A new empty file beside `target` under a name no other program uses ("name.tag-XXXXXX"),
// for building a file that is then moved into place. Empty, with the OS error, on failure.
[[nodiscard]] std::filesystem::path uniqueFileBeside(const std::filesystem::path& target, const char* tag, int& osError);

struct Error {
    int code = Ok;
    std::string text;      // codeText(code), or a more precise text
    int fileCode = 0;      // for FileSystem: the operating system's error number
    std::string fileText;  // for FileSystem: its message
    std::string keyName;   // for DupKey: the key that refused the record
};

// Sharing modes: access in the low nibble, what others are denied in the high one.
enum Mode : int {
    ReadOnly = 0x00,
    WriteOnly = 0x01,
    ReadWrite = 0x02,
    DenyAll = 0x10,
    DenyWrite = 0x20,
    DenyRead = 0x30,
    DenyNone = 0x40,
    Standard = ReadWrite | DenyWrite,  // 22h: how every data file is opened
    Shared = ReadWrite | DenyNone,     // 42h
};

class FileBase;

// The layer's state for one program: its current error and its open transaction.
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const Error& error() const { return error_; }
    int errorCode() const { return error_.code; }

    // Starts a transaction over the given open files, waiting at most timeout for the locks.
    // Until commit() or rollback() every write to those files belongs to it; commit writes
    // them all or none, across files. Only one transaction at a time (TxActive).
    // When a transaction rolls back (rollback(), or a commit that fails), each file that wrote
    // in it remembers again what it did when the transaction began: its current record, that
    // record's revision for a watched put, and its walking place. So a save or delete can be
    // tried again as it was. Record buffers keep what the program put there.
    // What may stop a write before it starts: run before this program writes a file outside a
    // transaction or a stream, and for every file of a transaction or a stream as it begins.
    // The program installs one that stops it while another station's move of files into that
    // file's folder is unfinished; it may throw, and nothing has changed then.
    void setBeforeWrite(std::function<void(const std::filesystem::path& file)> check)
    {
        beforeWrite_ = std::move(check);
    }
    // What is run when a commit is in its files but the sync of their folder after its commit
    // point failed (a failing disk): the commit stands, and commit() answers Ok, so nobody saves
    // again; the program tells the director that the save may not survive a power cut.
    void setAfterUnsyncedCommit(std::function<void(const Error& error, const std::filesystem::path& folder)> tell)
    {
        afterUnsyncedCommit_ = std::move(tell);
    }
    void checkBeforeWrite(const std::filesystem::path& file) const
    {
        if (beforeWrite_) beforeWrite_(file);
    }

    [[nodiscard]] int beginTransaction(const std::vector<FileBase*>& files,
                         std::chrono::milliseconds timeout = std::chrono::seconds(2));
    [[nodiscard]] int commit();
    [[nodiscard]] int rollback();  // does nothing (returns Ok) when no transaction is open
    bool inTransaction() const { return tx_ != nullptr; }

    // Reading together, from beginReading() to the matching endReading() (they nest): the first
    // read of each file takes its read lock in a read transaction of its own connection, which
    // keeps it until the reading ends, so a run of reads (a list's page) locks and checks each
    // file once and sees it as it stood at that first read; when it ends, nothing of those files
    // stays locked (a walk left running seeks again at its next step). Other programs cannot
    // write a file meanwhile: hold it around reads only, never while the user is asked something. A write, a
    // stream or a transaction of this session lets the reads go first; inside a transaction or
    // a stream nothing changes, the locks being held anyway.
    void beginReading();
    void endReading();
    void releaseReads();  // lets every held read lock go now; reads that follow take them again

    // Whole-file operations on closed files. A file that some program has open is Locked.
    [[nodiscard]] int remove(const std::filesystem::path& file);
    [[nodiscard]] int rename(const std::filesystem::path& from, const std::filesystem::path& to);
    [[nodiscard]] int copy(const std::filesystem::path& from, const std::filesystem::path& to);
    // After a copy() that failed: whether writing the copy failed (a full or failing target
    // disk, a folder that cannot be written) rather than reading its source.
    bool copyFailedOnTarget() const { return copyFailedOnTarget_; }
    [[nodiscard]] static bool exists(const std::filesystem::path& file);

    // Used by the files to report: each makes its error the current one and returns its code,
    // which a caller that only reports need not keep.
    int fail(Error e);
    int fail(int code);
    int ok();
    int failFileSystem(int osError, std::string message);
    // A write in its files whose folder sync after the commit point failed: it stands, the
    // program is told (setAfterUnsyncedCommit), and the answer is Ok.
    int toldUnsynced(Error unsynced, const std::filesystem::path& folder);

private:
    std::function<void(const std::filesystem::path&)> beforeWrite_;
    std::function<void(const Error&, const std::filesystem::path&)> afterUnsyncedCommit_;
    friend class FileBase;
    struct Transaction;
    bool inTransactionWith(const FileBase* file) const;
    // After a write that failed part-way (the current error): the transaction can only roll
    // back from then on, and its commit does so and reports that failure.
    void breakTransaction();
    void endTransaction(bool rolledBack);
    void joinReading(FileBase& file);  // at each read of a file
    Error error_;
    bool copyFailedOnTarget_ = false;
    std::unique_ptr<Transaction> tx_;
    int readingDepth_ = 0;
    std::vector<FileBase*> readers_;  // the files whose own connections hold a read transaction
};

// Reads together while it lives (Session::beginReading).
class ReadingTogether {
public:
    explicit ReadingTogether(Session& session) : session_(session) { session_.beginReading(); }
    ~ReadingTogether() { session_.endReading(); }
    ReadingTogether(const ReadingTogether&) = delete;
    ReadingTogether& operator=(const ReadingTogether&) = delete;

private:
    Session& session_;
};

// One key component's value, as the storage compares it.
struct KeyValue {
    ColumnType type = ColumnType::Integer;
    std::int64_t i = 0;
    double r = 0;
    std::string s;
    friend bool operator==(const KeyValue&, const KeyValue&) = default;
};

// A saved walking place, to restore after nested reads of the same file.
struct Place {
    const KeyDecl* key = nullptr;  // nullptr: record order
    int state = 0;
    std::vector<KeyValue> values;
    long long position = 0;
    long long current = 0;
};

class FileBase {
public:
    using Position = long long;

    FileBase(Session& session, const FileDecl& decl, const Layout& layout, void* buffer);
    virtual ~FileBase();
    FileBase(const FileBase&) = delete;
    FileBase& operator=(const FileBase&) = delete;

    const FileDecl& decl() const { return decl_; }
    const std::string& label() const { return decl_.label; }
    Session& session() const { return session_; }

    void setName(const std::filesystem::path& name) { name_ = name; }
    const std::filesystem::path& name() const { return name_; }

    // Opening. open() on an open file gives AlreadyOpen and leaves it as it is. (Opening,
    // creating, rebuilding and driver commands can be overridden to inject faults in tests.)
    [[nodiscard]] virtual int open(int mode = Standard);
    // Closing a closed file is harmless. A transaction or a stream still open on the file is
    // rolled back, and close reports it (32).
    int close();
    [[nodiscard]] bool isOpen() const;
    // Creates the file empty (replacing an existing one) and leaves it closed.
    [[nodiscard]] virtual int create();

    // Reads into the buffer.
    [[nodiscard]] int get(const KeyDecl& key);   // first record whose key equals the buffer's key values
    [[nodiscard]] int getAt(Position position);  // the record at a record position
    Position position() const { return current_; }  // of the current record, 0 when none

    // Walking.
    [[nodiscard]] int set();                           // record order, from the start
    [[nodiscard]] int set(const KeyDecl& key);         // key order, from the start (previous(): from the end)
    [[nodiscard]] int setFrom(const KeyDecl& key);     // key order, at the buffer's key values
    [[nodiscard]] int setAt(const KeyDecl& key, Position position);  // key order, at that record
    [[nodiscard]] int setAt(Position position);  // record order, at that position (the record need not exist)
    [[nodiscard]] int next();
    [[nodiscard]] int previous();
    Place savePlace() const;
    void restorePlace(const Place& place);

    // Writing the buffer.
    [[nodiscard]] int add();        // a new record; the buffer's record becomes the current one
    [[nodiscard]] int put();        // rewrite the current record
    [[nodiscard]] int erase();      // delete the current record
    // Rewrites at once the records a walk set at the buffer's key values (setFrom) would read
    // while the first `shared` components of the key keep the buffer's values: each field named
    // (a field or a group) takes the buffer's value. Records that hold those values already are
    // not rewritten. Leaves no current record.
    [[nodiscard]] int putEvery(const KeyDecl& key, std::size_t shared, std::initializer_list<std::string_view> fields);
    void watch();     // the next read is watched: a put of it fails with Changed when another
                      // program changed the record in between

    [[nodiscard]] long long records();                  // in the file
    [[nodiscard]] long long records(const KeyDecl& key);  // in the key (an optional key leaves some out)

    [[nodiscard]] int stream();  // bulk writes: one transaction that only flush() commits
    [[nodiscard]] int flush();
    // While a stream or a session transaction holds the file's writes: they wait for the
    // flush or the commit of whoever opened it.
    bool writesHeld() const;
    [[nodiscard]] virtual int buildKeys();  // drop and rebuild every declared key
    [[nodiscard]] int pack();       // reclaim space; record positions are kept
    // Driver commands: "Recover=n" (wait up to n seconds for a lock), "QUICKSCAN=on|off" (a hint).
    [[nodiscard]] virtual int send(std::string_view command);

    void clearBuffer();

    // Counts what this object did that may change the records it reads: writes, a rollback
    // after writes, a create. Whoever keeps decoded records beside the file compares it to
    // know whether they still stand (what other programs write is not counted).
    unsigned long long changeCount() const { return changes_; }

    struct Impl;  // storage details, opaque outside the layer

protected:
    const Layout& layout_;
    void* buffer_;

private:
    friend class Session;
    // What the file remembers of its records, kept when a transaction begins and put back
    // when it rolls back after the file wrote.
    void keepMemory();
    void endMemory(bool rolledBack);
    int walk(int direction);
    Session& session_;
    const FileDecl& decl_;
    std::filesystem::path name_;
    Position current_ = 0;
    unsigned long long changes_ = 0;
    std::unique_ptr<Impl> impl_;
};

// A keyed file whose record buffer is `rec`.
template <class R>
class KeyedFile : public FileBase {
public:
    KeyedFile(Session& session, const FileDecl& decl) : FileBase(session, decl, layoutOf<R>(), &rec) {}

    R rec{};
};

}  // namespace kf
