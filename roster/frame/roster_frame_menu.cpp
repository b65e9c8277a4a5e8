/*
 * Keeps the menu as a flat table whose rows name their parent, and derives from it the nested
 * specs for the window, the look-up of a chosen item and the item names for notices. The frame is
 * built from the specs; when an item is chosen, its id leads back through FindRosterMenuEntry to
 * the row with its procedure and framing. Rows under one parent appear in table order.
 */
#include "roster/frame/roster_frame_menu.h"

#include "roster/frame/roster_identity_windows.h"
#include "roster/reports/roster_reports.h"
#include "roster/teams/team_browse.h"
#include "roster/tourney_ids/select_tourney_id.h"
#include "roster/tourney_ids/transfer_files.h"
#include "roster/wrestlers/select_team.h"
#include "ui/window_model.h"

#include <array>

namespace roster {
namespace {

using F = RosterFraming;

// The three reports carry no needsTourneyId of their own: the flag on the Print menu stands for
// them.
const std::array kRosterMenu = std::to_array<RosterMenuEntry>({
    {.id = kFileMenu, .label = "&File", .isMenu = true},
    {.id = kTransferFiles, .parent = kFileMenu, .label = "&Transfer Files", .run = TransferFiles, .needsTourneyId = true},
    {.id = kAbout, .parent = kFileMenu, .label = "&About", .tip = "Program Info", .separated = true, .run = RosterAppAbout},
    {.id = kPrintSetup, .parent = kFileMenu, .label = "P&rint Setup...", .tip = "Setup Printer", .framing = F::PrintSetup},
    {.id = kExit, .parent = kFileMenu, .label = "E&xit", .tip = "Exit Korvath", .framing = F::Exit},

    {.id = kSetupMenu, .label = "&Setup", .isMenu = true},
    {.id = kTourneyInfo, .parent = kSetupMenu, .label = "Tourney &Info", .run = SelectTourneyId, .framing = F::TourneyInfo},
    {.id = kTeamNames, .parent = kSetupMenu, .label = "&Team Names", .tip = "Enter Teams", .run = RosterAppTeamBrowse,
     .needsTourneyId = true},
    {.id = kWrestlerNames, .parent = kSetupMenu, .label = "&Wrestler Names", .tip = "Enter Names",
     .run = RosterAppSelectTeam, .needsTourneyId = true},

    {.id = kPrintMenu, .label = "&Print", .tip = "Print Tournament Data", .isMenu = true, .needsTourneyId = true},
    {.id = kWrestlersByTeam, .parent = kPrintMenu, .label = "Wrestlers by &Team", .tip = "Print by Team",
     .run = RosterAppWrestlersByTeamReport},
    {.id = kWrestlersByWeight, .parent = kPrintMenu, .label = "Wrestlers by &Weight", .tip = "Print by Weight",
     .run = RosterAppWrestlersByWeightReport},
    {.id = kPrintTeamNames, .parent = kPrintMenu, .label = "Team &Names", .tip = "Print Teams",
     .run = RosterAppTeamNamesReport},
});

// Scans the whole table for the rows of one parent and calls itself for each row that is a menu.
// From 0 it finds File, Setup and Print, and the call for File then finds its four items. A menu
// must never be its own ancestor, or the recursion would not end.
std::vector<ui::MenuSpec> menusUnder(ui::Id parent)
{
    std::vector<ui::MenuSpec> specs;
    for (const RosterMenuEntry& e : kRosterMenu) {
        if (e.parent != parent) continue;
        ui::MenuSpec m = e.isMenu ? ui::menu(e.id, e.label, menusUnder(e.id)) : ui::item(e.id, e.label);
        m.tip(e.tip);
        if (e.separated) m.separated();
        specs.push_back(std::move(m));
    }
    return specs;
}

}  // namespace

std::span<const RosterMenuEntry> RosterFrameMenu()
{
    return kRosterMenu;
}

// Returns null for an id that is not in the table, which callers must test. A found pointer stays
// valid, as the table lives as long as the program.
const RosterMenuEntry* FindRosterMenuEntry(ui::Id id)
{
    for (const RosterMenuEntry& e : kRosterMenu)
        if (e.id == id) return &e;
    return nullptr;
}

std::vector<ui::MenuSpec> RosterFrameMenuSpecs()
{
    return menusUnder(0);
}

std::string RosterMenuItemName(ui::Id id)
{
    std::string name;
    // Climbs from the item towards the menu bar, putting each parent's label in front, and stops
    // before the bar's own menu. kTeamNames therefore gives "Team Names", without "Setup". A bar
    // menu or an unknown id gives an empty name.
    for (const RosterMenuEntry* e = FindRosterMenuEntry(id); e && e->parent != 0; e = FindRosterMenuEntry(e->parent)) {
        const std::string label = ui::withoutAccelerator(e->label);
        name = name.empty() ? label : label + " > " + name;
    }
    return name;
}

}  // namespace roster
