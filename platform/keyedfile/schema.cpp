/*
 * Composes the SQL text for a keyed file from its declaration and layout; nothing here opens a
 * database or binds a value. Key components, blank tests and sort orders are spelled by shared
 * helpers, so the indexes made at creation and the later queries use the same expressions, which
 * SQLite needs to match a query to an index. Statements that write number the record's columns
 * from ?1 and put the position, revision or key values after them. A walk is cut into pieces:
 * walkPieces says how many, walkPiece writes the condition of one, and walkStatement and
 * putEveryStatement embed it.
 */
#include "schema.h"

#include <stdexcept>

namespace kf::schema {
namespace {

// The reference points into `layout`, which must outlive it.
const Column& columnOf(const Layout& layout, const KeyPart& part)
{
    int i = layout.columnIndex(part.field);
    // Declarations are checked by the tests; an unknown component is a programming error.
    if (i < 0) throw std::logic_error("key component " + part.field + " is not a field");
    return layout.columns[static_cast<std::size_t>(i)];
}

bool isText(const Column& c) { return c.type == ColumnType::Text; }

// The collation has to appear in the index, the order and the comparisons alike: SQLite does not
// use a NOCASE index for a comparison under another collation.
std::string componentExpr(const Layout& layout, const KeyDecl& key, const KeyPart& part)
{
    std::string e = quote(part.field);
    if (key.nocase() && isText(columnOf(layout, part))) e += " COLLATE NOCASE";
    return e;
}

// These match the column defaults in sqlType. A blob needs its own literal, since SQLite never
// holds a blob equal to a text: a comparison with '' would call an empty blob filled.
std::string blankValue(const Column& c)
{
    switch (c.type) {
    case ColumnType::Text: return "''";
    case ColumnType::Blob: return "x''";
    default: return "0";
    }
}

std::string sqlType(const Column& c)
{
    switch (c.type) {
    case ColumnType::Integer: return "INTEGER NOT NULL DEFAULT 0";
    case ColumnType::Real: return "REAL NOT NULL DEFAULT 0";
    case ColumnType::Text: return "TEXT NOT NULL DEFAULT ''";
    case ColumnType::Blob: return "BLOB NOT NULL DEFAULT x''";
    }
    return "";
}

}  // namespace

std::string quote(std::string_view identifier)
{
    std::string q = "\"";
    for (char c : identifier) {
        // An inner quote is doubled, so a"b becomes "a""b" and cannot end the identifier early.
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

std::string indexName(const KeyDecl& key)
{
    // The last colon counts: "A:B:KEY" gives "KEY".
    auto colon = key.name.rfind(':');
    return colon == std::string::npos ? key.name : key.name.substr(colon + 1);
}

std::string layoutSignature(const FileDecl& decl, const Layout& layout)
{
    return decl.label + "|" + layout.signature();
}

std::string createIndex(const FileDecl& decl, const Layout& layout, const KeyDecl& key)
{
    std::string sql = key.unique() ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
    sql += quote(indexName(key)) + " ON " + quote(decl.label) + " (";
    bool first = true;
    for (const KeyPart& p : key.parts) {
        if (!first) sql += ", ";
        sql += componentExpr(layout, key, p);
        if (p.descending) sql += " DESC";
        first = false;
    }
    sql += ")";
    // The index is partial: records whose components are all blank stay out of it, so even a
    // unique optional key allows many of them.
    if (key.optional()) sql += " WHERE " + keyMembership(layout, key);
    return sql;
}

std::vector<std::string> createStatements(const FileDecl& decl, const Layout& layout)
{
    std::vector<std::string> s;
    // An INTEGER PRIMARY KEY is SQLite's rowid, which each index entry carries anyway. That is why
    // keyOrder can end in _pos although createIndex does not list it.
    std::string table = "CREATE TABLE " + quote(decl.label) + " (_pos INTEGER PRIMARY KEY, _rev INTEGER NOT NULL DEFAULT 0";
    for (const Column& c : layout.columns) table += ", " + quote(c.name) + " " + sqlType(c);
    table += ")";
    s.push_back(table);
    s.push_back("CREATE TABLE _layout (signature TEXT NOT NULL)");
    s.push_back("INSERT INTO _layout (signature) VALUES (" + [&] {
        std::string v = "'";
        // The signature is written as a literal, so its single quotes are doubled.
        for (char c : layoutSignature(decl, layout)) {
            if (c == '\'') v += '\'';
            v += c;
        }
        return v + "'";
    }() + ")");
    // The next record position to hand out (see nextPositionAfter).
    s.push_back("CREATE TABLE _next (pos INTEGER NOT NULL)");
    s.push_back("INSERT INTO _next (pos) VALUES (2)");
    for (const KeyDecl* k : decl.keys) s.push_back(createIndex(decl, layout, *k));
    return s;
}

std::string selectList(const Layout& layout)
{
    std::string s = "_pos, _rev";
    for (const Column& c : layout.columns) s += ", " + quote(c.name);
    return s;
}

std::string keyMembership(const Layout& layout, const KeyDecl& key)
{
    if (!key.optional()) return "1";
    // One filled component is enough to belong. For a text A and an integer N this gives ("A" <>
    // '' OR "N" <> 0); the parentheses keep the ORs together when callers add AND.
    std::string s = "(";
    bool first = true;
    for (const KeyPart& p : key.parts) {
        if (!first) s += " OR ";
        s += quote(p.field) + " <> " + blankValue(columnOf(layout, p));
        first = false;
    }
    return s + ")";
}

std::string keyOrder(const Layout& layout, const KeyDecl* key, bool backward)
{
    std::string s;
    if (key) {
        for (const KeyPart& p : key->parts) {
            // Walking backward flips each component's own direction: A, B DESC becomes A DESC, B,
            // _pos DESC, the exact reverse, which the same index can serve.
            bool desc = p.descending != backward;
            s += componentExpr(layout, *key, p) + (desc ? " DESC, " : ", ");
        }
    }
    return s + (backward ? "_pos DESC" : "_pos");
}

int walkPieces(const KeyDecl* key, WalkState from)
{
    if (from == Unpositioned || !key) return 1;
    const int pieces = int(key->parts.size()) + 1;
    // Declarations are checked by the tests; a key too long for the statement slots is a
    // programming error.
    if (pieces > MaxWalkPieces) throw std::logic_error("key " + key->name + " has too many components");
    return pieces;
}

// For a key A, B DESC walked forward after a record, piece 0 is A = ?1 AND B = ?2 AND _pos > ?3,
// piece 1 is A = ?1 AND B < ?2, and piece 2 is A > ?1. `piece` must be below walkPieces for the
// same key and state, or the unsigned subtraction below wraps.
std::string walkPiece(const Layout& layout, const KeyDecl* key, WalkState from, bool backward, int piece,
                      int firstParameter)
{
    auto parameter = [&](std::size_t i) { return " ?" + std::to_string(int(i) + firstParameter); };
    if (from == Unpositioned) return "1";
    const std::size_t n = key ? key->parts.size() : 0;
    // The first piece shares every key value with the place; piece i shares the first n-i and
    // follows on the next.
    const std::size_t equal = n - std::size_t(piece);
    std::string s;
    for (std::size_t i = 0; i < equal; ++i) {
        if (i) s += " AND ";
        s += componentExpr(layout, *key, key->parts[i]) + " =" + parameter(i);
    }
    auto also = [&](const std::string& term) { s += (s.empty() ? "" : " AND ") + term; };
    if (piece > 0) {
        const KeyPart& p = key->parts[equal];
        also(componentExpr(layout, *key, p) + ((p.descending != backward) ? " <" : " >") + parameter(equal));
    } else if (from != AtValues) {
        // Equal key values are told apart by position. AtRecord includes the record itself,
        // AfterRecord skips it; without a key the position binds to the first parameter.
        std::string op = backward ? " <" : " >";
        if (from == AtRecord) op += "=";
        also("_pos" + op + parameter(n));
    }
    // Nothing is left to test when a walk without a key is placed at values, so it covers the
    // whole table.
    return s.empty() ? "1" : s;
}

std::string keyEquals(const Layout& layout, const KeyDecl& key)
{
    std::string s;
    for (std::size_t i = 0; i < key.parts.size(); ++i) {
        if (i) s += " AND ";
        s += componentExpr(layout, key, key.parts[i]) + " = ?" + std::to_string(i + 1);
    }
    return s;
}

std::string getStatement(const std::string& table, const Layout& layout, const KeyDecl& key)
{
    // The membership test lets SQLite use a partial index. It also means that a get with all
    // values blank finds nothing through an optional key.
    std::string sql = "SELECT " + selectList(layout) + " FROM " + table + " WHERE " + keyMembership(layout, key) +
                      " AND " + keyEquals(layout, key);
    // A unique key holds at most one record with these values; asking for an order there makes
    // SQLite sort what the index already gives. Duplicates come back in record order.
    if (!key.unique()) sql += " ORDER BY " + keyOrder(layout, &key, false);
    return sql + " LIMIT 1";
}

// An unpositioned walk has no place to split at, so `piece` is ignored and one statement reads the
// whole key.
std::string walkStatement(const std::string& table, const Layout& layout, const KeyDecl* key, WalkState from,
                          bool backward, int piece)
{
    std::string where = key ? keyMembership(layout, *key) : "1";
    if (from != Unpositioned) where += " AND (" + walkPiece(layout, key, from, backward, piece) + ")";
    std::string sql = "SELECT " + selectList(layout) + " FROM " + table + " WHERE " + where;
    // The first piece of a unique key holds every component equal, so at most one record: an
    // order there would make SQLite sort what needs none (as for a get).
    if (from != Unpositioned && piece == 0 && key && key->unique()) return sql;
    return sql + " ORDER BY " + keyOrder(layout, key, backward);
}

std::string countStatement(const std::string& table, const Layout& layout, const KeyDecl& key)
{
    return "SELECT count(*) FROM " + table + " WHERE " + keyMembership(layout, key);
}

std::string insertStatement(const std::string& schemaName, const std::string& label, const Layout& layout)
{
    std::string table = quote(schemaName) + "." + quote(label);
    // The position comes first in the list but last in the numbering: three columns give VALUES
    // (?4, 0, ?1, ?2, ?3).
    std::string cols = "_pos, _rev", vals = "?" + std::to_string(layout.columns.size() + 1) + ", 0";
    for (std::size_t i = 0; i < layout.columns.size(); ++i) {
        cols += ", " + quote(layout.columns[i].name);
        vals += ", ?" + std::to_string(i + 1);
    }
    return "INSERT INTO " + table + " (" + cols + ") VALUES (" + vals + ")";
}

long long nextPositionAfter(long long position)
{
    long long next = position + 1;
    // Both reserved numbers are skipped in one step: 32765 is followed by 32768.
    return next == 32766 || next == 32767 ? 32768 : next;
}

std::string putEveryStatement(const std::string& table, const Layout& layout, const KeyDecl& key, int piece,
                              const std::vector<bool>& set)
{
    std::string assign, differs;
    for (std::size_t i = 0; i < layout.columns.size(); ++i) {
        if (!set[i]) continue;
        const std::string column = quote(layout.columns[i].name), value = "?" + std::to_string(i + 1);
        assign += ", " + column + " = " + value;
        // IS NOT also works with nulls. The column stands here without the key's NOCASE, so a
        // change of letter case alone still counts as a difference and is written.
        differs += (differs.empty() ? "" : " OR ") + column + " IS NOT " + value;
    }
    if (differs.empty()) differs = "0";  // no field to set: no record to rewrite
    // Key values follow the columns: with five columns and a two-part key they are ?6 and ?7.
    // AtValues names no position, so none has to be bound.
    return "UPDATE OR FAIL " + table + " SET _rev = _rev + 1" + assign + " WHERE " + keyMembership(layout, key) +
           " AND (" + walkPiece(layout, &key, AtValues, false, piece, int(layout.columns.size()) + 1) + ") AND (" +
           differs + ")";
}

// Parameter numbers stay fixed when columns are left out: of three columns with only the second
// changed, the statement sets ?2 and looks for _pos = ?4. `changed` needs an entry for each
// column.
std::string updateStatement(const std::string& table, const Layout& layout, bool checkRevision,
                            const std::vector<bool>* changed)
{
    std::size_t n = layout.columns.size();
    std::string s = "UPDATE " + table + " SET _rev = _rev + 1";
    for (std::size_t i = 0; i < n; ++i)
        if (!changed || (*changed)[i]) s += ", " + quote(layout.columns[i].name) + " = ?" + std::to_string(i + 1);
    s += " WHERE _pos = ?" + std::to_string(n + 1);
    // A record whose revision has moved on matches no row. SQLite reports that as success with
    // zero changes, so the caller has to look at the number of rows changed.
    if (checkRevision) s += " AND _rev = ?" + std::to_string(n + 2);
    return s;
}

}  // namespace kf::schema
