// RosterListWindow: the roster program's four list windows are one kind of window, a list
// window over core's BrowseList with the roster's settings: the editing lists take a
// double-click and Ctrl+Enter as "&Change", the Insert and Delete keys, and show the pop-up
// "&Insert|&Change|&Delete"; the selecting lists take a double-click as their "&Select". Every
// list steps through its key's first characters as they are typed.
//
//   RosterListWindow w(s, kTeamsWindow, {.file = s.Team, .key = records::TM_TMABBRVKEY, ...}, kList, kClose);
//   w.run();
#pragma once

#include "core/browse/browse_list.h"
#include "roster/state/roster_state.h"

#include <functional>

namespace roster {

inline const std::vector<ui::Key> EditingListKeys{ui::Key::MouseLeft2, ui::Key::CtrlEnter, ui::Key::MouseRight,
                                                  ui::Key::Insert,     ui::Key::Delete,    ui::Key::Printable};
inline const std::vector<ui::Key> SelectingListKeys{ui::Key::MouseLeft2, ui::Key::MouseRight, ui::Key::Printable};

// A list button that runs an update form: the list clears NavigationRequest first, as no
// roster form asks its list to move on.
core::ListButton FormButton(RosterState& s, ui::Id id, long request, std::function<void(RosterState&)> form,
                            bool refills = false);

// What a list window adds to the list's part, each optional.
struct RosterListHooks {
    // Sees every event first; true when it handled it (the list does not see it then).
    std::function<bool(const ui::Event&)> before{};
    // Sees every event the list leaves to the window; true when it handled it.
    std::function<bool(const ui::Event&)> act{};
    // Runs after every event while the window is open.
    std::function<void()> eachPass{};
};

class RosterListWindow {
public:
    // firstFocus: the control that has the focus once the first page is read. close: the
    // editing lists' "Close", which reads the highlighted record again in full first.
    RosterListWindow(RosterState& s, const ui::WindowSpec& window, core::BrowseSpec list, ui::Id firstFocus,
                     ui::Id close = 0);

    // Runs until "Close", the close box, or a hook closing the window.
    void run(const RosterListHooks& hooks = {});

    core::BrowseList& list() { return list_; }
    ui::Window& window() { return w_; }

private:
    core::Handshake call_;
    ui::Window w_;
    core::BrowseList list_;
    ui::Id firstFocus_;
    ui::Id close_;
};

}  // namespace roster
