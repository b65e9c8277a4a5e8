/*
 * Reads and writes one key field in a record whose layout is known only at run time. Each read
 * hands the column a small sink that catches the value, each write a small source that supplies
 * it, so callers choose text or number whatever type the field has. Nothing of a record is kept
 * between calls.
 */
#include "core/browse/key_field.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace core {
namespace {

// Catches the one value a column stores.
class OneValue final : public kf::ColumnSink {
public:
    // Integers pass through double, which is exact up to 2 to the power 53.
    void putInt(int, std::int64_t v) override { number = double(v); }
    void putReal(int, double v) override { number = v; }
    void putText(int, std::string_view v) override
    {
        text = v;
        isText = true;
    }
    void putBlob(int, std::span<const unsigned char>) override {}
    double number = 0;
    std::string text;
    bool isText = false;
};

// Gives a column the one value to load.
class GivenValue final : public kf::ColumnSource {
public:
    std::int64_t getInt(int) override { return std::llround(number); }
    double getReal(int) override { return number; }
    std::string_view getText(int) override { return text; }
    std::span<const unsigned char> getBlob(int) override { return {}; }
    double number = 0;
    std::string text;
};

// Ten significant digits at most, no trailing zeros: 12.0 gives 12, 7.5 gives 7.5, 12345678901
// gives 1.23456789e+10.
std::string plainNumber(double v)
{
    char out[32];
    std::snprintf(out, sizeof out, "%.10g", v);
    return out;
}

OneValue read(const kf::Column& c, const void* record)
{
    OneValue v;
    c.store(static_cast<const char*>(record) + c.offset, v, 0);
    return v;
}

}  // namespace

// Layout and key are kept by reference, so both must outlive this object; a key with no parts,
// such as RecordOrder, makes at(0) throw.
KeyField::KeyField(const kf::Layout& layout, const kf::KeyDecl& key)
    : layout_(layout), key_(key), column_(layout.columns.at(std::size_t(layout.columnIndex(key.parts.at(0).field))))
{
}

std::string KeyField::text(const void* record) const
{
    OneValue v = read(column_, record);
    return v.isText ? v.text : plainNumber(v.number);
}

double KeyField::number(const void* record) const
{
    OneValue v = read(column_, record);
    return v.isText ? 0 : v.number;
}

long KeyField::length() const
{
    const std::string& s = column_.signature;
    // A signature of S8 gives 8; a bare S or another first letter gives 0.
    return s.size() > 1 && s[0] == 'S' ? std::strtol(s.c_str() + 1, nullptr, 10) : 0;
}

void KeyField::setText(void* record, std::string_view value) const
{
    GivenValue v;
    v.text = value;
    v.number = std::strtod(v.text.c_str(), nullptr);  // what a numeric field takes of it; 0 when no number
    column_.load(static_cast<char*>(record) + column_.offset, v, 0);
}

void KeyField::setNumber(void* record, double value) const
{
    // Both forms are filled because the column decides which getter it calls.
    GivenValue v;
    v.number = value;
    v.text = plainNumber(value);
    column_.load(static_cast<char*>(record) + column_.offset, v, 0);
}

void KeyField::clearKey(void* record) const
{
    for (const kf::KeyPart& p : key_.parts) {
        const kf::Column& c = layout_.columns.at(std::size_t(layout_.columnIndex(p.field)));
        c.clear(static_cast<char*>(record) + c.offset);
    }
}

}  // namespace core
