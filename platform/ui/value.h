// A value held by a control or a list cell: either text or a number. Dates (day numbers)
// and times (hundredths of a second since midnight) are numbers too; the picture decides
// how a value is shown.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace ui {

class Value {
public:
    Value() = default;
    Value(std::string_view text) : text_(text) {}
    Value(const char* text) : text_(text) {}
    Value(std::string text) : text_(std::move(text)) {}
    template <class T>
        requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>)
    Value(T number) : number_(double(number)), isNumber_(true)
    {
    }
    Value(double number) : number_(number), isNumber_(true) {}

    bool isNumber() const { return isNumber_; }
    const std::string& text() const { return text_; }
    double number() const { return number_; }

    // The value as text: a number in its shortest plain form ("12.5", "-3", "0").
    std::string asText() const;
    // The value as a number: text is read as a plain decimal number; 0 when it is not one.
    double asNumber() const;
    // Text that is empty or only blanks, or the number 0.
    bool isBlankOrZero() const;

    friend bool operator==(const Value&, const Value&) = default;

private:
    std::string text_;
    double number_ = 0;
    bool isNumber_ = false;
};

}  // namespace ui
