// Inside a keyed file: its SQLite connection, where its statements run, and its walking place.
// Shared by the file operations and the session's transactions; not for use elsewhere.
#pragma once

#include "keyedfile.h"
#include "schema.h"
#include "sharing_locks.h"

#include <sqlite3.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kf {

// Statements are prepared once per connection a file runs on and kept by slot.
enum StatementSlot {
    SlotInsert,
    SlotUpdate,
    SlotUpdateWatched,
    SlotErase,
    SlotGetAt,
    SlotCountAll,
    SlotReadNext,
    SlotWriteNext,
    SlotFixedCount,
};
// A key's slots: its get, count and other statement, then its walks' pieces by direction and
// starting place.
enum KeySlot { KeyGet, KeyCount, KeyOther, KeySeekFirst, KeySlotCount = KeySeekFirst + 8 * schema::MaxWalkPieces };

struct FileBase::Impl {
    sqlite3* own = nullptr;  // the file's own connection
    SharingClaim claim;
    int mode = Standard;
    bool readOnly = false;
    bool streaming = false;
    bool reading = false;  // its own connection holds a read transaction for the session's reads
    long long nextPosition = 0;  // while streaming or in a transaction: the next record position, once read

    // Where statements run: the own connection, or a transaction leader's with this file attached.
    sqlite3* db = nullptr;
    std::string schemaName = "main";
    std::string table;  // "schema"."label"
    std::vector<sqlite3_stmt*> statements;

    // Walking.
    const KeyDecl* key = nullptr;
    WalkState state = Unpositioned;
    std::vector<KeyValue> values;
    long long pos = 0;
    sqlite3_stmt* live = nullptr;
    int liveDirection = 0;
    int livePiece = 0;                  // the piece of the walk that `live` runs (schema::walkPiece)
    WalkState liveFrom = Unpositioned;  // where that walk started (its reads move `state` on)

    long long currentRevision = 0;
    bool watchNext = false;
    bool watched = false;

    // While in a transaction: what the file remembered when it began, and whether it has
    // written since (only then is that memory out of date after a rollback).
    struct Memory {
        long long current = 0;
        long long currentRevision = 0;
        bool watchNext = false;
        bool watched = false;
        const KeyDecl* key = nullptr;
        WalkState state = Unpositioned;
        std::vector<KeyValue> values;
        long long pos = 0;
    };
    std::optional<Memory> kept;
    bool wroteInTransaction = false;

    std::chrono::milliseconds lockWait{0};

    // What opening expects to find, built at the first open: the layout signature and the SQL of
    // every declared key's index.
    std::string signature;
    std::vector<std::string> indexSql;

    // The stored values of the record read last, kept while this program holds the file's
    // writes and has put a record in that hold: the next put of that record finds the columns it
    // changes without reading the record again. Dropped when the hold ends.
    struct RowImage {
        long long position = 0;        // of the record; 0 when none is kept
        std::string bytes;             // each column: its SQLite type, then its value
        std::vector<std::size_t> at;   // where each column starts in `bytes`
    };
    RowImage image;
    bool keepImages = false;  // a put was made in this hold: reads keep their record's image
    void dropImages()
    {
        image.position = 0;
        keepImages = false;
    }

    // The statements of puts that set only the columns they change, by the columns set (and,
    // last, whether the revision is checked): their slots follow the keys'.
    std::unordered_map<std::vector<bool>, std::size_t> changedSlots;
    // The statements of putEvery, by their text: their slots follow those.
    std::unordered_map<std::string, std::size_t> everySlots;

    // A transaction's other files stay attached to its leader's connection when it ends, with
    // their statements there, so the next transaction over the same files neither attaches them
    // nor prepares their statements again. Outside it each runs on its own connection as
    // before; the statements of the connection not in use wait in `parked`.
    Impl* host = nullptr;           // as one of the other files: the leader this file is attached to
    std::string hostSchema;         // its schema name on the leader's connection
    std::vector<sqlite3_stmt*> parked;
    std::vector<Impl*> guests;      // as a leader: the files attached to its connection, in order
    std::string label;

    void finalizeStatements();
    void resetLive();
    void route(sqlite3* to, const std::string& schema, const std::string& label);
    void runOnHost();   // statements run on the leader's connection, where the file is attached
    void runOnOwn();    // statements run on the own connection again; the leader's wait
    void leaveHost();   // detached from the leader, its statements there finalized
    void dropGuests();  // as a leader: every attached file detached
};

// Maps a SQLite failure to the system's error and records it in the session.
int sqliteFailure(Session& session, sqlite3* db, int rc);

// Stores the next record position of a file (a stream's or a transaction's, kept in memory
// while it wrote).
int writeNextPosition(FileBase::Impl& im, Session& session, long long position);

// The journal a killed writer leaves beside a file ("hot") is rolled back by the next
// connection that reads the file and may write it; a read-only connection fails instead
// (SQLITE_READONLY_ROLLBACK). This rolls it back with a brief read-write open of the file.
// Ok when nothing was left to roll back; an error saying so when the file cannot be written.
int rollBackHotJournal(Session& session, const std::filesystem::path& file);
std::filesystem::path journalOf(const std::filesystem::path& file);

// Makes every commit of the schema durable before it returns: SQLite commits a rollback journal
// by removing it, and only "EXTRA" syncs the folder after that removal, so a power cut cannot
// bring the journal back and roll an acknowledged save back at the next open. Every connection
// that writes sets it, for its own file and for each file it attaches (an attached file starts
// at SQLite's default). The SQLite result.
int makeDurable(sqlite3* db, const std::string& schemaName = "main");

}  // namespace kf
