// The SQL of a keyed file: its tables, the indexes that carry its keys, and the statements
// that read and write it. Pure text generation, so it can be checked on its own.
#pragma once

#include "layout.h"

#include <string>
#include <vector>

namespace kf {

// Where a walk stands: not placed yet (from the start or the end), at key values (setFrom),
// after the record it read last, or at a record (setAt).
enum WalkState { Unpositioned = 0, AtValues = 1, AfterRecord = 2, AtRecord = 3 };

}  // namespace kf

namespace kf::schema {

std::string quote(std::string_view identifier);  // "name" with inner quotes doubled

// Name of the index of a key: the key's name without its prefix, so declarations of one file
// in two programs ("TM:TMABBRVKEY", "LMT:TMABBRVKEY") name the same index.
std::string indexName(const KeyDecl& key);

// Statements that create a new file's schema, in order.
std::vector<std::string> createStatements(const FileDecl& decl, const Layout& layout);
std::string createIndex(const FileDecl& decl, const Layout& layout, const KeyDecl& key);
std::string layoutSignature(const FileDecl& decl, const Layout& layout);

// Reading: the selected columns are _pos, _rev, then the record's columns in order.
std::string selectList(const Layout& layout);
// Condition that keeps only the records an optional key holds ("1" for other keys).
std::string keyMembership(const Layout& layout, const KeyDecl& key);
// "col [COLLATE NOCASE] [DESC], ..., _pos" in key order, or reversed.
std::string keyOrder(const Layout& layout, const KeyDecl* key, bool backward);
// A walk from a place runs as pieces, one after another, each answered by one range of the
// key's index: first the records that share every key value with the place (after its record,
// at-or-after it, or all of them when placed at values), then those that share all values but
// the last and follow on it, and so on to those that follow on the first value. (One statement
// over the whole condition would read again, at every seek, the records of the place's group of
// equal values that come before it.) Backward, "follow" reads "precede". Key values bind to
// ?1..?n and the record position to ?(n+1), each shifted by `firstParameter` - 1; a piece takes
// only the parameters it names.
inline constexpr int MaxWalkPieces = 8;
int walkPieces(const KeyDecl* key, WalkState from);
std::string walkPiece(const Layout& layout, const KeyDecl* key, WalkState from, bool backward, int piece,
                      int firstParameter = 1);
// Exact match on every key component, values bound to ?1..?n.
std::string keyEquals(const Layout& layout, const KeyDecl& key);

// The statements that read through a key, each answered by the key's index alone. `table` is
// "schema"."label". A get binds the key values to ?1..?n; a walk from a place runs its pieces
// (see walkPiece). A walk without a key is in record order.
std::string getStatement(const std::string& table, const Layout& layout, const KeyDecl& key);
std::string walkStatement(const std::string& table, const Layout& layout, const KeyDecl* key, WalkState from,
                          bool backward, int piece = 0);
std::string countStatement(const std::string& table, const Layout& layout, const KeyDecl& key);

// Record positions are never reused, start at 2, and never take 32766 or 32767 (the slot
// markers "not yet filled" and "forfeit").
long long nextPositionAfter(long long position);

// Inserts with the record position bound to ?(n+1).
std::string insertStatement(const std::string& schemaName, const std::string& label, const Layout& layout);
// Sets column i from ?(i+1), for each column `set` names, in every record of the key that piece
// `piece` of a forward walk from key values holds (its values bound to ?(n+1)..?(2n), n the
// columns) and that does not hold those values already. A failure keeps the rows rewritten
// before it (OR FAIL), so SQLite keeps no statement journal; whoever runs it undoes them.
std::string putEveryStatement(const std::string& table, const Layout& layout, const KeyDecl& key, int piece,
                              const std::vector<bool>& set);
// Rewrites the record at ?(n+1), column i from ?(i+1); `changed`, when given, names the columns
// set (the others keep what is stored, and the indexes over them are not rewritten).
std::string updateStatement(const std::string& table, const Layout& layout, bool checkRevision,
                            const std::vector<bool>* changed = nullptr);

}  // namespace kf::schema
