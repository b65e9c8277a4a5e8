#include "damaged_field.h"
#include "keyed_file_impl.h"
#include "schema.h"
#include "super_journals.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace kf {
namespace {

constexpr std::chrono::milliseconds defaultBusyWait{2000};

// Binds a record's columns as statement parameters 1..n.
class ParamSink final : public ColumnSink {
public:
    explicit ParamSink(sqlite3_stmt* s) : s_(s) {}
    void putInt(int col, std::int64_t v) override { sqlite3_bind_int64(s_, col + 1, v); }
    void putReal(int col, double v) override { sqlite3_bind_double(s_, col + 1, v); }
    void putText(int col, std::string_view v) override
    {
        // The text lives in the record buffer until the statement has run.
        sqlite3_bind_text(s_, col + 1, v.data(), int(v.size()), SQLITE_STATIC);
    }
    void putBlob(int col, std::span<const unsigned char> v) override
    {
        sqlite3_bind_blob(s_, col + 1, v.data(), int(v.size()), SQLITE_TRANSIENT);
    }

private:
    sqlite3_stmt* s_;
};

// Reads a result row's record columns, which follow _pos and _rev.
class RowSource final : public ColumnSource {
public:
    explicit RowSource(sqlite3_stmt* s) : s_(s) {}
    std::int64_t getInt(int col) override { return sqlite3_column_int64(s_, col + 2); }
    double getReal(int col) override { return sqlite3_column_double(s_, col + 2); }
    bool holds(int col, ColumnType type) override
    {
        const int stored = sqlite3_column_type(s_, col + 2);
        switch (type) {
        case ColumnType::Integer: return stored == SQLITE_INTEGER;
        case ColumnType::Real: return stored == SQLITE_INTEGER || stored == SQLITE_FLOAT;
        case ColumnType::Text: return stored == SQLITE_TEXT;
        case ColumnType::Blob: return stored == SQLITE_BLOB;
        }
        return false;
    }
    std::string_view getText(int col) override
    {
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(s_, col + 2));
        return p ? std::string_view(p, std::size_t(sqlite3_column_bytes(s_, col + 2))) : std::string_view();
    }
    std::span<const unsigned char> getBlob(int col) override
    {
        auto p = static_cast<const unsigned char*>(sqlite3_column_blob(s_, col + 2));
        return p ? std::span(p, std::size_t(sqlite3_column_bytes(s_, col + 2))) : std::span<const unsigned char>();
    }

private:
    sqlite3_stmt* s_;
};

// Captures one field's value as the storage sees it.
class ValueSink final : public ColumnSink {
public:
    KeyValue value;
    void putInt(int, std::int64_t v) override { value = KeyValue{ColumnType::Integer, v, 0, {}}; }
    void putReal(int, double v) override { value = KeyValue{ColumnType::Real, 0, v, {}}; }
    void putText(int, std::string_view v) override { value = KeyValue{ColumnType::Text, 0, 0, std::string(v)}; }
    void putBlob(int, std::span<const unsigned char>) override { value = KeyValue{ColumnType::Blob, 0, 0, {}}; }
};

void bindValue(sqlite3_stmt* s, int index, const KeyValue& v)
{
    switch (v.type) {
    case ColumnType::Integer: sqlite3_bind_int64(s, index, v.i); break;
    case ColumnType::Real: sqlite3_bind_double(s, index, v.r); break;
    case ColumnType::Text: sqlite3_bind_text(s, index, v.s.data(), int(v.s.size()), SQLITE_TRANSIENT); break;
    case ColumnType::Blob: sqlite3_bind_zeroblob(s, index, 0); break;
    }
}

bool isBlank(const KeyValue& v)
{
    switch (v.type) {
    case ColumnType::Integer: return v.i == 0;
    case ColumnType::Real: return v.r == 0;
    case ColumnType::Text: return v.s.empty();
    case ColumnType::Blob: return true;
    }
    return true;
}

int keyIndex(const FileDecl& decl, const KeyDecl* key)
{
    if (!key) return int(decl.keys.size());
    for (std::size_t i = 0; i < decl.keys.size(); ++i)
        if (decl.keys[i] == key) return int(i);
    return -1;
}

// Whether the folder's disk has no room for a new file: no block or no file entry left.
bool noRoomIn(const std::filesystem::path& folder)
{
    struct statvfs st {};
    return ::statvfs(folder.c_str(), &st) == 0 && (st.f_bavail == 0 || (st.f_files > 0 && st.f_favail == 0));
}

}  // namespace

// ---- errors -----------------------------------------------------------------------------

int sqliteFailure(Session& session, sqlite3* db, int rc)
{
    if (rc == SQLITE_READONLY_ROLLBACK)
        return session.fail(Error{FileSystem, codeText(FileSystem), rc,
                                  "A write to this file was interrupted and waits to be rolled back by a program "
                                  "that may write the file",
                                  {}});
    switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return session.fail(Locked);
    case SQLITE_READONLY: return session.fail(AccessDenied);
    default: break;
    }
    int os = db ? sqlite3_system_errno(db) : 0;
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // SQLite keeps no system error for a full disk, and the last one it reads back belongs to
    // whatever call came after (a missing journal's "No such file or directory").
    if ((rc & 0xFF) == SQLITE_FULL) os = ENOSPC;
    // SQLite retries a journal it could not create by opening it without creating it, so what it
    // keeps is that retry's "No such file or directory", never why the create failed. While the
    // file itself is there that would be wrong: a full disk is told as such, any other cause in
    // SQLite's words alone.
    if ((rc & 0xFF) == SQLITE_CANTOPEN && os == ENOENT && db) {
        const char* file = sqlite3_db_filename(db, "main");
        std::error_code ec;
        if (file && *file && std::filesystem::exists(file, ec))
            os = noRoomIn(std::filesystem::path(file).parent_path()) ? ENOSPC : 0;
    }
    if (os != 0 && ((rc & 0xFF) == SQLITE_IOERR || (rc & 0xFF) == SQLITE_CANTOPEN || (rc & 0xFF) == SQLITE_FULL))
        return session.fail(Error{FileSystem, codeText(FileSystem), os, std::strerror(os) + (": " + text), {}});
    return session.fail(Error{FileSystem, codeText(FileSystem), rc, text, {}});
}

// A write that committed by itself (SQLite's own transaction, or the outermost savepoint's
// release) answered IOERR_DIR_FSYNC: SQLite removed the journal before the folder's sync failed,
// so the file holds the write and its roll-back finds nothing to undo. It stands and is told,
// never answered as a failed save that the director would make again.
static int standsUnsynced(Session& session, sqlite3* db, const std::filesystem::path& file)
{
    static_cast<void>(sqliteFailure(session, db, SQLITE_IOERR_DIR_FSYNC));  // kept as the error told
    const Error unsynced = session.error();
    // A release that failed to commit leaves the connection outside autocommit, and every write
    // after it would wait in a transaction nobody commits: this ends it, undoing nothing.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return session.toldUnsynced(unsynced, file.parent_path());
}

std::filesystem::path journalOf(const std::filesystem::path& file)
{
    std::filesystem::path j = file;
    j += "-journal";
    return j;
}

int writeFully(int fd, const char* data, std::size_t size, off_t offset)
{
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = offset < 0 ? ::write(fd, data + done, size - done)
                                     : ::pwrite(fd, data + done, size - done, offset + off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        done += std::size_t(n);
    }
    return 0;
}

std::filesystem::path uniqueFileBeside(const std::filesystem::path& target, const char* tag, int& osError)
{
    std::string name = target.string() + "." + tag + "-XXXXXX";
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        osError = errno;
        return {};
    }
    // mkstemp makes the file private; a data file gets the permissions SQLite gives the files
    // it creates.
    mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0644 & ~mask) != 0) {
        osError = errno;
        ::close(fd);
        ::unlink(name.c_str());
        return {};
    }
    ::close(fd);
    return name;
}

