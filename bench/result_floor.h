// The floor of a result: the rows it wrote, written by hand with the same values in one
// durable transaction (rollback journal, synchronous EXTRA, one COMMIT) into a twin of the
// tournament's Results, xRef and Misc files that follows every result.
#pragma once

#include "core/app/app.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "timings.h"

namespace bench {

// A row a result wrote: its file's label and its record position.
using WrittenRow = std::pair<std::string, long long>;

class ResultFloor {
public:
    // Copies the files as they are now: the caller has them closed, or at least has no
    // transaction open on them.
    ResultFloor(const core::App& app, const std::filesystem::path& twin)
    {
        std::filesystem::create_directories(twin);
        const std::pair<const kf::FileBase*, const char*> files[] = {
            {&app.Results, "main"}, {&app.xRef, "xr"}, {&app.Misc, "misc"}};
        for (const auto& [file, schema] : files) {
            const std::filesystem::path copy = twin / file->name().filename();
            std::filesystem::copy_file(file->name(), copy, std::filesystem::copy_options::overwrite_existing);
            if (std::string(schema) == "main") {
                open(db_, copy);
                open(live_, file->name());
            } else {
                exec(db_, "ATTACH DATABASE '" + copy.string() + "' AS " + schema);
                exec(live_, "ATTACH DATABASE '" + file->name().string() + "' AS " + schema);
            }
            exec(db_, std::string("PRAGMA ") + schema + ".synchronous = EXTRA");
            exec(db_, std::string("PRAGMA ") + schema + ".journal_mode = DELETE");
            Table& t = tables_[file->label()];
            t.name = std::string(schema) + "." + file->label();
            t.columns = columns(schema, file->label());
        }
        for (auto& [label, t] : tables_) prepare(t);
        static_cast<void>(writtenSinceLastLook());
    }
    ~ResultFloor()
    {
        for (auto& [label, t] : tables_) {
            sqlite3_finalize(t.read);
            sqlite3_finalize(t.write);
            sqlite3_finalize(t.revisions);
        }
        sqlite3_close(db_);
        sqlite3_close(live_);
    }
    ResultFloor(const ResultFloor&) = delete;
    ResultFloor& operator=(const ResultFloor&) = delete;

    // Writes `rows` into the twin with what the live files hold now; the milliseconds of the
    // transaction, BEGIN to COMMIT.
    double run(const std::vector<WrittenRow>& rows)
    {
        // What the result stored, read beforehand.
        std::vector<std::vector<sqlite3_value*>> values;
        for (const auto& [label, position] : rows) {
            Table& t = tables_.at(label);
            sqlite3_bind_int64(t.read, 1, position);
            if (sqlite3_step(t.read) != SQLITE_ROW) fail("floor read");
            std::vector<sqlite3_value*> row;
            for (int c = 0; c < int(t.columns.size()); ++c) row.push_back(sqlite3_value_dup(sqlite3_column_value(t.read, c)));
            sqlite3_reset(t.read);
            values.push_back(std::move(row));
        }
        const auto began = Clock::now();
        exec(db_, "BEGIN IMMEDIATE");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Table& t = tables_.at(rows[i].first);
            for (std::size_t c = 0; c < values[i].size(); ++c) sqlite3_bind_value(t.write, int(c) + 1, values[i][c]);
            sqlite3_bind_int64(t.write, int(values[i].size()) + 1, rows[i].second);
            if (sqlite3_step(t.write) != SQLITE_DONE) fail(sqlite3_errmsg(db_));
            sqlite3_reset(t.write);
        }
        exec(db_, "COMMIT");
        const double ms = MsSince(began);
        for (auto& row : values)
            for (sqlite3_value* v : row) sqlite3_value_free(v);
        return ms;
    }

    // The rows of the live files whose revision moved since the last look (the first look is
    // the twin's making), for a caller that cannot see the writes themselves. A row added or
    // removed stops the benchmark: a result only rewrites rows.
    std::vector<WrittenRow> writtenSinceLastLook()
    {
        std::vector<WrittenRow> written;
        for (auto& [label, t] : tables_) {
            std::size_t seen = 0;
            while (sqlite3_step(t.revisions) == SQLITE_ROW) {
                const long long position = sqlite3_column_int64(t.revisions, 0), revision = sqlite3_column_int64(t.revisions, 1);
                auto [at, added] = t.revisionOf.try_emplace(position, revision);
                if (!added && at->second != revision) {
                    at->second = revision;
                    written.emplace_back(label, position);
                }
                if (added && looked_) fail("a row was added");
                ++seen;
            }
            sqlite3_reset(t.revisions);
            if (seen != t.revisionOf.size()) fail("a row was removed");
        }
        looked_ = true;
        return written;
    }

private:
    struct Table {
        std::string name;
        std::vector<std::string> columns;  // all but _pos
        sqlite3_stmt* read = nullptr;
        sqlite3_stmt* write = nullptr;
        sqlite3_stmt* revisions = nullptr;
        std::map<long long, long long> revisionOf;  // position: revision at the last look
    };

    [[noreturn]] static void fail(const char* what)
    {
        std::fprintf(stderr, "result floor: %s\n", what);
        std::exit(1);
    }
    static void open(sqlite3*& db, const std::filesystem::path& file)
    {
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) fail("floor open");
    }
    static void exec(sqlite3* db, const std::string& sql)
    {
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(db));
            std::exit(1);
        }
    }

    std::vector<std::string> columns(const std::string& schema, const std::string& table)
    {
        std::vector<std::string> found;
        sqlite3_stmt* s = nullptr;
        const std::string sql = "PRAGMA " + schema + ".table_info(\"" + table + "\")";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) fail("table_info");
        while (sqlite3_step(s) == SQLITE_ROW) {
            const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            if (name != "_pos") found.push_back(name);
        }
        sqlite3_finalize(s);
        return found;
    }

    void prepare(Table& t)
    {
        std::string list, set;
        for (std::size_t c = 0; c < t.columns.size(); ++c) {
            list += (c ? ", \"" : "\"") + t.columns[c] + "\"";
            set += (c ? ", \"" : "\"") + t.columns[c] + "\" = ?" + std::to_string(c + 1);
        }
        const std::string read = "SELECT " + list + " FROM " + t.name + " WHERE _pos = ?1";
        const std::string write = "UPDATE " + t.name + " SET " + set + " WHERE _pos = ?" + std::to_string(t.columns.size() + 1);
        const std::string revisions = "SELECT _pos, _rev FROM " + t.name + " ORDER BY _pos";
        if (sqlite3_prepare_v2(live_, read.c_str(), -1, &t.read, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, write.c_str(), -1, &t.write, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(live_, revisions.c_str(), -1, &t.revisions, nullptr) != SQLITE_OK)
            fail("floor statements");
    }

    sqlite3* db_ = nullptr;    // the twin, written
    sqlite3* live_ = nullptr;  // the tournament's files, read
    std::map<std::string, Table> tables_;
    bool looked_ = false;
};

}  // namespace bench
