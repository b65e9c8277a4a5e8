// A value stored in a record and the text the system shows for it, as one table per
// enumeration, so a value and its text are written together once.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace records {

struct ValueText {
    int value;
    std::string_view text;
};

// The text of value v in table t; empty when the table has no such value.
template <std::size_t N>
constexpr std::string_view TextOf(const std::array<ValueText, N>& t, int v)
{
    for (const ValueText& e : t)
        if (e.value == v) return e.text;
    return {};
}

}  // namespace records
