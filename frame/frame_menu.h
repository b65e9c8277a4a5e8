// The main frame's menu as one table: every menu and item with its label, tip, shortcut key,
// separator, the procedure it runs and what the frame does around that procedure.
#pragma once

#include "core/app/app.h"
#include "ui/window_spec.h"

#include <span>
#include <string>
#include <vector>

namespace krv7 {

// The frame's menus and items, in tree order.
enum FrameMenuId : ui::Id {
    kFileMenu = 1,
    kOpenTourney,
    kNewTourney,
    kChangeFormats,
    kFormatsMenu,
    kLoadCustom,
    kRoundNames,
    kImportMenu,
    kEditImportTeam,
    kEditImportWrestlers,
    kPrintImportFiles,
    kImportFromFileMenu,
    kImportKrv,
    kImportCsv,
    kClearImportData,
    kExportMenu,
    kExportAllMenu,
    kExportAllKrv,
    kExportAllCsv,
    kExportPlaceWinnersMenu,
    kExportPlaceWinnersKrv,
    kExportPlaceWinnersCsv,
    kBackupRestoreMenu,
    kBackup,
    kRestore,
    kPrintSetup,
    kAbout,
    kExit,

    kSetupMenu,
    kTourneyInfo,
    kScoring,
    kSetupBoutCard,
    kChangeXBrackets,
    kTeamNames,
    kWrestlerNames,
    kSeedTourney,
    kPhotos,

    kResultsMenu,
    kEnterResults,
    kChangeResults,
    kChangeTeamScores,
    kRestartTourney,

    kDisplayMenu,
    kDisplayBrackets,
    kDisplayTeamScores,
    kTourneyStatus,

    kPrintMenu,
    kBoutCardsMenu,
    kBoutCardsByMatch,
    kBoutCardsByRound,
    kBlankCard,
    kBoutListMenu,
    kBoutListFirstRound,
    kBoutListByMatch,
    kBoutListByRound,
    kFinalRoundList,
    kLabelsMenu,
    kLabelsFirstRound,
    kLabelsBoutList,
    kLabelsPlaceWinners,
    kPrintBrackets,
    kPrintTeamScores,
    kPrintResultsMenu,
    kMatchResultsMenu,
    kResultsByTeam,
    kResultsByRound,
    kResultsByMatch,
    kResultsByWeight,
    kScoreSheetMenu,
    kScoreSheetByTeam,
    kScoreSheetByRound,
    kScoreSheetByMatch,
    kScoreSheetByWeight,
    kScoreSheetOnBracket,
    kTeamSummary,
    kFinalMatches,
    kPrintPlaceWinners,
    kRostersMenu,
    kRostersByTeam,
    kRostersByWeight,
    kPrintTeamNames,

    kPublishMenu,
    kWebSite,

    kOnLineMenu,
    kRosterEntry,
    kMakerSite,
    kUsersManual,
};

// What the frame does for a chosen item besides calling its procedure. The last three are
// the frame's own commands: they have no procedure.
enum class Framing {
    None,
    TitleCheck,       // afterwards the caption follows MIS:NAME
    TourneyInfo,      // the open tournament's record loaded around it, then the title check
    Scoring,          // the open tournament's record loaded around it
    BoutCard,         // the bout-card record loaded around it
    BlankCard,        // a scratch ShowBrackets file with one blank record around it
    DisplayBrackets,  // afterwards the bracket sheets go to the screen
    PrintBrackets,    // afterwards the bracket sheets go to the printer
    PrintSetup,       // the platform's printer setup
    Exit,             // closes the frame
    OpenPage,         // the desktop's browser opens a page shipped with the program
};

using Procedure = void (*)(core::App&);

struct FrameMenuEntry {
    ui::Id id = 0;
    ui::Id parent = 0;  // 0: on the menu bar
    const char* label = "";
    const char* tip = "";
    ui::Key key = ui::Key::None;
    bool separated = false;  // a separator comes before it
    bool isMenu = false;
    // The item's procedure; only the frame's own commands (Print Setup, Exit, the OnLine pages)
    // have none.
    Procedure run = nullptr;
    Framing framing = Framing::None;
    const char* page = nullptr;  // OpenPage: the page, relative to the shipped folder
};

// The whole table, in tree order.
std::span<const FrameMenuEntry> FrameMenu();
// The entry of a menu or item; nullptr for an id that is not in the table.
const FrameMenuEntry* FindFrameMenuEntry(ui::Id id);
// The menu bar built from the table.
std::vector<ui::MenuSpec> FrameMenuSpecs();
// An item by name: its label path below the menu bar, without accelerator marks
// and shortcut texts ("Open Tourney", "Bout Cards > By Match #").
std::string FrameMenuItemName(ui::Id id);

}  // namespace krv7