int makeDurable(sqlite3* db, const std::string& schemaName)
{
    return sqlite3_exec(db, ("PRAGMA " + schema::quote(schemaName) + ".synchronous = EXTRA").c_str(), nullptr, nullptr,
                        nullptr);
}

int rollBackHotJournal(Session& session, const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, int(defaultBusyWait.count()));
        // SQLite quietly opens a file it may not write read-only; the read then fails as above.
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    int code = rc == SQLITE_OK ? Ok : sqliteFailure(session, db, rc);
    if (code == FileSystem && rc != SQLITE_READONLY_ROLLBACK) {
        Error e = session.error();
        e.fileText = "A write to this file was interrupted and could not be rolled back: " + e.fileText;
        code = session.fail(std::move(e));
    }
    sqlite3_close(db);
    return code;
}

// ---- connection and statements -----------------------------------------------------------

void FileBase::Impl::finalizeStatements()
{
    live = nullptr;
    liveDirection = 0;
    for (sqlite3_stmt*& s : statements) {
        if (s) sqlite3_finalize(s);
        s = nullptr;
    }
}

void FileBase::Impl::resetLive()
{
    if (live) sqlite3_reset(live);
    live = nullptr;
    liveDirection = 0;
}

void FileBase::Impl::route(sqlite3* to, const std::string& schema, const std::string& label)
{
    finalizeStatements();
    db = to;
    schemaName = schema;
    table = schema::quote(schema) + "." + schema::quote(label);
    this->label = label;
}

void FileBase::Impl::runOnHost()
{
    if (!host || db == host->own) return;
    resetLive();
    std::swap(statements, parked);
    db = host->own;
    schemaName = hostSchema;
    table = schema::quote(hostSchema) + "." + schema::quote(label);
}

void FileBase::Impl::runOnOwn()
{
    if (db == own) return;
    resetLive();
    std::swap(statements, parked);
    db = own;
    schemaName = "main";
    table = schema::quote("main") + "." + schema::quote(label);
}

void FileBase::Impl::leaveHost()
{
    if (!host) return;
    runOnOwn();
    for (sqlite3_stmt* s : parked)
        if (s) sqlite3_finalize(s);
    parked.clear();
    const std::string detach = "DETACH DATABASE " + schema::quote(hostSchema);
    sqlite3_exec(host->own, detach.c_str(), nullptr, nullptr, nullptr);
    std::erase(host->guests, this);
    host = nullptr;
    hostSchema.clear();
}

void FileBase::Impl::dropGuests()
{
    while (!guests.empty()) guests.back()->leaveHost();
}

FileBase::FileBase(Session& session, const FileDecl& decl, const Layout& layout, void* buffer)
    : layout_(layout), buffer_(buffer), session_(session), decl_(decl), impl_(std::make_unique<Impl>())
{
}

FileBase::~FileBase()
{
    close();
}

void FileBase::keepMemory()
{
    Impl& im = *impl_;
    im.kept = Impl::Memory{current_, im.currentRevision, im.watchNext, im.watched, im.key, im.state, im.values, im.pos};
    im.wroteInTransaction = false;
}

void FileBase::endMemory(bool rolledBack)
{
    Impl& im = *impl_;
    if (rolledBack && im.kept && im.wroteInTransaction) {
        ++changes_;
        // Records read without writing are as stored and stay remembered; a write's memory
        // (a new revision, an erased or added record) went with the rollback.
        const Impl::Memory& m = *im.kept;
        im.resetLive();
        current_ = m.current;
        im.currentRevision = m.currentRevision;
        im.watchNext = m.watchNext;
        im.watched = m.watched;
        im.key = m.key;
        im.state = m.state;
        im.values = m.values;
        im.pos = m.pos;
    }
    im.kept.reset();
    im.wroteInTransaction = false;
    im.dropImages();  // out of the hold another program may write the records
}

bool FileBase::isOpen() const
{
    return impl_->own != nullptr;
}

void FileBase::clearBuffer()
{
    for (const Column& c : layout_.columns) c.clear(static_cast<char*>(buffer_) + c.offset);
}

namespace {

struct Prepared {
    sqlite3_stmt* stmt = nullptr;
    int rc = SQLITE_OK;
};

}  // namespace

