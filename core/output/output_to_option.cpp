#include "core/output/output_to_option.h"

#include "core/records/output_kind.h"

namespace core {

ui::ControlSpec OutputToOption(ui::Id option, ui::Id firstRadio)
{
    std::vector<ui::ControlSpec> radios;
    ui::Id id = firstRadio;
    for (const records::ValueText& kind : records::OutputKind::texts)
        radios.push_back(ui::radio(id++, std::string(kind.text), kind.value));
    return ui::option(option, "Output To", std::move(radios));
}

}  // namespace core
