// Typed record fields: fixed-capacity text, exact decimals, 1-based arrays and memos.
// Records are plain structs of these types with a fields() visitor (see layout.h);
// nothing here knows how records are stored.
#pragma once

#include "text/utf8.h"

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kf {

using Byte = std::uint8_t;
using Short = std::int16_t;
using Long = std::int32_t;

// s without trailing blanks.
std::string_view clip(std::string_view s);
// ASCII case-insensitive equality of two clipped texts, as the keys compare.
bool equalsNoCase(std::string_view a, std::string_view b);
// Upper case of UTF-8 text, the same in every locale (text/letter_case.h).
std::string upper(std::string_view s);

// Up to N characters of UTF-8 text, kept without trailing blanks, so two values that
// differ only in trailing blanks are equal.
template <std::size_t N>
class Str {
public:
    static constexpr std::size_t capacity = N;

    Str() = default;
    Str(std::string_view v) { assign(v); }
    Str(const char* v) { assign(v); }
    Str(const std::string& v) { assign(v); }

    Str& operator=(std::string_view v) { assign(v); return *this; }
    Str& operator=(const char* v) { assign(v); return *this; }
    Str& operator=(const std::string& v) { assign(v); return *this; }

    // Stores v cut to N characters; returns false when something was cut off.
    bool assign(std::string_view v)
    {
        std::string_view kept = text::prefix(v, N);
        bool whole = kept.size() == v.size() || clip(v.substr(kept.size())).empty();
        s_.assign(clip(kept));
        return whole;
    }

    const std::string& str() const { return s_; }
    std::string_view view() const { return s_; }
    const char* c_str() const { return s_.c_str(); }
    bool blank() const { return s_.empty(); }
    void clear() { s_.clear(); }

    friend bool operator==(const Str&, const Str&) = default;
    friend auto operator<=>(const Str& a, const Str& b) { return a.s_ <=> b.s_; }
    bool operator==(std::string_view v) const { return s_ == clip(v); }
    bool operator==(const char* v) const { return s_ == clip(v); }
    bool operator==(const std::string& v) const { return s_ == clip(v); }
    friend std::ostream& operator<<(std::ostream& o, const Str& s) { return o << '"' << s.s_ << '"'; }

private:
    std::string s_;
};

// A memo: free text of up to N characters (line breaks allowed), kept as given.
template <std::size_t N>
class Memo {
public:
    static constexpr std::size_t capacity = N;

    Memo() = default;
    Memo(std::string_view v) { assign(v); }
    Memo& operator=(std::string_view v) { assign(v); return *this; }

    bool assign(std::string_view v)
    {
        std::string_view kept = text::prefix(v, N);
        s_.assign(kept);
        return kept.size() == v.size();
    }
    const std::string& str() const { return s_; }
    bool blank() const { return clip(s_).empty(); }
    void clear() { s_.clear(); }
    friend bool operator==(const Memo&, const Memo&) = default;
    friend std::ostream& operator<<(std::ostream& o, const Memo& m) { return o << '"' << m.s_ << '"'; }

private:
    std::string s_;
};

namespace detail {
constexpr std::int64_t pow10(int n)
{
    std::int64_t r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}
}  // namespace detail

// An exact fixed-point number of D digits, P of them after the point, held as a scaled
// integer. Values that do not fit are refused, never wrapped.
template <int D, int P>
class Decimal {
    static_assert(D > 0 && D <= 18 && P >= 0 && P <= D);

public:
    static constexpr int digits = D;
    static constexpr int places = P;
    static constexpr std::int64_t scale = detail::pow10(P);
    static constexpr std::int64_t limit = detail::pow10(D);  // |scaled| < limit

    constexpr Decimal() = default;

    static constexpr bool fitsScaled(std::int64_t scaled) { return scaled > -limit && scaled < limit; }
    static std::optional<Decimal> fromScaled(std::int64_t scaled)
    {
        if (!fitsScaled(scaled)) return std::nullopt;
        Decimal d;
        d.v_ = scaled;
        return d;
    }
    // Rounded to P places, half away from zero.
    static std::optional<Decimal> fromDouble(double x);
    // Parses "-12.5", "12", " 7.25 "; more places than P are refused.
    static std::optional<Decimal> parse(std::string_view text);

    bool setScaled(std::int64_t scaled)
    {
        if (!fitsScaled(scaled)) return false;
        v_ = scaled;
        return true;
    }
    bool set(double x)
    {
        auto d = fromDouble(x);
        if (!d) return false;
        *this = *d;
        return true;
    }

    std::int64_t scaled() const { return v_; }
    double toDouble() const { return double(v_) / double(scale); }
    bool isZero() const { return v_ == 0; }
    // Plain text with exactly P places: "12.50", "-0.25", "7".
    std::string text() const;

    std::optional<Decimal> plus(Decimal o) const { return fromScaled(v_ + o.v_); }
    std::optional<Decimal> minus(Decimal o) const { return fromScaled(v_ - o.v_); }

    friend constexpr bool operator==(const Decimal&, const Decimal&) = default;
    friend std::ostream& operator<<(std::ostream& o, const Decimal& d) { return o << d.text(); }
    friend constexpr auto operator<=>(const Decimal&, const Decimal&) = default;

private:
    std::int64_t v_ = 0;
};

std::optional<std::int64_t> scaleDouble(double x, int places, std::int64_t limit);
std::optional<std::int64_t> parseScaled(std::string_view text, int places, std::int64_t limit);
std::string scaledText(std::int64_t scaled, int places);

template <int D, int P>
std::optional<Decimal<D, P>> Decimal<D, P>::fromDouble(double x)
{
    auto s = scaleDouble(x, P, limit);
    if (!s) return std::nullopt;
    return fromScaled(*s);
}

template <int D, int P>
std::optional<Decimal<D, P>> Decimal<D, P>::parse(std::string_view text)
{
    auto s = parseScaled(text, P, limit);
    if (!s) return std::nullopt;
    return fromScaled(*s);
}

template <int D, int P>
std::string Decimal<D, P>::text() const
{
    return scaledText(v_, P);
}

// An array with 1-based subscripts; the last subscript varies fastest. A subscript out of
// range is a programming error and throws std::out_of_range.
template <class T, std::size_t... Dims>
class Array {
    static_assert(sizeof...(Dims) >= 1 && sizeof...(Dims) <= 3);

public:
    using value_type = T;
    static constexpr std::size_t rank = sizeof...(Dims);
    static constexpr std::size_t count = (Dims * ...);
    static constexpr std::array<std::size_t, rank> dims{Dims...};

    template <class... I>
    T& operator()(I... i)
    {
        return items_[index(i...)];
    }
    template <class... I>
    const T& operator()(I... i) const
    {
        return items_[index(i...)];
    }

    // Elements in storage order (0-based), for whole-array work.
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + count; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + count; }
    T& flat(std::size_t i) { return items_.at(i); }
    const T& flat(std::size_t i) const { return items_.at(i); }

    void clear() { items_.fill(T{}); }
    friend bool operator==(const Array&, const Array&) = default;

private:
    template <class... I>
    static std::size_t index(I... i)
    {
        static_assert(sizeof...(I) == rank, "wrong number of subscripts");
        const long subs[] = {static_cast<long>(i)...};
        std::size_t flatIndex = 0;
        for (std::size_t k = 0; k < rank; ++k) {
            if (subs[k] < 1 || static_cast<std::size_t>(subs[k]) > dims[k])
                throw std::out_of_range("array subscript " + std::to_string(subs[k]) + " outside 1.." +
                                        std::to_string(dims[k]));
            flatIndex = flatIndex * dims[k] + static_cast<std::size_t>(subs[k] - 1);
        }
        return flatIndex;
    }

    std::array<T, count> items_{};
};

}  // namespace kf
