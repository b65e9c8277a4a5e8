/*
 * Drives a list window by offering each event to the before hook, the list, the act hook and the
 * closing tests, in that order, until one takes it. Buttons made by FormButton reach their update
 * form through the list.
 */
#include "roster/lists/roster_list_window.h"

namespace roster {

core::ListButton FormButton(RosterState& s, ui::Id id, long request, std::function<void(RosterState&)> form, bool refills)
{
    // The state is captured by reference, so it must outlive the button.
    return {id, request,
            [&s, form = std::move(form)](core::App&) {
                s.NavigationRequest = 0;
                form(s);
            },
            refills};
}

RosterListWindow::RosterListWindow(RosterState& s, const ui::WindowSpec& window, core::BrowseSpec list,
                                   ui::Id firstFocus, ui::Id close)
    : call_(s.app), w_(s.app.rt, window), list_(call_, w_, std::move(list)), firstFocus_(firstFocus),
      close_(close)
{
}

void RosterListWindow::run(const RosterListHooks& hooks)
{
    w_.open();
    while (w_.isOpen()) {
        const ui::Event e = w_.waitEvent();
        const bool handled = (hooks.before && hooks.before(e)) || list_.take(e);
        // A hook or the list may have closed the window, so it is tested here and again before the
        // focus and eachPass. Leaving through either break skips eachPass.
        if (!handled && w_.isOpen() && !(hooks.act && hooks.act(e))) {
            if (close_ != 0 && e.accepted(close_)) {
                list_.makeCurrent();
                break;
            }
            if (e.is(ui::EventKind::CloseWindow)) break;
        }
        if (!w_.isOpen()) break;
        if (e.is(ui::EventKind::OpenWindow) && firstFocus_ != 0) w_.select(firstFocus_);
        if (hooks.eachPass) hooks.eachPass();
    }
}

}  // namespace roster
