// The first component of a key, read and set in any record of a layout: the field that a
// list's range, step locator and scroll thumb work on.
#pragma once

#include "keyedfile/layout.h"

#include <string>
#include <string_view>

namespace core {

class KeyField {
public:
    KeyField(const kf::Layout& layout, const kf::KeyDecl& key);

    // The field of `record` as text (numbers in their plain form: "12", "7.5").
    std::string text(const void* record) const;
    double number(const void* record) const;
    // The characters a text field holds (Str<8>: 8); 0 for a number.
    long length() const;
    void setText(void* record, std::string_view value) const;  // a numeric field reads it as a number
    void setNumber(void* record, double value) const;
    // Blanks every component of the key in `record`.
    void clearKey(void* record) const;

private:
    const kf::Layout& layout_;
    const kf::KeyDecl& key_;
    const kf::Column& column_;
};

}  // namespace core
