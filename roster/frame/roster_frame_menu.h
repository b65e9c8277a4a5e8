// The roster frame's menu as one table: every menu and item with its label, tip, the
// procedure it runs and what the frame does around it.
#pragma once

#include "roster/state/roster_state.h"
#include "ui/window_spec.h"

#include <span>
#include <string>
#include <vector>

namespace roster {

enum RosterMenuId : ui::Id {
    kFileMenu = 1,
    kTransferFiles,
    kAbout,
    kPrintSetup,
    kExit,
    kSetupMenu,
    kTourneyInfo,
    kTeamNames,
    kWrestlerNames,
    kPrintMenu,
    kWrestlersByTeam,
    kWrestlersByWeight,
    kPrintTeamNames,
};

// What the frame does for a chosen item besides calling its procedure.
enum class RosterFraming {
    None,
    TourneyInfo,  // afterwards the title follows the identifier chosen
    PrintSetup,   // the platform's printer setup
    Exit,         // closes the frame
};

using RosterProcedure = void (*)(RosterState&);

struct RosterMenuEntry {
    ui::Id id = 0;
    ui::Id parent = 0;  // 0: on the menu bar
    const char* label = "";
    const char* tip = "";
    bool separated = false;  // a separator comes before it
    bool isMenu = false;
    // The item's procedure; an item without one (and not one of the frame's own commands) is
    // not built in this version and says so when chosen.
    RosterProcedure run = nullptr;
    RosterFraming framing = RosterFraming::None;
    bool needsTourneyId = false;  // unavailable while no identifier is chosen
};

std::span<const RosterMenuEntry> RosterFrameMenu();
const RosterMenuEntry* FindRosterMenuEntry(ui::Id id);
std::vector<ui::MenuSpec> RosterFrameMenuSpecs();
// How a notice names an item: its label path below the menu bar without accelerator marks.
std::string RosterMenuItemName(ui::Id id);

}  // namespace roster
