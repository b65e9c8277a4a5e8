// The "Output To" choice of the print windows: six radios, one per records::OutputKind, in
// value order ("Printer", "HTML", "Text File", "Printer (AP)", "Text File (AP)", "Comma
// Delimited"), the option's value the kind chosen.
#pragma once

#include "ui/window_spec.h"

namespace core {

// The option `option` with its radios at the ids firstRadio .. firstRadio + 5.
ui::ControlSpec OutputToOption(ui::Id option, ui::Id firstRadio);

}  // namespace core
