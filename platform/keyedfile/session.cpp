#include "keyed_file_impl.h"
#include "schema.h"
#include "super_journals.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kf {

// A transaction runs on its first file's connection with the other files attached to it, so
// SQLite commits them all or none. The other files stay attached when it ends (see
// FileBase::Impl), and the next transaction over the same files in the same order uses them so.
struct Session::Transaction {
    std::vector<FileBase*> files;  // files[0] leads
    std::optional<Error> broken;   // a write that failed part-way: the transaction can only roll back
};

Session::Session() = default;
Session::~Session()
{
    if (tx_) static_cast<void>(rollback());  // it always ends the transaction
}

int Session::fail(Error e)
{
    if (e.text.empty()) e.text = codeText(e.code);
    error_ = std::move(e);
    return error_.code;
}

int Session::fail(int code)
{
    return fail(Error{code, codeText(code), 0, {}, {}});
}

int Session::ok()
{
    error_ = Error{Ok, codeText(Ok), 0, {}, {}};
    return Ok;
}

int Session::failFileSystem(int osError, std::string message)
{
    return fail(Error{FileSystem, codeText(FileSystem), osError, std::move(message), {}});
}

bool Session::inTransactionWith(const FileBase* file) const
{
    if (!tx_) return false;
    for (const FileBase* f : tx_->files)
        if (f == file) return true;
    return false;
}

// ---- reading together ----------------------------------------------------------------------

void Session::beginReading()
{
    ++readingDepth_;
}

void Session::endReading()
{
    if (readingDepth_ > 0 && --readingDepth_ == 0) releaseReads();
}

// At a read: the file's own connection opens a deferred read transaction, so the read lock its
// first read takes stays until the reads end. Inside a write transaction or a stream the locks
// are held anyway.
void Session::joinReading(FileBase& file)
{
    FileBase::Impl& im = *file.impl_;
    if (readingDepth_ == 0 || tx_ || im.reading || im.streaming || !im.own || im.db != im.own ||
        !sqlite3_get_autocommit(im.own))
        return;
    // When it cannot begin, the reads lock one by one as they would without it.
    if (sqlite3_exec(im.own, "BEGIN DEFERRED", nullptr, nullptr, nullptr) != SQLITE_OK) return;
    im.reading = true;
    readers_.push_back(&file);
}

