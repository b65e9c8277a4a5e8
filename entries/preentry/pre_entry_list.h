// The loop both pre-entry lists run once their window is open.
#pragma once

#include "core/browse/browse_list.h"
#include "ui/window.h"

namespace entries {

// Opens the list's window and lets the list take its events until "Close" or the close box.
void RunPreEntryList(ui::Window& w, core::BrowseList& list, ui::Id close);

}  // namespace entries
