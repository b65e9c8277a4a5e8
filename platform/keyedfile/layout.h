// Record layouts and file declarations.
//
// A record is a struct of field types (fields.h) with one member template
//
//     template <class V> void fields(V& v)
//     {
//         v("NAME", NAME);
//         v.group("SCHOOL");          // a named run of fields, cleared or copied as a whole
//         v("CITY", CITY);
//         v.endGroup();
//         v("COMMENT", COMMENT);      // a Memo
//     }
//
// that names every field in stored order. That one declaration gives the table's columns,
// the layout signature checked on open, group clearing and copying. Keys are declared beside
// the record, once per file (FileDecl), since several files share one record layout.
#pragma once

#include "fields.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kf {

// ---- keys and files -------------------------------------------------------------------

enum KeyFlags : unsigned {
    Dup = 0,           // duplicates allowed (returned in record order)
    Unique = 1u << 0,  // a second record with the same value is refused with error 40
    Optional = 1u << 1,  // records whose components are all blank or zero are left out
    NoCase = 1u << 2,  // text components compare without regard to (ASCII) case
};
constexpr KeyFlags operator|(KeyFlags a, KeyFlags b) { return KeyFlags(unsigned(a) | unsigned(b)); }

struct KeyPart {
    std::string field;  // column name, the field without its prefix
    bool descending = false;
};
constexpr bool Desc = true;

struct KeyDecl {
    std::string name;  // as the system names it, "TM:TMABBRVKEY"
    std::vector<KeyPart> parts;
    KeyFlags flags = Dup;

    bool unique() const { return flags & Unique; }
    bool optional() const { return flags & Optional; }
    bool nocase() const { return flags & NoCase; }
};

struct FileDecl {
    std::string label;   // "Team": the table's name and the word messages use
    std::string prefix;  // "TM"
    std::vector<const KeyDecl*> keys;
};

// ---- columns, as the storage layer sees a record ---------------------------------------

enum class ColumnType { Integer, Real, Text, Blob };

class ColumnSink {
public:
    virtual void putInt(int col, std::int64_t v) = 0;
    virtual void putReal(int col, double v) = 0;
    virtual void putText(int col, std::string_view v) = 0;
    virtual void putBlob(int col, std::span<const unsigned char> v) = 0;

protected:
    ~ColumnSink() = default;
};

class ColumnSource {
public:
    virtual std::int64_t getInt(int col) = 0;
    virtual double getReal(int col) = 0;
    virtual std::string_view getText(int col) = 0;
    virtual std::span<const unsigned char> getBlob(int col) = 0;
    // Whether the stored value is of the field's kind: a whole number where a whole number goes,
    // a number where a decimal goes, text, a blob. A value of another kind would read as
    // something it is not (text as 0, 1.5 as 1), so it does not fit. Given values always are.
    virtual bool holds(int, ColumnType) { return true; }

protected:
    ~ColumnSource() = default;
};

struct Column {
    std::string name;
    ColumnType type;
    std::string signature;  // type as text, for the layout signature ("S40", "L", "D7.2", "A:H[255]")
    std::size_t offset;     // of the field inside the record struct
    void (*store)(const void* field, ColumnSink& sink, int col);
    // false when the stored value does not fit the field (damage: never a wrapped value); the
    // field is then left cleared.
    bool (*load)(void* field, ColumnSource& source, int col);
    void (*clear)(void* field);
    void (*copy)(void* dst, const void* src);
};

struct Group {
    std::string name;
    std::size_t first = 0, last = 0;  // column range [first, last)
};

struct Layout {
    std::vector<Column> columns;
    std::vector<Group> groups;

    int columnIndex(std::string_view name) const;
    const Group* group(std::string_view name) const;
    std::string signature() const;  // every column's name and type, in order
};

// ---- field operations, chosen by type -------------------------------------------------

