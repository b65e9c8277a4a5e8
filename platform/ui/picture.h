// Pictures: how an entry, a string or a list column shows a value, and how typed text is
// read back. Written as the windows give them, with or without a leading "@":
//
//   s30       text of 30 characters (longer text does not fit)
//   n6        number right-aligned in 6 characters, commas between thousands ("1,234")
//             where they fit: the width holds up to 6 digits ("123456")
//   n-6       ... a leading minus sign is allowed (without "-" a negative is refused)
//   n_6       ... blank fill, no thousands commas
//   n03       ... zero fill, no thousands commas ("007")
//   n5.2      ... with 2 decimals (the point and the decimals count in the width)
//   n6b       ... trailing "b": blank when the value is 0 (also d and t pictures)
//   d1..d12   a date (day number), see datetime_picture.h
//   t1..t6    a time of day (hundredths since midnight), see datetime_picture.h
//   ""        no picture: text shown as it is
//
// A value that does not fit its picture is refused when typed; when only shown, a number
// too wide for its picture fills the field with '#'.
#pragma once

#include "ui/value.h"

#include <optional>
#include <string>
#include <string_view>

namespace ui {

class Picture {
public:
    enum class Kind { Plain, Text, Number, Date, Time, Invalid };

    Picture() = default;
    // Never fails: a picture that cannot be read is Kind::Invalid (windows report it).
    static Picture parse(std::string_view source);

    Kind kind() const { return kind_; }
    bool isNumeric() const { return kind_ == Kind::Number || kind_ == Kind::Date || kind_ == Kind::Time; }
    bool isValid() const { return kind_ != Kind::Invalid; }
    const std::string& source() const { return source_; }
    int width() const { return width_; }  // characters; 0 for Plain
    int decimals() const { return decimals_; }
    bool allowsNegative() const { return minus_; }
    bool blankWhenZero() const { return blankWhenZero_; }
    int style() const { return style_; }  // date or time style

    // The value in exactly width() characters, as a report line prints it: text left-aligned
    // and padded, numbers right-aligned.
    std::string format(const Value& v) const;
    // The value as a control shows it: format() without the padding blanks.
    std::string show(const Value& v) const;
    // Typed text read back: text for Plain and Text pictures, a number otherwise; nullopt
    // when it does not fit the picture. Blank text reads as "" or 0. Extra decimals are
    // rounded half away from zero.
    std::optional<Value> read(std::string_view typed) const;

    friend bool operator==(const Picture& a, const Picture& b) { return a.source_ == b.source_; }

private:
    std::string formatNumber(double x) const;

    Kind kind_ = Kind::Plain;
    std::string source_;
    int width_ = 0;
    int decimals_ = 0;
    int style_ = 0;
    bool minus_ = false;
    bool blankWhenZero_ = false;
    char fill_ = ' ';  // ' ' with thousands commas, '_' blanks without, '0' zeros without
};

// Number of characters (not bytes) of UTF-8 text, and its first n characters.

}  // namespace ui