void Session::releaseReads()
{
    for (FileBase* f : readers_) {
        FileBase::Impl& im = *f->impl_;
        if (!im.reading) continue;
        im.reading = false;
        // A walk's running statement would keep the lock: the next step seeks again.
        im.resetLive();
        // It only read, so nothing is lost when the commit cannot end it.
        if (sqlite3_exec(im.own, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            sqlite3_exec(im.own, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    readers_.clear();
}

void Session::endTransaction(bool rolledBack)
{
    if (!tx_) return;
    for (FileBase* f : tx_->files) {
        f->endMemory(rolledBack);
        f->impl_->nextPosition = 0;
        f->impl_->runOnOwn();
    }
    tx_.reset();
}

namespace {

// Attaches the transaction's other files to the leader's connection, unless they are attached
// there already in this order.
int attachOthers(Session& session, const std::vector<FileBase*>& files, const std::vector<FileBase::Impl*>& impls)
{
    FileBase::Impl& lead = *impls.front();
    if (std::equal(lead.guests.begin(), lead.guests.end(), impls.begin() + 1, impls.end())) return Ok;
    lead.dropGuests();
    for (std::size_t i = 1; i < impls.size(); ++i) {
        FileBase::Impl& im = *impls[i];
        im.leaveHost();
        const std::string name = "tx" + std::to_string(i);
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(lead.own, ("ATTACH DATABASE ?1 AS " + schema::quote(name)).c_str(), -1, &s, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(s, 1, files[i]->name().c_str(), -1, SQLITE_TRANSIENT);
            rc = sqlite3_step(s);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        sqlite3_finalize(s);
        if (rc == SQLITE_OK) {
            im.host = &lead;
            im.hostSchema = name;
            lead.guests.push_back(&im);
            rc = makeDurable(lead.own, name);
        }
        if (rc != SQLITE_OK) {
            const int code = sqliteFailure(session, lead.own, rc);
            lead.dropGuests();
            return code;
        }
    }
    return Ok;
}

}  // namespace

int Session::beginTransaction(const std::vector<FileBase*>& list, std::chrono::milliseconds timeout)
{
    if (tx_) return fail(TxActive);
    for (FileBase* f : list) checkBeforeWrite(f->name());
    releaseReads();  // a held read lock of this program's would keep its own commit waiting
    auto t = std::make_unique<Transaction>();
    for (FileBase* f : list) {
        if (!f->isOpen()) return fail(NotOpen);
        if (f->impl_->streaming) return fail(TxActive);
        if (f->impl_->readOnly) return fail(AccessDenied);
        bool seen = false;
        for (FileBase* g : t->files) seen = seen || g == f;
        if (!seen) t->files.push_back(f);
    }
    if (t->files.empty()) return ok();
    FileBase* leader = t->files.front();
    sqlite3* db = leader->impl_->own;
    leader->impl_->resetLive();
    std::vector<FileBase::Impl*> impls;
    for (FileBase* f : t->files) impls.push_back(f->impl_.get());
    if (int code = attachOthers(*this, t->files, impls); code != Ok) return code;
    tx_ = std::move(t);
    for (std::size_t i = 1; i < impls.size(); ++i) impls[i]->runOnHost();
    sqlite3_busy_timeout(db, int(timeout.count()));
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, int(std::max(leader->impl_->lockWait, std::chrono::milliseconds(2000)).count()));
    if (rc != SQLITE_OK) {
        int code = sqliteFailure(*this, db, rc);
        endTransaction(false);
        return code;
    }
    for (FileBase* f : tx_->files) f->keepMemory();
    return ok();
}

int Session::commit()
{
    if (!tx_) return ok();
    for (FileBase* f : tx_->files) f->impl_->resetLive();
    sqlite3* db = tx_->files.front()->impl_->own;
    if (tx_->broken) {
        Error failure = *tx_->broken;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        endTransaction(true);
        return fail(std::move(failure));
    }
    // The next record positions the files' adds kept in memory go with the commit.
    int code = Ok;
    for (FileBase* f : tx_->files)
        if (code == Ok && f->impl_->nextPosition != 0) code = writeNextPosition(*f->impl_, *this, f->impl_->nextPosition);
    int rc = code == Ok ? sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) : SQLITE_OK;
    if (code == Ok && rc == SQLITE_IOERR_DIR_FSYNC) {
        // Past the commit point: the super-journal (or the journal) is gone, so the files hold
        // the transaction and SQLite's roll-back finds nothing to undo; only the folder's sync
        // after it failed. The commit stands and is told as such, never as a failed save that
        // the director would make again.
        static_cast<void>(sqliteFailure(*this, db, rc));  // kept as the error told below
        const Error unsynced = error_;
        const std::filesystem::path folder = tx_->files.front()->name().parent_path();
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);  // ends what SQLite may hold: nothing is undone
        endTransaction(false);
        return toldUnsynced(unsynced, folder);
    }
    if (code != Ok || rc != SQLITE_OK) {
        // Nothing half-written: what could not be committed is rolled back and reported.
        if (code == Ok) code = sqliteFailure(*this, db, rc);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        endTransaction(true);
        return code;
    }
    endTransaction(false);
    return ok();
}

int Session::toldUnsynced(Error unsynced, const std::filesystem::path& folder)
{
    ok();
    if (afterUnsyncedCommit_) afterUnsyncedCommit_(unsynced, folder);
    return ok();
}

void Session::breakTransaction()
{
    if (tx_ && !tx_->broken) tx_->broken = error_;
}

int Session::rollback()
{
    if (!tx_) return Ok;
    for (FileBase* f : tx_->files) f->impl_->resetLive();
    sqlite3* db = tx_->files.front()->impl_->own;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    endTransaction(true);
    return Ok;
}

// ---- whole files --------------------------------------------------------------------------

bool Session::exists(const std::filesystem::path& file)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

int Session::remove(const std::filesystem::path& file)
{
    if (!exists(file)) return fail(NoFile);
    if (SharingClaim::inUse(file)) return fail(Locked);
    if (::unlink(file.c_str()) != 0) {
        int e = errno;
        return failFileSystem(e, std::strerror(e));
    }
    ::unlink(journalOf(file).c_str());
    return ok();
}

int Session::rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (!exists(from)) return fail(NoFile);
    if (SharingClaim::inUse(from) || SharingClaim::inUse(to)) return fail(Locked);
    // What a killed writer left in either file is undone first, while each is beside its own
    // journal; a file that cannot be mended so is not moved.
    for (const std::filesystem::path& f : {from, to})
        if (exists(f) && exists(journalOf(f))) {
            if (int e = RollBackMovedCommit(*this, f); e != Ok) return e;
            if (int e = rollBackHotJournal(*this, f); e != Ok) return e;
        }
    // A journal that is still there belongs with its file, so it moves first; one beside the
    // target belongs to no file that will be there and must never be applied to this one.
    const bool withJournal = exists(journalOf(from));
    if (withJournal) {
        if (::rename(journalOf(from).c_str(), journalOf(to).c_str()) != 0) {
            int e = errno;
            return failFileSystem(e, std::strerror(e));
        }
    } else if (::unlink(journalOf(to).c_str()) != 0 && errno != ENOENT) {
        int e = errno;
        return failFileSystem(e, std::strerror(e));
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        int e = errno;
        if (withJournal) ::rename(journalOf(to).c_str(), journalOf(from).c_str());
        return failFileSystem(e, std::strerror(e));
    }
    return ok();
}

namespace {

struct Backup {
    int rc = SQLITE_OK;     // SQLite's result
    int code = Ok;          // as reported to the session
    bool onTarget = false;  // the failure was the copy's, not its source's
};

// Copies `from` into the empty file `into` through SQLite's backup.
Backup backUpInto(Session& session, const std::filesystem::path& from, const std::filesystem::path& into)
{
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    int rc = sqlite3_open_v2(from.c_str(), &src, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3* failedOn = src;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(src, 1);
        sqlite3_busy_timeout(src, 2000);
        rc = sqlite3_open_v2(into.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        failedOn = dst;
        if (rc == SQLITE_OK) rc = makeDurable(dst);
    }
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(dst, 1);
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
        if (!b) {
            rc = sqlite3_extended_errcode(dst);
        } else {
            rc = sqlite3_backup_step(b, -1);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
            int fin = sqlite3_backup_finish(b);
            if (rc == SQLITE_OK) rc = fin;
        }
    }
    Backup r{rc, Ok, false};
    if (rc != SQLITE_OK) {
        // The copy's failure when the target cannot be opened or written (a full or failing
        // disk); a busy, damaged or unreadable source is the source's.
        const int primary = rc & 0xFF;
        r.onTarget = primary == SQLITE_FULL ||
                     (failedOn == dst && dst && rc != SQLITE_IOERR_READ && rc != SQLITE_IOERR_SHORT_READ &&
                      (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY ||
                       primary == SQLITE_PERM));
        r.code = sqliteFailure(session, failedOn, rc);
    }
    sqlite3_close(dst);
    sqlite3_close(src);
    return r;
}

}  // namespace

int Session::copy(const std::filesystem::path& from, const std::filesystem::path& to)
{
    copyFailedOnTarget_ = false;
    if (!exists(from)) return fail(NoFile);
    // From here a failure to write is the target's.
    auto targetFailure = [this](int e) {
        copyFailedOnTarget_ = true;
        return failFileSystem(e, std::strerror(e));
    };
    if (SharingClaim::inUse(to)) return fail(Locked);
    if (int e = RollBackMovedCommit(*this, from); e != Ok) return e;
    // Through SQLite's backup, so a file another program has open is copied consistently.
    SharingClaim claim;
    Error err;
    if (int e = claim.acquire(from, ReadOnly | DenyNone, std::chrono::seconds(2), err); e != Ok) return fail(err);
    int osError = 0;
    const std::filesystem::path temp = uniqueFileBeside(to, "copying", osError);
    if (temp.empty()) return targetFailure(osError);
    Backup copied = backUpInto(*this, from, temp);
    if (copied.rc == SQLITE_READONLY_ROLLBACK) {
        // A killed writer's journal waits beside the source: undo it, then copy again.
        copied.code = rollBackHotJournal(*this, from);
        if (copied.code == Ok && ::truncate(temp.c_str(), 0) != 0) {
            copied.code = targetFailure(errno);
            copied.onTarget = true;
        }
        if (copied.code == Ok) copied = backUpInto(*this, from, temp);
    }
    claim.release();
    std::error_code ec;
    if (copied.code != Ok) {
        copyFailedOnTarget_ = copied.onTarget;
        std::filesystem::remove(temp, ec);
        return copied.code;
    }
    ::unlink(journalOf(to).c_str());
    if (::rename(temp.c_str(), to.c_str()) != 0) {
        int e = errno;
        std::filesystem::remove(temp, ec);
        return targetFailure(e);
    }
    // The copy is done only once its name is durable.
    if (int e = syncFolder(to.parent_path()); e != 0) return targetFailure(e);
    return ok();
}

int makeFolders(const std::filesystem::path& folder)
{
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0777) == 0) {
            if (int e = syncFolder(made.parent_path()); e != 0) return e;
        } else if (errno != EEXIST) {
            return errno;
        }
    }
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec) ? 0 : ENOTDIR;
}

int syncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int e = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return e;
}

}  // namespace kf