namespace detail {

void appendLE(std::string& out, std::uint64_t v, int bytes);
std::uint64_t readLE(std::span<const unsigned char> in, std::size_t at, int bytes);

template <class T>
struct FieldOps;

template <class T>
    requires std::is_integral_v<T>
struct FieldOps<T> {
    static constexpr ColumnType type = ColumnType::Integer;
    static std::string signature() { return sizeof(T) == 1 ? "B" : sizeof(T) == 2 ? "H" : "L"; }
    static void store(const T& f, ColumnSink& s, int c) { s.putInt(c, f); }
    static bool load(T& f, ColumnSource& s, int c)
    {
        const bool kind = s.holds(c, ColumnType::Integer);  // asked first: a read converts the value
        const std::int64_t v = s.getInt(c);
        const bool fits = kind && std::in_range<T>(v);
        f = fits ? static_cast<T>(v) : T{};
        return fits;
    }
    static void pack(const T& f, std::string& out) { appendLE(out, static_cast<std::uint64_t>(f), sizeof(T)); }
    static constexpr std::size_t packedSize = sizeof(T);
    static bool unpack(T& f, std::span<const unsigned char> in, std::size_t& at)
    {
        if (in.size() - at < sizeof(T)) return false;
        f = static_cast<T>(readLE(in, at, sizeof(T)));  // packed at its own width: always fits
        at += sizeof(T);
        return true;
    }
};

template <std::size_t N>
struct FieldOps<Str<N>> {
    static constexpr ColumnType type = ColumnType::Text;
    static std::string signature() { return "S" + std::to_string(N); }
    static void store(const Str<N>& f, ColumnSink& s, int c) { s.putText(c, f.view()); }
    static bool load(Str<N>& f, ColumnSource& s, int c)
    {
        const bool kind = s.holds(c, ColumnType::Text);
        const std::string_view t = s.getText(c);
        // Cut to its field, a longer text would be another value (two teams one abbreviation).
        const bool fits = kind && text::isUtf8(t) && f.assign(t);
        if (!fits) f.clear();
        return fits;
    }
    static void pack(const Str<N>& f, std::string& out)
    {
        appendLE(out, f.view().size(), 2);
        out.append(f.view());
    }
    static bool unpack(Str<N>& f, std::span<const unsigned char> in, std::size_t& at)
    {
        if (in.size() - at < 2) return false;
        const std::size_t n = readLE(in, at, 2);
        at += 2;
        if (in.size() - at < n) return false;
        const std::string_view t(reinterpret_cast<const char*>(in.data() + at), n);
        at += n;
        return text::isUtf8(t) && f.assign(t);
    }
};

template <std::size_t N>
struct FieldOps<Memo<N>> {
    static constexpr ColumnType type = ColumnType::Text;
    static std::string signature() { return "M" + std::to_string(N); }
    static void store(const Memo<N>& f, ColumnSink& s, int c) { s.putText(c, f.str()); }
    static bool load(Memo<N>& f, ColumnSource& s, int c)
    {
        const bool kind = s.holds(c, ColumnType::Text);
        const std::string_view t = s.getText(c);
        const bool fits = kind && text::isUtf8(t) && f.assign(t);
        if (!fits) f.clear();
        return fits;
    }
};

template <int D, int P>
struct FieldOps<Decimal<D, P>> {
    static constexpr ColumnType type = ColumnType::Real;
    static std::string signature() { return "D" + std::to_string(D) + "." + std::to_string(P); }
    static void store(const Decimal<D, P>& f, ColumnSink& s, int c) { s.putReal(c, f.toDouble()); }
    static bool load(Decimal<D, P>& f, ColumnSource& s, int c)
    {
        if (s.holds(c, ColumnType::Real) && f.set(s.getReal(c))) return true;  // kind asked before the read
        f = Decimal<D, P>{};
        return false;
    }
    static void pack(const Decimal<D, P>& f, std::string& out)
    {
        appendLE(out, static_cast<std::uint64_t>(f.scaled()), 8);
    }
    static bool unpack(Decimal<D, P>& f, std::span<const unsigned char> in, std::size_t& at)
    {
        if (in.size() - at < 8) return false;
        const bool fits = f.setScaled(static_cast<std::int64_t>(readLE(in, at, 8)));
        if (!fits) f = Decimal<D, P>{};
        at += 8;
        return fits;
    }
};

// Arrays are one BLOB each: elements packed little-endian in storage order.
template <class T, std::size_t... Dims>
struct FieldOps<Array<T, Dims...>> {
    using A = Array<T, Dims...>;
    static constexpr ColumnType type = ColumnType::Blob;
    static std::string signature()
    {
        std::string s = "A:" + FieldOps<T>::signature() + "[";
        bool first = true;
        for (std::size_t d : A::dims) {
            if (!first) s += ",";
            s += std::to_string(d);
            first = false;
        }
        return s + "]";
    }
    static void store(const A& f, ColumnSink& s, int c)
    {
        std::string out;
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            // Numbers are their bytes, low first, each at its own width (a format table holds
            // thousands: one pass, no call per element).
            out.resize(A::count * sizeof(T));
            std::size_t at = 0;
            for (const T e : f) {
                auto v = static_cast<std::make_unsigned_t<T>>(e);
                for (std::size_t b = 0; b < sizeof(T); ++b, v = decltype(v)(v >> 8)) out[at++] = char(v & 0xFF);
            }
        } else {
            for (const T& e : f) FieldOps<T>::pack(e, out);
        }
        s.putBlob(c, std::span(reinterpret_cast<const unsigned char*>(out.data()), out.size()));
    }
    static bool load(A& f, ColumnSource& s, int c)
    {
        // Every element, and nothing after the last: a blob of another length is not this array.
        bool fits = s.holds(c, ColumnType::Blob);
        std::span<const unsigned char> in = s.getBlob(c);
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            if (fits && in.size() == A::count * sizeof(T)) {
                std::size_t at = 0;
                for (T& e : f) {
                    std::make_unsigned_t<T> v = 0;
                    for (std::size_t b = 0; b < sizeof(T); ++b) v = decltype(v)(v | decltype(v)(in[at++]) << 8 * b);
                    e = static_cast<T>(v);
                }
                return true;
            }
        }
        f.clear();
        std::size_t at = 0;
        for (T& e : f) fits = fits && FieldOps<T>::unpack(e, in, at);
        if (fits && at == in.size()) return true;
        f.clear();
        return false;
    }
};

