// The "Output To" choice of the print windows (the global OutputChoice).
#pragma once

#include "keyedfile/fields.h"
#include "value_texts.h"

namespace records {

namespace OutputKind {
enum Value : kf::Byte {
    Printer = 1,
    Html = 2,
    TextFile = 3,
    PrinterAP = 4,
    TextFileAP = 5,
    CommaDelimited = 6,
};
// In value order, as the radios stand top to bottom.
inline constexpr std::array<ValueText, 6> texts{{
    {Printer, "Printer"},
    {Html, "HTML"},
    {TextFile, "Text File"},
    {PrinterAP, "Printer (AP)"},
    {TextFileAP, "Text File (AP)"},
    {CommaDelimited, "Comma Delimited"},
}};
constexpr std::string_view Text(int kind) { return TextOf(texts, kind); }
}  // namespace OutputKind

}  // namespace records
