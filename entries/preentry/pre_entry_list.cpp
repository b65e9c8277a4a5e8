/*
 * Offers each event to the list before testing it for closing, so an event the list takes never
 * ends the loop.
 */
#include "entries/preentry/pre_entry_list.h"

namespace entries {

void RunPreEntryList(ui::Window& w, core::BrowseList& list, ui::Id close)
{
    w.open();
    w.setStatus(1, "Browsing Records");
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (list.take(e)) continue;
        if (e.accepted(close) || e.is(ui::EventKind::CloseWindow)) break;
    }
}

}  // namespace entries