template <class T>
concept StorableField = requires { FieldOps<T>::type; };

template <class R>
class LayoutBuilder {
public:
    LayoutBuilder(const R& probe, Layout& out) : base_(reinterpret_cast<const char*>(&probe)), out_(out) {}

    template <class T>
        requires StorableField<T>
    void operator()(const char* name, T& field)
    {
        Column c;
        c.name = name;
        c.type = FieldOps<T>::type;
        c.signature = FieldOps<T>::signature();
        c.offset = static_cast<std::size_t>(reinterpret_cast<const char*>(&field) - base_);
        c.store = [](const void* f, ColumnSink& s, int col) { FieldOps<T>::store(*static_cast<const T*>(f), s, col); };
        c.load = [](void* f, ColumnSource& s, int col) { return FieldOps<T>::load(*static_cast<T*>(f), s, col); };
        c.clear = [](void* f) { *static_cast<T*>(f) = T{}; };
        c.copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
        out_.columns.push_back(std::move(c));
    }
    void group(const char* name)
    {
        open_.push_back(out_.groups.size());
        out_.groups.push_back(Group{name, out_.columns.size(), out_.columns.size()});
    }
    void endGroup()
    {
        if (open_.empty()) return;
        out_.groups[open_.back()].last = out_.columns.size();
        open_.pop_back();
    }

private:
    const char* base_;
    Layout& out_;
    std::vector<std::size_t> open_;
};

}  // namespace detail

// The layout of record type R, built once from its fields() declaration.
template <class R>
const Layout& layoutOf()
{
    static const Layout layout = [] {
        Layout l;
        R probe{};
        detail::LayoutBuilder<R> b(probe, l);
        probe.fields(b);
        return l;
    }();
    return layout;
}

// Clears every field of the named group (blank text, zero numbers). Returns false when the
// record has no such group.
template <class R>
bool clearGroup(R& rec, std::string_view group)
{
    const Layout& l = layoutOf<R>();
    const Group* g = l.group(group);
    if (!g) return false;
    for (std::size_t i = g->first; i < g->last; ++i)
        l.columns[i].clear(reinterpret_cast<char*>(&rec) + l.columns[i].offset);
    return true;
}

// Copies the named group from src to dst (records of one layout).
template <class R>
bool copyGroup(R& dst, const R& src, std::string_view group)
{
    const Layout& l = layoutOf<R>();
    const Group* g = l.group(group);
    if (!g) return false;
    for (std::size_t i = g->first; i < g->last; ++i)
        l.columns[i].copy(reinterpret_cast<char*>(&dst) + l.columns[i].offset,
                          reinterpret_cast<const char*>(&src) + l.columns[i].offset);
    return true;
}

}  // namespace kf
