// The "Output To" choice of the print windows: six radios, one per records::OutputKind, the
// option's value the kind chosen. The bout lists show them in value order ("Printer", "HTML",
// "Text File", "Printer (AP)", "Text File (AP)", "Comma Delimited"); the report windows pair
// each printed form with its press-style one: "Printer", "Printer (AP)", "HTML",
// "Text File (AP)", "Text File", "Comma Delimited".
#pragma once

#include "ui/window_spec.h"

namespace core {

enum class OutputToOrder { ValueOrder, ReportOrder };

// The option `option` with its radios at the ids firstRadio .. firstRadio + 5, in screen order.
ui::ControlSpec OutputToOption(ui::Id option, ui::Id firstRadio, OutputToOrder order = OutputToOrder::ValueOrder);

}  // namespace core
