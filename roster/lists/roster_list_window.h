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

class RosterListWindow {
public:
    // firstFocus: the control that has the focus once the first page is read. close: the
    // editing lists' "Close", which reads the highlighted record again in full first.
    RosterListWindow(RosterState& s, const ui::WindowSpec& window, core::BrowseSpec list, ui::Id firstFocus,
                     ui::Id close = 0);

    // Runs until "Close", the close box, or `act` closing the window. `act` sees every event
    // the list leaves to the window and returns true for those it handled; `eachPass` runs
    // after every event while the window is open.
    void run(const std::function<bool(const ui::Event&)>& act = {}, const std::function<void()>& eachPass = {});

    core::BrowseList& list() { return list_; }
    ui::Window& window() { return w_; }

private:
    RosterState& s_;
    core::Handshake call_;
    ui::Window w_;
    core::BrowseList list_;
    ui::Id firstFocus_;
    ui::Id close_;
};

}  // namespace roster
