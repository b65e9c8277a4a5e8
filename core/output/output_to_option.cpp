/*
 * Builds the "Output To" option by walking one of two fixed orders of the six output kinds.
 */
#include "core/output/output_to_option.h"

#include "core/records/output_kind.h"

#include <array>

namespace core {

ui::ControlSpec OutputToOption(ui::Id option, ui::Id firstRadio, OutputToOrder order)
{
    using namespace records::OutputKind;
    static constexpr std::array<int, 6> valueOrder{Printer, Html, TextFile, PrinterAP, TextFileAP, CommaDelimited};
    static constexpr std::array<int, 6> reportOrder{Printer, PrinterAP, Html, TextFileAP, TextFile, CommaDelimited};
    std::vector<ui::ControlSpec> radios;
    // Ids follow the screen order while each radio's value is its kind, so the same id can stand
    // for different kinds in the two orders.
    ui::Id id = firstRadio;
    for (int kind : order == OutputToOrder::ReportOrder ? reportOrder : valueOrder)
        radios.push_back(ui::radio(id++, std::string(records::OutputKind::Text(kind)), kind));
    return ui::option(option, "Output To", std::move(radios));
}

}  // namespace core
