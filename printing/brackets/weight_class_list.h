// The list of the print windows that choose a weight class: the classes in the order they were
// stored, by name; a double-click (or Ctrl+Enter) presses the window's print button.
#pragma once

#include "core/browse/browse_list.h"

namespace printing {

core::BrowseSpec WeightClassesToPrint(core::App& app, ui::Id list, ui::Id print);

// The list control itself: one centred column of the five-character class, no heading.
ui::ControlSpec WeightClassListControl(ui::Id list);

}  // namespace printing