// A statement in its slot, prepared on first use for the connection the file runs on.
// A statement all of whose parameters its caller binds again keeps its old bindings until then
// (`clear` false).
template <class MakeSql>
static Prepared prepared(FileBase::Impl& im, std::size_t slot, MakeSql&& sql, bool clear = true)
{
    if (slot >= im.statements.size()) im.statements.resize(slot + 1, nullptr);
    sqlite3_stmt*& s = im.statements[slot];
    if (!s) {
        std::string text = sql();
        int rc = sqlite3_prepare_v3(im.db, text.c_str(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        if (rc != SQLITE_OK) {
            s = nullptr;
            return {nullptr, rc};
        }
    } else {
        sqlite3_reset(s);
        if (clear) sqlite3_clear_bindings(s);
    }
    return {s, SQLITE_OK};
}

static std::string selectAtStatement(const FileBase::Impl& im, const Layout& layout)
{
    return "SELECT " + schema::selectList(layout) + " FROM " + im.table + " WHERE _pos = ?1";
}

static std::size_t keySlot(int keyIdx, int sub)
{
    return std::size_t(SlotFixedCount) + std::size_t(keyIdx) * KeySlotCount + std::size_t(sub);
}

// The next record position as stored, and storing the one after it.
static int readNextPosition(FileBase::Impl& im, Session& session, long long& position)
{
    Prepared p = prepared(im, SlotReadNext, [&] { return "SELECT pos FROM " + schema::quote(im.schemaName) + "._next"; });
    if (!p.stmt) return sqliteFailure(session, im.db, p.rc);
    int rc = sqlite3_step(p.stmt);
    position = rc == SQLITE_ROW ? sqlite3_column_int64(p.stmt, 0) : 0;
    sqlite3_reset(p.stmt);
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? session.fail(BadLayout) : sqliteFailure(session, im.db, rc);
    return Ok;
}

int writeNextPosition(FileBase::Impl& im, Session& session, long long position)
{
    Prepared p = prepared(im, SlotWriteNext, [&] { return "UPDATE " + schema::quote(im.schemaName) + "._next SET pos = ?1"; });
    if (!p.stmt) return sqliteFailure(session, im.db, p.rc);
    sqlite3_bind_int64(p.stmt, 1, position);
    int rc = sqlite3_step(p.stmt);
    sqlite3_reset(p.stmt);
    return rc == SQLITE_DONE ? Ok : sqliteFailure(session, im.db, rc);
}

// ---- opening ------------------------------------------------------------------------------

namespace {

int execAll(sqlite3* db, const std::vector<std::string>& statements)
{
    for (const std::string& s : statements) {
        int rc = sqlite3_exec(db, s.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

// Checks that the stored file is this file's declaration: 0, 47 or 46 (or a SQLite code < 0).
struct SchemaCheck {
    int code = Ok;
    std::string text;
    int sqliteCode = SQLITE_OK;
};

// What opening expects, built once per file object.
void expectLayout(FileBase::Impl& im, const FileDecl& decl, const Layout& layout)
{
    if (!im.signature.empty()) return;
    im.signature = schema::layoutSignature(decl, layout);
    im.indexSql.clear();
    for (const KeyDecl* k : decl.keys) im.indexSql.push_back(schema::createIndex(decl, layout, *k));
}

// A file shorter than its own header says it is has lost pages. The header is read, and the
// size asked, through the descriptor SQLite holds, while a read of the file holds its lock, so
// neither can be another writer's half. A header whose page count SQLite would not trust (its
// version number differs from its change counter) counts no pages: SQLite then takes the
// count from the size, which cannot be short of itself.
bool truncated(sqlite3* db)
{
    sqlite3_file* file = nullptr;
    unsigned char header[100];
    sqlite3_int64 size = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods ||
        file->pMethods->xRead(file, header, sizeof header, 0) != SQLITE_OK ||
        file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return false;
    auto bigEndian = [&](int at, int bytes) {
        sqlite3_int64 v = 0;
        for (int i = 0; i < bytes; ++i) v = (v << 8) | header[at + i];
        return v;
    };
    const sqlite3_int64 pageSize = bigEndian(16, 2) == 1 ? 65536 : bigEndian(16, 2);
    const sqlite3_int64 pages = bigEndian(24, 4) == bigEndian(92, 4) ? bigEndian(28, 4) : 0;
    return size < pages * pageSize;
}

// The file's tables, indexes and stored layout, read in one statement while it holds the file's
// read lock (a file without the layout table fails to prepare it, and is then told apart by the
// plain list of its tables); `truncatedToo` also measures the file against its header there.
SchemaCheck checkSchema(sqlite3* db, FileBase::Impl& im, const FileDecl& decl, const Layout& layout, bool keysToo,
                        bool truncatedToo = false)
{
    expectLayout(im, decl, layout);
    SchemaCheck r;
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name, sql, (SELECT signature FROM _layout LIMIT 1) FROM sqlite_master",
                                -1, &s, nullptr);
    const bool withLayout = rc == SQLITE_OK;
    if (!withLayout && (rc & 0xFF) == SQLITE_ERROR)
        rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master", -1, &s, nullptr);
    bool table = false, layoutTable = false, next = false, shortFile = false;
    std::string stored;
    std::vector<std::pair<std::string, std::string>> indexes;
    if (rc == SQLITE_OK) {
        bool first = true;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            if (first && truncatedToo) shortFile = truncated(db);
            if (first && withLayout && sqlite3_column_type(s, 3) == SQLITE_TEXT)
                stored = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
            first = false;
            std::string type = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            std::string name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            auto sqlText = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            if (type == "table" && name == decl.label) table = true;
            if (type == "table" && name == "_layout") layoutTable = true;
            if (type == "table" && name == "_next") next = true;
            if (type == "index") indexes.emplace_back(name, sqlText ? sqlText : "");
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_OK) {
        int prim = rc & 0xFF;
        if (prim == SQLITE_NOTADB || prim == SQLITE_CORRUPT) {
            r.code = BadLayout;
            r.text = std::string(codeText(BadLayout)) + ": " + sqlite3_errstr(rc);
        } else {
            r.sqliteCode = rc;
        }
        return r;
    }
    if (!table || !layoutTable || !next) {
        r.code = BadLayout;
        r.text = codeText(BadLayout) + ": the file holds no " + decl.label + " records";
        return r;
    }
    if (stored != im.signature) {
        r.code = BadLayout;
        r.text = codeText(BadLayout) + ": the stored record layout differs from " + decl.label + "'s";
        return r;
    }
    if (keysToo) {
        for (std::size_t i = 0; i < decl.keys.size(); ++i) {
            const KeyDecl* k = decl.keys[i];
            const std::string& want = im.indexSql[i];
            bool found = false;
            for (auto& [name, sqlText] : indexes)
                if (name == schema::indexName(*k)) found = sqlText == want;
            if (!found) {
                r.code = BadKeys;
                r.text = codeText(BadKeys) + ": " + k->name;
                return r;
            }
        }
    }
    if (shortFile) {
        r.code = BadLayout;
        r.text = codeText(BadLayout) + ": the file is shorter than it should be (truncated)";
    }
    return r;
}

}  // namespace

int FileBase::open(int mode)
{
    Impl& im = *impl_;
    if (im.own) return session_.fail(AlreadyOpen);
    if (name_.empty()) return session_.fail(NoFile);
    Error err;
    int access = mode & 0x0F;
    // Before the file is held: that holds every file of the commit against other programs, as
    // long as the file itself would be waited for ("Recover").
    if (int e = RollBackMovedCommit(session_, name_, std::max(im.lockWait, defaultBusyWait)); e != Ok) return e;
    if (int e = im.claim.acquire(name_, mode, im.lockWait, err); e != Ok) return session_.fail(err);
    int flags = (access == ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    sqlite3* db = nullptr;
    SchemaCheck check;
    int unsynced = Ok;  // the failure of the pragma that makes every write reach the disk
    for (bool rolledBack = false;;) {
        int rc = sqlite3_open_v2(name_.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            int code = sqliteFailure(session_, db, rc);
            sqlite3_close(db);
            im.claim.release();
            return code;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, int(std::max(im.lockWait, defaultBusyWait).count()));
        // The pragma reads the file first: one that is damaged, or that a killed writer left,
        // fails it as it fails the check, which says what is wrong.
        const int synced = makeDurable(db);
        unsynced = synced == SQLITE_OK ? Ok : sqliteFailure(session_, db, synced);
        check = checkSchema(db, im, decl_, layout_, true, true);
        // A read-only open cannot undo what a killed writer left; a brief read-write one can.
        if (check.sqliteCode != SQLITE_READONLY_ROLLBACK || rolledBack) break;
        sqlite3_close(db);
        db = nullptr;
        if (int e = rollBackHotJournal(session_, name_); e != Ok) {
            im.claim.release();
            return e;
        }
        rolledBack = true;
    }
    if (check.code != Ok || check.sqliteCode != SQLITE_OK || unsynced != Ok) {
        int code = check.code != Ok               ? session_.fail(Error{check.code, check.text, 0, {}, {}})
                   : check.sqliteCode != SQLITE_OK ? sqliteFailure(session_, db, check.sqliteCode)
                                                   : unsynced;  // the session keeps its error
        sqlite3_close(db);
        im.claim.release();
        return code;
    }
    im.own = db;
    im.mode = mode;
    im.readOnly = access == ReadOnly;
    im.route(db, "main", decl_.label);
    im.key = nullptr;
    im.state = Unpositioned;
    current_ = 0;
    return session_.ok();
}

int FileBase::close()
{
    Impl& im = *impl_;
    if (!im.own) return session_.ok();
    int result = Ok;
    Error failure;
    if (session_.tx_ && session_.inTransactionWith(this)) {
        static_cast<void>(session_.rollback());  // it always ends the transaction
        result = Locked;
        failure = Error{Locked, "A transaction was open on " + decl_.label + " when it was closed; it was rolled back", 0, {}, {}};
    }
    if (im.reading) session_.releaseReads();
    im.leaveHost();
    im.dropGuests();
    im.finalizeStatements();
    if (im.streaming) {
        // Only flush commits a stream: one left open (a halt or an early return in the middle
        // of a bulk write) keeps nothing of its batch.
        sqlite3_exec(im.own, "ROLLBACK", nullptr, nullptr, nullptr);
        ++changes_;
        im.streaming = false;
        im.dropImages();
        im.nextPosition = 0;
        result = Locked;
        failure = Error{Locked, "A stream was open on " + decl_.label + " when it was closed; it was rolled back", 0, {}, {}};
    }
    sqlite3_close(im.own);
    im.own = nullptr;
    im.db = nullptr;
    im.dropImages();
    im.claim.release();
    im.state = Unpositioned;
    im.watched = im.watchNext = false;
    current_ = 0;
    return result == Ok ? session_.ok() : session_.fail(failure);
}

int FileBase::create()
{
    if (impl_->own) return session_.fail(AlreadyOpen);
    if (name_.empty()) return session_.fail(NoFile);
    if (SharingClaim::inUse(name_)) return session_.fail(Locked);
    ++changes_;
    const bool replacing = Session::exists(name_);
    // Built beside the target under a name of its own and moved into place, so a failed create
    // leaves no half-made file and two programs creating the same file never share one.
    int osError = 0;
    const std::filesystem::path temp = uniqueFileBeside(name_, "creating", osError);
    if (temp.empty()) return session_.failFileSystem(osError, std::strerror(osError));
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        rc = makeDurable(db);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = execAll(db, schema::createStatements(decl_, layout_));
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    std::error_code ec;
    if (rc != SQLITE_OK) {
        int code = sqliteFailure(session_, db, rc);
        sqlite3_close(db);
        std::filesystem::remove(temp, ec);
        return code;
    }
    sqlite3_close(db);
    if (!replacing) {
        // A journal with no file is left from a file removed without it: it must never be
        // applied to the new one.
        if (!Session::exists(name_)) std::filesystem::remove(journalOf(name_), ec);
        // The file was missing, and another program may be creating it at this moment: the
        // first one finished is put in place, and the others leave it there.
        if (::link(temp.c_str(), name_.c_str()) == 0 || errno == EEXIST) {
            std::filesystem::remove(temp, ec);
            if (int e = syncFolder(name_.parent_path()); e != 0) return session_.failFileSystem(e, std::strerror(e));
            return session_.ok();
        }
        // A file system without hard links: the rename below.
    }
    // Another program may have opened the file while this one was built: it stays.
    if (SharingClaim::inUse(name_)) {
        std::filesystem::remove(temp, ec);
        return session_.fail(Locked);
    }
    // A journal left beside the old file must never be applied to the new one.
    std::filesystem::remove(journalOf(name_), ec);
    if (::rename(temp.c_str(), name_.c_str()) != 0) {
        int e = errno;
        std::filesystem::remove(temp, ec);
        return session_.failFileSystem(e, std::strerror(e));
    }
    // The file is made only once its name is durable.
    if (int e = syncFolder(name_.parent_path()); e != 0) return session_.failFileSystem(e, std::strerror(e));
    return session_.ok();
}

// ---- reading ------------------------------------------------------------------------------

namespace {

std::vector<KeyValue> keyValuesOf(const Layout& layout, const KeyDecl* key, const void* buffer)
{
    std::vector<KeyValue> values;
    if (!key) return values;
    ValueSink sink;
    for (const KeyPart& p : key->parts) {
        const Column& c = layout.columns[std::size_t(layout.columnIndex(p.field))];
        c.store(static_cast<const char*>(buffer) + c.offset, sink, 0);
        values.push_back(sink.value);
    }
    return values;
}

}  // namespace

// Keeps the stored values of the row the statement stands on (its columns after _pos, _rev).
static void keepImage(FileBase::Impl::RowImage& image, sqlite3_stmt* s, std::size_t columns, long long position)
{
    image.bytes.clear();
    image.at.clear();
    for (std::size_t i = 0; i < columns; ++i) {
        const int col = int(i) + 2;
        const int type = sqlite3_column_type(s, col);
        image.at.push_back(image.bytes.size());
        image.bytes.push_back(char(type));
        if (type == SQLITE_INTEGER) {
            const std::int64_t v = sqlite3_column_int64(s, col);
            image.bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
        } else if (type == SQLITE_FLOAT) {
            const double v = sqlite3_column_double(s, col);
            image.bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
        } else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
            const void* p = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(s, col)) : sqlite3_column_blob(s, col);
            const std::size_t n = std::size_t(sqlite3_column_bytes(s, col));
            if (n > 0) image.bytes.append(static_cast<const char*>(p), n);
        }
    }
    image.at.push_back(image.bytes.size());
    image.position = position;
}

// How the damage error of a read names its field; DamagedFieldOf reads it back.
constexpr std::string_view damagedFieldMark = " holds a value that does not fit ";

std::optional<DamagedField> DamagedFieldOf(const Error& error)
{
    const std::size_t mark = error.text.find(damagedFieldMark);
    if (error.code != BadLayout || mark == std::string::npos) return std::nullopt;
    const std::string_view rest = std::string_view(error.text).substr(mark + damagedFieldMark.size());
    const std::size_t value = rest.find(" (");
    if (value == std::string_view::npos) return DamagedField{std::string(rest), {}};
    return DamagedField{std::string(rest.substr(0, value)),
                        std::string(rest.substr(value + 2, rest.size() - value - 3))};
}

// Loads the row the statement stands on into the buffer and makes it the current record.
// A stored value that does not fit its field is damage, reported with the field (47); the
// record does not become the current one.
static int takeRow(FileBase::Impl& im, Session& session, const FileDecl& decl, const Layout& layout, void* buffer,
                   sqlite3_stmt* s, long long& current)
{
    RowSource src(s);
    for (std::size_t i = 0; i < layout.columns.size(); ++i) {
        const Column& c = layout.columns[i];
        if (c.load(static_cast<char*>(buffer) + c.offset, src, int(i))) continue;
        // The stored value is shown when it is readable text: never bytes that are not.
        std::string stored;
        if (c.type != ColumnType::Blob && sqlite3_column_type(s, int(i) + 2) != SQLITE_BLOB) {
            auto t = reinterpret_cast<const char*>(sqlite3_column_text(s, int(i) + 2));
            const std::string_view text(t ? t : "", std::size_t(sqlite3_column_bytes(s, int(i) + 2)));
            const bool readable = text::isUtf8(text) && text::length(text) <= 80 &&
                                  std::none_of(text.begin(), text.end(), [](char ch) { return (unsigned char)ch < 0x20; });
            if (readable) stored = " (" + std::string(text) + ")";
        }
        return session.fail(Error{BadLayout,
                                  codeText(BadLayout) + ": " + decl.label + " record " +
                                      std::to_string(sqlite3_column_int64(s, 0)) + std::string(damagedFieldMark) +
                                      c.name + stored,
                                  0, {}, {}});
    }
    current = sqlite3_column_int64(s, 0);
    im.image.position = 0;
    if (im.keepImages) keepImage(im.image, s, layout.columns.size(), current);
    im.currentRevision = sqlite3_column_int64(s, 1);
    im.watched = im.watchNext;
    im.watchNext = false;
    im.values = keyValuesOf(layout, im.key, buffer);
    im.pos = current;
    im.state = AfterRecord;
    return session.ok();
}

int FileBase::get(const KeyDecl& key)
{
    Impl& im = *impl_;
    if (!im.own) return session_.fail(NotOpen);
    int k = keyIndex(decl_, &key);
    if (k < 0) return session_.fail(Error{NotFound, "The key " + key.name + " does not belong to " + decl_.label, 0, {}, {}});
    std::vector<KeyValue> values = keyValuesOf(layout_, &key, buffer_);
    if (key.optional()) {
        bool allBlank = true;
        for (const KeyValue& v : values) allBlank = allBlank && isBlank(v);
        if (allBlank) return session_.fail(NotFound);
    }
    im.resetLive();
    session_.joinReading(*this);
    Prepared p = prepared(im, keySlot(k, KeyGet), [&] { return schema::getStatement(im.table, layout_, key); });
    if (!p.stmt) return sqliteFailure(session_, im.db, p.rc);
    for (std::size_t i = 0; i < values.size(); ++i) bindValue(p.stmt, int(i + 1), values[i]);
    int rc = sqlite3_step(p.stmt);
    if (rc == SQLITE_ROW) {
        int taken = takeRow(im, session_, decl_, layout_, buffer_, p.stmt, current_);
        sqlite3_reset(p.stmt);
        return taken;
    }
    sqlite3_reset(p.stmt);
    if (rc == SQLITE_DONE) return session_.fail(NotFound);
    return sqliteFailure(session_, im.db, rc);
}

int FileBase::getAt(Position position)
{
    Impl& im = *impl_;
    if (!im.own) return session_.fail(NotOpen);
    im.resetLive();
    session_.joinReading(*this);
    Prepared p = prepared(im, SlotGetAt, [&] { return selectAtStatement(im, layout_); });
    if (!p.stmt) return sqliteFailure(session_, im.db, p.rc);
    sqlite3_bind_int64(p.stmt, 1, position);
    int rc = sqlite3_step(p.stmt);
    if (rc == SQLITE_ROW) {
        int taken = takeRow(im, session_, decl_, layout_, buffer_, p.stmt, current_);
        sqlite3_reset(p.stmt);
        return taken;
    }
    sqlite3_reset(p.stmt);
    if (rc == SQLITE_DONE) return session_.fail(NotFound);
    return sqliteFailure(session_, im.db, rc);
}

// ---- walking ------------------------------------------------------------------------------

int FileBase::set()
{
    Impl& im = *impl_;
    im.resetLive();
    im.key = nullptr;
    im.state = Unpositioned;
    im.values.clear();
    return isOpen() ? session_.ok() : session_.fail(NotOpen);
}

int FileBase::set(const KeyDecl& key)
{
    Impl& im = *impl_;
    if (keyIndex(decl_, &key) < 0)
        return session_.fail(Error{NotFound, "The key " + key.name + " does not belong to " + decl_.label, 0, {}, {}});
    im.resetLive();
    im.key = &key;
    im.state = Unpositioned;
    im.values.clear();
    return isOpen() ? session_.ok() : session_.fail(NotOpen);
}

int FileBase::setFrom(const KeyDecl& key)
{
    if (int e = set(key); e != Ok) return e;
    Impl& im = *impl_;
    im.values = keyValuesOf(layout_, &key, buffer_);
    im.state = AtValues;
    return session_.ok();
}

int FileBase::setAt(const KeyDecl& key, Position position)
{
    if (int e = set(key); e != Ok) return e;
    Impl& im = *impl_;
    // The record's key values, read without touching the buffer.
    std::string cols;
    for (const KeyPart& p : key.parts) cols += (cols.empty() ? "" : ", ") + schema::quote(p.field);
    sqlite3_stmt* s = nullptr;
    std::string sql = "SELECT " + cols + " FROM " + im.table + " WHERE _pos = ?1";
    session_.joinReading(*this);
    int rc = sqlite3_prepare_v2(im.db, sql.c_str(), -1, &s, nullptr);
    if (rc != SQLITE_OK) return sqliteFailure(session_, im.db, rc);
    sqlite3_bind_int64(s, 1, position);
    rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) {
        sqlite3_finalize(s);
        return rc == SQLITE_DONE ? session_.fail(NotFound) : sqliteFailure(session_, im.db, rc);
    }
    im.values.clear();
    for (std::size_t i = 0; i < key.parts.size(); ++i) {
        const Column& c = layout_.columns[std::size_t(layout_.columnIndex(key.parts[i].field))];
        KeyValue v;
        v.type = c.type;
        if (c.type == ColumnType::Integer) v.i = sqlite3_column_int64(s, int(i));
        if (c.type == ColumnType::Real) v.r = sqlite3_column_double(s, int(i));
        if (c.type == ColumnType::Text) {
            auto t = reinterpret_cast<const char*>(sqlite3_column_text(s, int(i)));
            v.s = t ? t : "";
        }
        im.values.push_back(std::move(v));
    }
    sqlite3_finalize(s);
    im.pos = position;
    im.state = AtRecord;
    return session_.ok();
}

int FileBase::setAt(Position position)
{
    if (int e = set(); e != Ok) return e;
    Impl& im = *impl_;
    im.pos = position;
    im.state = AtRecord;
    return session_.ok();
}

Place FileBase::savePlace() const
{
    const Impl& im = *impl_;
    return Place{im.key, int(im.state), im.values, im.pos, current_};
}

void FileBase::restorePlace(const Place& place)
{
    Impl& im = *impl_;
    im.resetLive();
    im.key = place.key;
    im.state = WalkState(place.state);
    im.values = place.values;
    im.pos = place.position;
    current_ = place.current;
}

int FileBase::walk(int direction)
{
    Impl& im = *impl_;
    Session& session = session_;
    const FileDecl& decl = decl_;
    const Layout& layout = layout_;
    void* buffer = buffer_;
    long long& current = current_;
    if (!im.own) return session.fail(NotOpen);
    // Runs piece `piece` of the walk from where it stands.
    auto startPiece = [&](int piece) {
        im.resetLive();
        const bool backward = direction < 0;
        const int k = keyIndex(decl, im.key);
        const int sub = KeySeekFirst + ((backward ? 4 : 0) + int(im.state)) * schema::MaxWalkPieces + piece;
        const WalkState state = im.state;
        const KeyDecl* key = im.key;
        Prepared p = prepared(im, keySlot(k, sub),
                              [&] { return schema::walkStatement(im.table, layout, key, state, backward, piece); });
        if (!p.stmt) return sqliteFailure(session, im.db, p.rc);
        if (state != Unpositioned) {
            const int named = sqlite3_bind_parameter_count(p.stmt);
            for (std::size_t i = 0; i < im.values.size() && int(i) < named; ++i) bindValue(p.stmt, int(i + 1), im.values[i]);
            if (state != AtValues && int(im.values.size()) < named)
                sqlite3_bind_int64(p.stmt, int(im.values.size() + 1), im.pos);
        }
        im.live = p.stmt;
        im.liveDirection = direction;
        im.livePiece = piece;
        return int(Ok);
    };
    if (!(im.live && im.liveDirection == direction)) {
        session.joinReading(*this);
        im.liveFrom = im.state;
        if (const int e = startPiece(0); e != Ok) return e;
    }
    for (;;) {
        const int rc = sqlite3_step(im.live);
        if (rc == SQLITE_ROW) {
            int taken = takeRow(im, session, decl, layout, buffer, im.live, current);
            // A walk stops at a damaged record: it stays where it was, so it is met again.
            if (taken != Ok) im.resetLive();
            return taken;
        }
        // The next piece goes on from the last record read, which shares with the place every
        // value the next piece holds equal.
        if (rc == SQLITE_DONE && im.livePiece + 1 < schema::walkPieces(im.key, im.liveFrom)) {
            if (const int e = startPiece(im.livePiece + 1); e != Ok) return e;
            continue;
        }
        im.resetLive();
        if (rc == SQLITE_DONE) return session.fail(NoRecord);
        return sqliteFailure(session, im.db, rc);
    }
}

int FileBase::next()
{
    return walk(+1);
}

int FileBase::previous()
{
    return walk(-1);
}

// ---- writing ------------------------------------------------------------------------------

// After a write refused by a constraint: a unique key's index gives 40 with the key's name;
// anything else (a trigger, a damaged file) is 90 with SQLite's text.
static int constraintFailure(FileBase::Impl& im, Session& session, const FileDecl& decl, const Layout& layout,
                             const void* buffer, long long self, int rc)
{
    const std::string text = sqlite3_errmsg(im.db);
    if (rc == SQLITE_CONSTRAINT_UNIQUE) {
        for (const KeyDecl* k : decl.keys) {
            if (!k->unique()) continue;
            std::vector<KeyValue> values = keyValuesOf(layout, k, buffer);
            std::string sql = "SELECT 1 FROM " + im.table + " WHERE " + schema::keyMembership(layout, *k) + " AND " +
                              schema::keyEquals(layout, *k) + " AND _pos <> ?" + std::to_string(values.size() + 1) +
                              " LIMIT 1";
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(im.db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) continue;
            for (std::size_t i = 0; i < values.size(); ++i) bindValue(s, int(i + 1), values[i]);
            sqlite3_bind_int64(s, int(values.size() + 1), self);
            bool hit = sqlite3_step(s) == SQLITE_ROW;
            sqlite3_finalize(s);
            if (hit) return session.fail(Error{DupKey, codeText(DupKey) + ": " + k->name, 0, {}, k->name});
        }
    }
    return session.fail(Error{FileSystem, codeText(FileSystem), rc, text, {}});
}

int FileBase::add()
{
    Impl& im = *impl_;
    if (!im.own) return session_.fail(NotOpen);
    if (im.readOnly) return session_.fail(AccessDenied);
    if (!im.streaming && !(session_.tx_ && session_.inTransactionWith(this))) session_.checkBeforeWrite(name_);
    im.resetLive();
    session_.releaseReads();
    // A stream and a transaction hold the file's write lock throughout, so they keep the next
    // position in memory and store it when they end (a failed insert undoes itself); a single
    // add takes and stores it in one savepoint.
    const bool held = im.streaming || (session_.tx_ && session_.inTransactionWith(this));
    const bool single = !held;
    if (single && sqlite3_exec(im.db, "SAVEPOINT kf_add", nullptr, nullptr, nullptr) != SQLITE_OK)
        return sqliteFailure(session_, im.db, sqlite3_errcode(im.db));
    auto undo = [&](int code) {
        if (single) sqlite3_exec(im.db, "ROLLBACK TO kf_add; RELEASE kf_add", nullptr, nullptr, nullptr);
        return code;
    };
    long long position = held ? im.nextPosition : 0;
    if (position == 0)
        if (int e = readNextPosition(im, session_, position); e != Ok) return undo(e);
    Prepared p = prepared(
        im, SlotInsert, [&] { return schema::insertStatement(im.schemaName, decl_.label, layout_); }, false);
    if (!p.stmt) return undo(sqliteFailure(session_, im.db, p.rc));
    ParamSink sink(p.stmt);
    std::size_t n = layout_.columns.size();
    for (std::size_t i = 0; i < n; ++i)
        layout_.columns[i].store(static_cast<const char*>(buffer_) + layout_.columns[i].offset, sink, int(i));
    sqlite3_bind_int64(p.stmt, int(n + 1), position);
    int rc = sqlite3_step(p.stmt);
    sqlite3_reset(p.stmt);
    if (rc != SQLITE_DONE) {
        if ((rc & 0xFF) == SQLITE_CONSTRAINT) return undo(constraintFailure(im, session_, decl_, layout_, buffer_, 0, rc));
        return undo(sqliteFailure(session_, im.db, rc));
    }
    long long following = schema::nextPositionAfter(position);
    bool unsynced = false;
    if (held) {
        im.nextPosition = following;
    } else {
        if (int e = writeNextPosition(im, session_, following); e != Ok) return undo(e);
        const int released = sqlite3_exec(im.db, "RELEASE kf_add", nullptr, nullptr, nullptr);
        unsynced = released == SQLITE_IOERR_DIR_FSYNC;
        if (released != SQLITE_OK && !unsynced) return undo(sqliteFailure(session_, im.db, sqlite3_errcode(im.db)));
    }
    current_ = position;
    im.image.position = 0;
    im.currentRevision = 0;
    im.watched = im.watchNext;
    im.watchNext = false;
    im.wroteInTransaction = true;
    ++changes_;
    return unsynced ? standsUnsynced(session_, im.db, name_) : session_.ok();
}

// A stored record's values as a put compares with them: read from a statement's row (its
// columns after _pos, _rev) or from a kept image.
struct StoredRow {
    sqlite3_stmt* row = nullptr;
    const FileBase::Impl::RowImage* image = nullptr;

    int type(int col) const
    {
        return image ? int(image->bytes[image->at[std::size_t(col)]]) : sqlite3_column_type(row, col + 2);
    }
    std::string_view bytes(int col) const
    {
        if (!image) {
            const int t = sqlite3_column_type(row, col + 2);
            const void* p = t == SQLITE_BLOB ? sqlite3_column_blob(row, col + 2)
                                             : static_cast<const void*>(sqlite3_column_text(row, col + 2));
            return {p ? static_cast<const char*>(p) : "", std::size_t(sqlite3_column_bytes(row, col + 2))};
        }
        const std::size_t from = image->at[std::size_t(col)] + 1, to = image->at[std::size_t(col) + 1];
        return std::string_view(image->bytes).substr(from, to - from);
    }
    std::int64_t integer(int col) const
    {
        if (!image) return sqlite3_column_int64(row, col + 2);
        std::int64_t v = 0;
        std::memcpy(&v, bytes(col).data(), sizeof v);
        return v;
    }
    double real(int col) const
    {
        if (!image) return sqlite3_column_double(row, col + 2);
        if (type(col) == SQLITE_INTEGER) return double(integer(col));
        double v = 0;
        std::memcpy(&v, bytes(col).data(), sizeof v);
        return v;
    }
};

// Marks the buffer's columns that differ from the stored record (a value of another kind
// differs).
class ChangeSink final : public ColumnSink {
public:
    ChangeSink(StoredRow row, std::vector<bool>& changed) : row_(row), changed_(changed) {}
    void putInt(int col, std::int64_t v) override
    {
        mark(col, row_.type(col) != SQLITE_INTEGER || row_.integer(col) != v);
    }
    void putReal(int col, double v) override
    {
        const int t = row_.type(col);
        mark(col, (t != SQLITE_FLOAT && t != SQLITE_INTEGER) || row_.real(col) != v);
    }
    void putText(int col, std::string_view v) override
    {
        mark(col, row_.type(col) != SQLITE_TEXT || row_.bytes(col) != v);
    }
    void putBlob(int col, std::span<const unsigned char> v) override
    {
        if (row_.type(col) != SQLITE_BLOB) return mark(col, true);
        const std::string_view stored = row_.bytes(col);
        mark(col, stored.size() != v.size() || (!v.empty() && std::memcmp(stored.data(), v.data(), v.size()) != 0));
    }

private:
    void mark(int col, bool differs) { changed_[std::size_t(col)] = differs; }
    StoredRow row_;
    std::vector<bool>& changed_;
};

// The columns of the buffer that differ from the record stored at `position`: from the image
// its read kept, or else read again. False when the record could not be read: the put then sets
// every column.
static bool changedColumns(FileBase::Impl& im, const Layout& layout, const void* buffer, long long position,
                           std::vector<bool>& changed)
{
    auto compare = [&](StoredRow row) {
        changed.assign(layout.columns.size(), false);
        ChangeSink sink(row, changed);
        for (std::size_t i = 0; i < layout.columns.size(); ++i)
            layout.columns[i].store(static_cast<const char*>(buffer) + layout.columns[i].offset, sink, int(i));
    };
    if (im.image.position == position && im.image.at.size() == layout.columns.size() + 1) {
        compare(StoredRow{nullptr, &im.image});
        return true;
    }
    Prepared p = prepared(im, SlotGetAt, [&] { return selectAtStatement(im, layout); });
    if (!p.stmt) return false;
    sqlite3_bind_int64(p.stmt, 1, position);
    const bool found = sqlite3_step(p.stmt) == SQLITE_ROW;
    if (found) compare(StoredRow{p.stmt, nullptr});
    sqlite3_reset(p.stmt);
    return found;
}

// A few dozen sets of changed columns at most have statements of their own; any other put sets
// every column.
constexpr std::size_t changedStatementsKept = 32;
// As many putEvery statements, by their text; any other runs prepared for once.
constexpr std::size_t everyStatementsKept = 32;

int FileBase::put()
{
    Impl& im = *impl_;
    if (!im.own) return session_.fail(NotOpen);
    if (im.readOnly) return session_.fail(AccessDenied);
    if (current_ == 0) return session_.fail(NoRecord);
    if (!im.streaming && !(session_.tx_ && session_.inTransactionWith(this))) session_.checkBeforeWrite(name_);
    session_.releaseReads();
    const bool check = im.watched;
    const std::size_t n = layout_.columns.size();
    // While this program holds the file's writes the record cannot change between its read and
    // its rewrite, so only the columns that differ are set: indexes over the others are not
    // rewritten. Outside, every column is set, as another program may have written the record.
    std::vector<bool> changed;
    std::size_t slot = check ? SlotUpdateWatched : SlotUpdate;
    bool walkStays = false;
    const bool held = im.streaming || (session_.tx_ && session_.inTransactionWith(this));
    // From the first put of a hold on, reads keep what they read for the puts that follow.
    if (held) im.keepImages = true;
    if (held && changedColumns(im, layout_, buffer_, current_, changed)) {
        // A rewrite of the record a walk stands on that leaves the walk's key as it was cannot
        // move the record in the walk's order, and SQLite lets a running read go on over it: the
        // walk steps on instead of seeking again.
        walkStays = im.live != nullptr;
        if (walkStays && im.key)
            for (const KeyPart& part : im.key->parts)
                walkStays = walkStays && !changed[std::size_t(layout_.columnIndex(part.field))];
        changed.push_back(check);
        auto known = im.changedSlots.find(changed);
        if (known == im.changedSlots.end() && im.changedSlots.size() < changedStatementsKept)
            known = im.changedSlots
                        .emplace(changed, keySlot(int(decl_.keys.size()) + 1, 0) + im.changedSlots.size())
                        .first;
        changed.pop_back();
        if (known != im.changedSlots.end()) slot = known->second;
        else changed.clear();
    }
    if (!walkStays) im.resetLive();
    const bool some = !changed.empty();
    Prepared p = prepared(
        im, slot, [&] { return schema::updateStatement(im.table, layout_, check, some ? &changed : nullptr); }, false);
    if (!p.stmt) return sqliteFailure(session_, im.db, p.rc);
    ParamSink sink(p.stmt);
    for (std::size_t i = 0; i < n; ++i)
        if (!some || changed[i])
            layout_.columns[i].store(static_cast<const char*>(buffer_) + layout_.columns[i].offset, sink, int(i));
    sqlite3_bind_int64(p.stmt, int(n + 1), current_);
    if (check) sqlite3_bind_int64(p.stmt, int(n + 2), im.currentRevision);
    int rc = sqlite3_step(p.stmt);
    sqlite3_reset(p.stmt);
    im.image.position = 0;  // what is stored now is the buffer
    // A write journals only when a row changed, so a commit that got as far as the folder's sync
    // rewrote the record.
    const bool unsynced = !held && rc == SQLITE_IOERR_DIR_FSYNC;
    if (rc == SQLITE_DONE || unsynced) {
        if (!unsynced && sqlite3_changes(im.db) == 0) return session_.fail(check ? Changed : NotFound);
        ++im.currentRevision;
        im.wroteInTransaction = true;
        ++changes_;
        return unsynced ? standsUnsynced(session_, im.db, name_) : session_.ok();
    }
    if ((rc & 0xFF) == SQLITE_CONSTRAINT) return constraintFailure(im, session_, decl_, layout_, buffer_, current_, rc);
    return sqliteFailure(session_, im.db, rc);
}

// A putEvery statement: in a slot of its own (from `firstSlot` on) while few are kept, else
// prepared for this once into `once`, which the caller finalizes.
static Prepared everyStatement(FileBase::Impl& im, std::size_t firstSlot, const std::string& sql, sqlite3_stmt*& once)
{
    auto known = im.everySlots.find(sql);
    if (known == im.everySlots.end() && im.everySlots.size() < everyStatementsKept)
        known = im.everySlots.emplace(sql, firstSlot + im.everySlots.size()).first;
    if (known != im.everySlots.end()) return prepared(im, known->second, [&] { return sql; });
    const int rc = sqlite3_prepare_v2(im.db, sql.c_str(), int(sql.size()), &once, nullptr);
    return {rc == SQLITE_OK ? once : nullptr, rc};
}

int FileBase::putEvery(const KeyDecl& key, std::size_t shared, std::initializer_list<std::string_view> fields)
{
    Impl& im = *impl_;
    if (!im.own) return session_.fail(NotOpen);
    if (im.readOnly) return session_.fail(AccessDenied);
    const int k = keyIndex(decl_, &key);
    if (k < 0)
        return session_.fail(Error{NotFound, "The key " + key.name + " does not belong to " + decl_.label, 0, {}, {}});
    const std::size_t parts = key.parts.size();
    if (shared > parts)
        return session_.fail(
            Error{NotFound, "The key " + key.name + " has only " + std::to_string(parts) + " components", 0, {}, {}});
    const std::size_t n = layout_.columns.size();
    std::vector<bool> set(n, false);
    for (std::string_view field : fields) {
        if (const Group* g = layout_.group(field)) {
            for (std::size_t i = g->first; i < g->last; ++i) set[i] = true;
        } else if (const int c = layout_.columnIndex(field); c >= 0) {
            set[std::size_t(c)] = true;
        } else {
            return session_.fail(
                Error{NotFound, "The field " + std::string(field) + " does not belong to " + decl_.label, 0, {}, {}});
        }
    }
    if (!im.streaming && !(session_.tx_ && session_.inTransactionWith(this))) session_.checkBeforeWrite(name_);
    im.resetLive();
    session_.releaseReads();
    // Whole or not at all, though a piece that fails keeps what it rewrote before: inside a
    // session transaction that transaction can then only roll back; elsewhere the pieces run in
    // a savepoint, rolled back on failure.
    const bool inTransaction = session_.tx_ && session_.inTransactionWith(this);
    if (!inTransaction && sqlite3_exec(im.db, "SAVEPOINT kf_every", nullptr, nullptr, nullptr) != SQLITE_OK)
        return sqliteFailure(session_, im.db, sqlite3_errcode(im.db));
    long long rewritten = 0;
    bool stepped = false;
    auto undo = [&](int code) {
        if (!inTransaction) {
            sqlite3_exec(im.db, "ROLLBACK TO kf_every; RELEASE kf_every", nullptr, nullptr, nullptr);
        } else if (stepped) {
            im.wroteInTransaction = true;
            session_.breakTransaction();
        }
        return code;
    };
    const std::vector<KeyValue> values = keyValuesOf(layout_, &key, buffer_);
    // Piece by piece as a walk reads them, each one range of the key's index; the last one
    // still holds the shared components equal.
    for (int piece = 0; piece <= int(parts - shared); ++piece) {
        const std::string sql = schema::putEveryStatement(im.table, layout_, key, piece, set);
        sqlite3_stmt* once = nullptr;
        const Prepared p =
            everyStatement(im, keySlot(int(decl_.keys.size()) + 1, 0) + changedStatementsKept, sql, once);
        if (!p.stmt) return undo(sqliteFailure(session_, im.db, p.rc));
        sqlite3_stmt* stmt = p.stmt;
        ParamSink sink(stmt);
        for (std::size_t i = 0; i < n; ++i)
            if (set[i])
                layout_.columns[i].store(static_cast<const char*>(buffer_) + layout_.columns[i].offset, sink, int(i));
        const int named = sqlite3_bind_parameter_count(stmt);
        for (std::size_t i = 0; i < values.size() && int(n + i) < named; ++i)
            bindValue(stmt, int(n + i + 1), values[i]);
        const int rc = sqlite3_step(stmt);
        stepped = true;
        if (rc == SQLITE_DONE) rewritten += sqlite3_changes(im.db);
        if (once)
            sqlite3_finalize(once);
        else
            sqlite3_reset(stmt);
        if ((rc & 0xFF) == SQLITE_CONSTRAINT)
            return undo(constraintFailure(im, session_, decl_, layout_, buffer_, 0, rc));
        if (rc != SQLITE_DONE) return undo(sqliteFailure(session_, im.db, rc));
    }
    const int released = inTransaction ? SQLITE_OK : sqlite3_exec(im.db, "RELEASE kf_every", nullptr, nullptr, nullptr);
    const bool unsynced = released == SQLITE_IOERR_DIR_FSYNC;
    if (released != SQLITE_OK && !unsynced) return undo(sqliteFailure(session_, im.db, sqlite3_errcode(im.db)));
    current_ = 0;
    im.image.position = 0;
    im.watched = false;
    if (rewritten > 0) {
        im.wroteInTransaction = true;
        changes_ += (unsigned long long)rewritten;
    }
    return unsynced ? standsUnsynced(session_, im.db, name_) : session_.ok();
}

int FileBase::erase()
{
    Impl& im = *impl_;
    if (!im.own) return session_.fail(NotOpen);
    if (im.readOnly) return session_.fail(AccessDenied);
    if (current_ == 0) return session_.fail(NoRecord);
    if (!im.streaming && !(session_.tx_ && session_.inTransactionWith(this))) session_.checkBeforeWrite(name_);
    im.resetLive();
    session_.releaseReads();
    Prepared p = prepared(im, SlotErase, [&] { return "DELETE FROM " + im.table + " WHERE _pos = ?1"; });
    if (!p.stmt) return sqliteFailure(session_, im.db, p.rc);
    sqlite3_bind_int64(p.stmt, 1, current_);
    int rc = sqlite3_step(p.stmt);
    sqlite3_reset(p.stmt);
    const bool unsynced = rc == SQLITE_IOERR_DIR_FSYNC && !writesHeld();  // a row went, as in put()
    if (rc != SQLITE_DONE && !unsynced) return sqliteFailure(session_, im.db, rc);
    if (!unsynced && sqlite3_changes(im.db) == 0) return session_.fail(NotFound);
    current_ = 0;
    im.image.position = 0;
    im.watched = false;
    im.wroteInTransaction = true;
    ++changes_;
    return unsynced ? standsUnsynced(session_, im.db, name_) : session_.ok();
}

void FileBase::watch()
{
    impl_->watchNext = true;
}

long long FileBase::records()
{
    Impl& im = *impl_;
    if (!im.own) {
        session_.fail(NotOpen);
        return -1;
    }
    im.resetLive();
    session_.joinReading(*this);
    Prepared p = prepared(im, SlotCountAll, [&] { return "SELECT count(*) FROM " + im.table; });
    if (!p.stmt) {
        sqliteFailure(session_, im.db, p.rc);
        return -1;
    }
    int rc = sqlite3_step(p.stmt);
    long long n = rc == SQLITE_ROW ? sqlite3_column_int64(p.stmt, 0) : -1;
    sqlite3_reset(p.stmt);
    if (n < 0) sqliteFailure(session_, im.db, rc);
    else session_.ok();
    return n;
}

long long FileBase::records(const KeyDecl& key)
{
    Impl& im = *impl_;
    if (!im.own) {
        session_.fail(NotOpen);
        return -1;
    }
    int k = keyIndex(decl_, &key);
    if (k < 0) {
        session_.fail(NotFound);
        return -1;
    }
    im.resetLive();
    session_.joinReading(*this);
    Prepared p = prepared(im, keySlot(k, KeyCount), [&] { return schema::countStatement(im.table, layout_, key); });
    if (!p.stmt) {
        sqliteFailure(session_, im.db, p.rc);
        return -1;
    }
    int rc = sqlite3_step(p.stmt);
    long long n = rc == SQLITE_ROW ? sqlite3_column_int64(p.stmt, 0) : -1;
    sqlite3_reset(p.stmt);
    if (n < 0) sqliteFailure(session_, im.db, rc);
    else session_.ok();
    return n;
}

// ---- bulk work and maintenance --------------------------------------------------------------

int FileBase::stream()
{
    Impl& im = *impl_;
    if (!im.own) return session_.fail(NotOpen);
    if (im.streaming) return session_.ok();
    if (im.db != im.own || (session_.tx_ && session_.inTransactionWith(this))) return session_.fail(TxActive);
    session_.checkBeforeWrite(name_);
    im.resetLive();
    session_.releaseReads();
    // BEGIN IMMEDIATE would lock every file attached to the connection too.
    im.dropGuests();
    int rc = sqlite3_exec(im.own, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqliteFailure(session_, im.own, rc);
    im.streaming = true;
    im.nextPosition = 0;
    return session_.ok();
}

bool FileBase::writesHeld() const
{
    return impl_->streaming || session_.inTransactionWith(this);
}

int FileBase::flush()
{
    Impl& im = *impl_;
    if (!im.own) return session_.fail(NotOpen);
    if (!im.streaming) return session_.ok();
    im.resetLive();
    if (im.nextPosition != 0)
        if (int e = writeNextPosition(im, session_, im.nextPosition); e != Ok) return e;
    int rc = sqlite3_exec(im.own, "COMMIT", nullptr, nullptr, nullptr);
    // On failure the stream stays open, so nothing written is lost and flush can be tried again.
    const bool unsynced = rc == SQLITE_IOERR_DIR_FSYNC;
    if (rc != SQLITE_OK && !unsynced) return sqliteFailure(session_, im.own, rc);
    im.streaming = false;
    im.dropImages();
    im.nextPosition = 0;
    return unsynced ? standsUnsynced(session_, im.own, name_) : session_.ok();
}

int FileBase::buildKeys()
{
    Impl& im = *impl_;
    if (im.streaming || (session_.tx_ && session_.inTransactionWith(this))) return session_.fail(TxActive);
    sqlite3* db = im.own;
    SharingClaim claim;
    if (!db) {
        // Rebuilding is how a file whose keys are damaged is mended before it can be opened.
        Error err;
        if (int e = claim.acquire(name_, ReadWrite | DenyAll, im.lockWait, err); e != Ok) return session_.fail(err);
        int rc = sqlite3_open_v2(name_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            int code = sqliteFailure(session_, db, rc);
            sqlite3_close(db);
            return code;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, int(std::max(im.lockWait, defaultBusyWait).count()));
        SchemaCheck check = checkSchema(db, im, decl_, layout_, false);
        if (check.code == Ok && check.sqliteCode == SQLITE_OK) check.sqliteCode = makeDurable(db);
        if (check.code != Ok || check.sqliteCode != SQLITE_OK) {
            int code = check.code != Ok ? session_.fail(Error{check.code, check.text, 0, {}, {}})
                                        : sqliteFailure(session_, db, check.sqliteCode);
            sqlite3_close(db);
            return code;
        }
    } else {
        session_.releaseReads();
        im.leaveHost();
        im.dropGuests();
        im.finalizeStatements();
    }
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    const KeyDecl* failed = nullptr;
    for (const KeyDecl* k : decl_.keys) {
        if (rc != SQLITE_OK) break;
        std::string drop = "DROP INDEX IF EXISTS " + schema::quote(schema::indexName(*k));
        rc = sqlite3_exec(db, drop.c_str(), nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, schema::createIndex(decl_, layout_, *k).c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) failed = k;
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    int code = Ok;
    if (rc == SQLITE_IOERR_DIR_FSYNC) {
        code = standsUnsynced(session_, db, name_);  // rebuilt all the same
    } else if (rc != SQLITE_OK) {
        if (rc == SQLITE_CONSTRAINT_UNIQUE && failed)
            code = session_.fail(Error{DupKey, codeText(DupKey) + ": " + failed->name, 0, {}, failed->name});
        else
            code = sqliteFailure(session_, db, rc);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (!im.own) sqlite3_close(db);
    return code == Ok ? session_.ok() : code;
}

int FileBase::pack()
{
    Impl& im = *impl_;
    if (!im.own) return session_.fail(NotOpen);
    if (im.streaming || im.db != im.own) return session_.fail(TxActive);
    if (im.readOnly) return session_.fail(AccessDenied);
    session_.releaseReads();
    im.leaveHost();
    im.dropGuests();
    im.finalizeStatements();
    int rc = sqlite3_exec(im.own, "VACUUM", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqliteFailure(session_, im.own, rc);
    return session_.ok();
}

int FileBase::send(std::string_view command)
{
    Impl& im = *impl_;
    std::string c = upper(clip(command));
    if (c.rfind("RECOVER=", 0) == 0) {
        int seconds = 0;
        for (char ch : c.substr(8)) {
            if (ch < '0' || ch > '9') return session_.fail(Error{NotFound, "Unknown driver command: " + std::string(command), 0, {}, {}});
            seconds = std::min(seconds * 10 + (ch - '0'), 3600);
        }
        im.lockWait = std::chrono::seconds(seconds);
        if (im.own) sqlite3_busy_timeout(im.own, int(std::max(im.lockWait, defaultBusyWait).count()));
        return session_.ok();
    }
    // A read-ahead hint; SQLite reads ahead by itself.
    if (c == "QUICKSCAN=ON" || c == "QUICKSCAN=OFF") return session_.ok();
    return session_.fail(Error{NotFound, "Unknown driver command: " + std::string(command), 0, {}, {}});
}

}  // namespace kf
